/*
 * Holds one firmware being edited: its image, the firmware type and layout it was recognised as,
 * the key map read from it, the static macros, the file name, the version text and the dirty
 * flags. Every operation changes these fields, sets the flags by its own rule and then calls
 * Announce once with a bitmask of what it touched. Loading operations read the key map through
 * ReadKeymapQuietly, so listeners hear a single notice at the end. PutBack restores any subset of
 * the fields for undo. DocumentListeners keeps the callbacks by id and calls a copy of the list on
 * each notice.
 */
#include "core/document/document.h"

#include <algorithm>
#include <utility>

#include "core/catalogue/load_template.h"
#include "core/files/user_data.h"
#include "core/image/version_stamp.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom {

namespace {

// Layer indices run 0..7 (kKeymapLayers is 8).
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kKeymapLayers;
}

}  // namespace

// An out-of-range position or invalid layers store nothing, yet the key map is still marked and
// Keymap|Flags announced.
void Document::AssignKey(int position, const std::vector<int>& layers, int code) {
    if (position >= 0 && position < kKeymapPositions)
        for (int layer : layers)
            if (ValidLayer(layer)) m_keymap[position][layer] = code;
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
}

// from equal to to leaves the key map as it was but still marks it changed.
bool Document::CopyLayer(int from, int to) {
    if (!ValidLayer(from) || !ValidLayer(to)) return false;
    for (auto& position : m_keymap) position[to] = position[from];
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

bool Document::SwapLayers(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    for (auto& position : m_keymap) std::swap(position[a], position[b]);
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

bool Document::ClearLayer(int layer) {
    if (!ValidLayer(layer)) return false;
    for (auto& position : m_keymap) position[layer] = 0;
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

// Only Recognised adopts the type and layout and sets keymapLoaded. NotRecognised clears just the
// type, and any other status keeps the type, layout and keymapLoaded. Whatever ReadKeymapRegion
// wrote into m_keymap stays in every case.
KeymapReadStatus Document::ReadKeymapQuietly(const FeatureFlags& flags) {
    const Recognition r = ReadKeymapRegion(m_image, flags, m_keymap);
    if (r.status == KeymapReadStatus::NotRecognised) m_firmwareType = firmware::kNone;
    if (r.status != KeymapReadStatus::Recognised) return r.status;
    m_firmwareType = r.firmwareType;
    m_layoutId = r.layoutId;
    m_keymapLoaded = true;
    return r.status;
}

// Snapshots the four values read below, so that only the parts that differ afterwards are
// announced, and nothing when none does. The flags are never touched.
KeymapReadStatus Document::ReadKeymapFromImage(const FeatureFlags& flags) {
    const Keymap keymap = m_keymap;
    const bool loaded = m_keymapLoaded;
    const FirmwareType type = m_firmwareType;
    const LayoutId layoutId = m_layoutId;
    const KeymapReadStatus status = ReadKeymapQuietly(flags);
    DocumentChange changed{};
    if (m_keymap != keymap || m_keymapLoaded != loaded) changed = changed | DocumentChange::Keymap;
    if (m_firmwareType != type) changed = changed | DocumentChange::Firmware;
    if (m_layoutId != layoutId) changed = changed | DocumentChange::Layout;
    if (changed != DocumentChange{}) Announce(changed);
    return status;
}

KeymapWriteStatus Document::WriteKeymapToImage() {
    // Qualified because the member of the same name would otherwise be found, and the call would
    // recurse.
    return keyloom::WriteKeymapToImage(m_image, m_firmwareType, m_keymap);
}

bool Document::WriteMacros(
    const std::function<bool(FirmwareImage& image, StaticMacroStore& store)>& write) {
    // On false nothing is marked or announced, whatever write did to the image or store.
    if (!write(m_image, m_staticMacros)) return false;
    m_flags.macro = true;
    Announce(DocumentChange::Macros | DocumentChange::Flags);
    return true;
}

StaticReadResult Document::ReadStaticMacrosFromImage() {
    return ReadStaticMacrosByMarker(m_image, m_staticMacros);
}

StaticWriteResult Document::WriteStaticMacrosToImage() {
    return WriteStaticMacros(m_image, m_staticMacros);
}

RgbApplyResult Document::ApplyRgbPresets(const RgbBoxTexts& codes, const RgbBoxTexts& delays) {
    RgbApplyResult result = keyloom::ApplyRgbPresets(m_image, codes, delays);
    if (result.status == RgbApplyStatus::Applied) {
        m_flags.rgb = true;
        Announce(DocumentChange::Rgb | DocumentChange::Flags);
    }
    return result;
}

RestoreResult Document::WriteRestoreBlock(std::string_view boxText) {
    RestoreResult result = keyloom::WriteRestoreBlock(m_image, boxText);
    // Only the image is announced; the flags stay until ConvertRestoredMacros marks them.
    if (result.status == RestoreStatus::Applied) Announce(DocumentChange::Image);
    return result;
}

void Document::ConvertRestoredMacros(RestoreResult& result) {
    keyloom::ConvertRestoredMacros(m_image, m_staticMacros, result);
    // Marked whatever the conversion put into result.
    m_flags.keymap = true;
    m_flags.macro = true;
    Announce(DocumentChange::Keymap | DocumentChange::Macros | DocumentChange::Flags);
}

void Document::Import(const Keymap& newKeymap, FirmwareImage newImage,
                      const std::optional<StaticMacroStore>& store, const DirtyFlags& changed) {
    m_keymap = newKeymap;
    m_image = std::move(newImage);
    if (store) m_staticMacros = *store;
    // The flags are OR-ed, so a part already dirty stays dirty. {keymap} with changed {rgb} gives
    // {keymap, rgb}.
    m_flags |= changed;
    Announce(DocumentChange::Keymap | DocumentChange::Macros | DocumentChange::Rgb |
             DocumentChange::Image | DocumentChange::Flags);
}

KeymapReadStatus Document::LoadNewFirmware(FirmwareType firmwareType, LayoutId layoutId,
                                           const FeatureFlags& flags,
                                           const TemplateSet& templates) {
    // Set before LoadTemplate, which is handed them. The read that follows may then replace both
    // from the image, or clear the type when the image is not recognised.
    m_firmwareType = firmwareType;
    m_layoutId = layoutId;
    LoadTemplate(m_image, m_firmwareType, m_layoutId, flags, templates);
    const KeymapReadStatus status = ReadKeymapQuietly(flags);
    // rgb is left alone.
    m_flags.keymap = false;
    m_flags.macro = false;
    Announce(DocumentChange::Image | DocumentChange::Keymap | DocumentChange::Macros |
             DocumentChange::Firmware | DocumentChange::Layout | DocumentChange::Flags);
    return status;
}

// Flags is absent because opening a file keeps them.
DocumentChange Document::OpenedParts() {
    return DocumentChange::Image | DocumentChange::Keymap | DocumentChange::Macros |
           DocumentChange::Rgb | DocumentChange::Firmware | DocumentChange::Layout |
           DocumentChange::File;
}

KeymapReadStatus Document::TakeFile(FirmwareImage image, std::string fileName,
                                    const FeatureFlags& flags) {
    m_image = std::move(image);
    m_currentFileName = std::move(fileName);
    return ReadKeymapQuietly(flags);
}

KeymapReadStatus Document::OpenFile(FirmwareImage image, std::string fileName,
                                    const FeatureFlags& flags, const ProgramVersion& version) {
    const KeymapReadStatus status = TakeFile(std::move(image), std::move(fileName), flags);
    // Any other type keeps the previous version text.
    if (m_firmwareType == firmware::kYrkCustom)
        m_firmwareVersionText = ImageVersionText(m_image, flags, version);
    Announce(OpenedParts());
    return status;
}

KeymapReadStatus Document::ReadFile(FirmwareImage image, std::string fileName,
                                    const FeatureFlags& flags) {
    const KeymapReadStatus status = TakeFile(std::move(image), std::move(fileName), flags);
    Announce(OpenedParts());
    return status;
}

UserDataLoad Document::LoadUserData(const UserData& data, const FeatureFlags& flags,
                                    const ProgramVersion& version, UserDataEntry entry) {
    // Order matters: macros are read in the layout their marker names before the store is written
    // back in the current layout. The image is stamped before the version text is read, so the
    // text reflects the stamp.
    CopyUserDataLines(m_image, data);
    UserDataLoad result;
    // Files from before the macro-region marker keep their macros in the older layout; they are
    // read in the layout the marker names and written back in the current one.
    result.macrosRead = ReadStaticMacrosByMarker(m_image, m_staticMacros);
    result.macros = WriteStaticMacros(m_image, m_staticMacros);
    result.keymap = ReadKeymapQuietly(flags);
    StampVersion(m_image, flags, true, version);
    m_firmwareVersionText = ImageVersionText(m_image, flags, version);
    if (entry == UserDataEntry::OpenAsNew) {
        // The braced list sets keymap, macro and rgb in declaration order.
        m_flags = {true, true, true};
        Announce(OpenedParts() | DocumentChange::Flags);
    } else {
        Announce(OpenedParts());
    }
    return result;
}

void Document::SwitchFirmwareType(FirmwareType firmwareType, const FeatureFlags& flags,
                                  const TemplateSet& templates) {
    m_firmwareType = firmwareType;
    // m_layoutId is passed unchanged, and the key map is not read again, so the next Save writes
    // the edited key map into the new template.
    LoadTemplate(m_image, m_firmwareType, m_layoutId, flags, templates);
    Announce(DocumentChange::Image | DocumentChange::Firmware);
}

void Document::ChangeLayout(LayoutId id) {
    if (id == m_layoutId) return;
    m_layoutId = id;
    Announce(DocumentChange::Layout);
}

bool Document::ChangeCustomLayout(LayoutId id, int number) {
    // ReadImageBytes yields hex text, so "02" is the Yrk Custom family byte. For layout ID "0206",
    // number is 6 and 0x06 goes to the byte after the ID record address.
    if (m_image.ReadImageBytes(kIdRecordAddress, 1) != "02") return false;
    m_image.WriteImageByte(kIdRecordAddress + 1, number);
    // The image edit itself sends no Image notice; ChangeLayout announces Layout only when the id
    // differs.
    ChangeLayout(id);
    return true;
}

bool Document::Save(std::string fileName, const std::function<bool(FirmwareImage& image)>& write) {
    // On failure the name and flags stay and nothing is announced.
    if (!write(m_image)) return false;
    m_currentFileName = std::move(fileName);
    // Clears all three flags.
    m_flags = {};
    Announce(DocumentChange::File | DocumentChange::Flags);
    return true;
}

void Document::ChangesDiscarded() {
    // Only the key map flag is cleared; macro and rgb keep theirs.
    m_flags.keymap = false;
    Announce(DocumentChange::Flags);
}

void Document::KeymapEditsKept() {
    m_flags.keymap = true;
    Announce(DocumentChange::Flags);
}

void Document::Reset() {
    for (auto& position : m_keymap)
        for (int layer = 0; layer <= 6; ++layer) position[layer] = 0;
    m_firmwareType = firmware::kNone;
    m_layoutId = layout::kNone;
    m_keymapLoaded = false;
    m_flags.keymap = false;
    m_flags.rgb = false;
    Announce(DocumentChange::Keymap | DocumentChange::Firmware | DocumentChange::Layout |
             DocumentChange::Flags);
}

void Document::PutBack(const DocumentMoment& moment) {
    // Flags is always announced because the flags are always put back.
    DocumentChange changed = DocumentChange::Flags;
    if (moment.lineCount) {
        // The count is set before the lines, so restored indices can refer to lines that exist
        // only in the earlier count.
        m_image.SetLineCount(*moment.lineCount);
        changed = changed | DocumentChange::Image;
    }
    for (const DocumentMoment::Line& line : moment.lines) m_image.SetLine(line.index, line.text);
    if (!moment.lines.empty()) changed = changed | DocumentChange::Image;
    if (moment.keymap) m_keymap = *moment.keymap;
    if (moment.keymapLoaded) m_keymapLoaded = *moment.keymapLoaded;
    if (moment.keymap || moment.keymapLoaded) changed = changed | DocumentChange::Keymap;
    if (moment.firmwareType) {
        m_firmwareType = *moment.firmwareType;
        changed = changed | DocumentChange::Firmware;
    }
    if (moment.layoutId) {
        m_layoutId = *moment.layoutId;
        changed = changed | DocumentChange::Layout;
    }
    if (moment.staticMacros) {
        m_staticMacros = *moment.staticMacros;
        changed = changed | DocumentChange::Macros;
    }
    if (moment.currentFileName) m_currentFileName = *moment.currentFileName;
    if (moment.firmwareVersionText) m_firmwareVersionText = *moment.firmwareVersionText;
    if (moment.currentFileName || moment.firmwareVersionText)
        changed = changed | DocumentChange::File;
    // Replaced whole, not OR-ed as Import does.
    m_flags = moment.flags;
    Announce(changed);
}

int Document::Listen(Listener listener) {
    return m_listeners.Add(std::move(listener));
}

void Document::StopListening(int id) {
    m_listeners.Remove(id);
}

void Document::Announce(DocumentChange change) const {
    m_listeners.Tell(change);
}

// Ids start at 1 and count up without reuse. A copied or moved set starts over at 1 with no
// entries.
int DocumentListeners::Add(Listener listener) {
    const int id = m_nextId++;
    m_entries.emplace_back(id, std::move(listener));
    return id;
}

void DocumentListeners::Remove(int id) {
    // An unknown id removes nothing.
    std::erase_if(m_entries, [id](const auto& entry) { return entry.first == id; });
}

void DocumentListeners::Tell(DocumentChange change) const {
    // A listener may stop listening while it is told: tell a copy.
    const auto entries = m_entries;
    // Because the copy is walked, a listener added during a notice is first called at the next
    // one, and one removed during it is still called this time.
    for (const auto& [id, listener] : entries) listener(change);
}

}  // namespace keyloom
