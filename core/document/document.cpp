#include "core/document/document.h"

#include <algorithm>
#include <utility>

namespace keyloom {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kKeymapLayers;
}

}  // namespace

void Document::AssignKey(int position, const std::vector<int>& layers, int code) {
    if (position >= 0 && position < kKeymapPositions)
        for (int layer : layers)
            if (ValidLayer(layer)) keymap[position][layer] = code;
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
}

bool Document::CopyLayer(int from, int to) {
    if (!ValidLayer(from) || !ValidLayer(to)) return false;
    for (auto& position : keymap) position[to] = position[from];
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

bool Document::SwapLayers(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    for (auto& position : keymap) std::swap(position[a], position[b]);
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

bool Document::ClearLayer(int layer) {
    if (!ValidLayer(layer)) return false;
    for (auto& position : keymap) position[layer] = 0;
    m_flags.keymap = true;
    Announce(DocumentChange::Keymap | DocumentChange::Flags);
    return true;
}

bool Document::WriteMacros(const std::function<bool()>& write) {
    if (!write()) return false;
    m_flags.macro = true;
    Announce(DocumentChange::Macros | DocumentChange::Flags);
    return true;
}

RgbApplyResult Document::ApplyRgbPresets(const RgbBoxTexts& codes, const RgbBoxTexts& delays) {
    RgbApplyResult result = keyloom::ApplyRgbPresets(image, codes, delays);
    if (result.status == RgbApplyStatus::Applied) {
        m_flags.rgb = true;
        Announce(DocumentChange::Rgb | DocumentChange::Flags);
    }
    return result;
}

RestoreResult Document::WriteRestoreBlock(std::string_view boxText) {
    RestoreResult result = keyloom::WriteRestoreBlock(image, boxText);
    if (result.status == RestoreStatus::Applied) Announce(DocumentChange::Image);
    return result;
}

void Document::ConvertRestoredMacros(RestoreResult& result) {
    keyloom::ConvertRestoredMacros(image, staticMacros, result);
    m_flags.keymap = true;
    m_flags.macro = true;
    Announce(DocumentChange::Keymap | DocumentChange::Macros | DocumentChange::Flags);
}

void Document::Import(const Keymap& newKeymap, FirmwareImage newImage,
                      const std::optional<StaticMacroStore>& store, const DirtyFlags& changed) {
    keymap = newKeymap;
    image = std::move(newImage);
    if (store) staticMacros = *store;
    m_flags |= changed;
    Announce(DocumentChange::Keymap | DocumentChange::Macros | DocumentChange::Rgb |
             DocumentChange::Image | DocumentChange::Flags);
}

void Document::NewFirmwareLoaded() {
    m_flags.keymap = false;
    m_flags.macro = false;
    Announce(DocumentChange::Image | DocumentChange::Keymap | DocumentChange::Macros |
             DocumentChange::Firmware | DocumentChange::Layout | DocumentChange::Flags);
}

void Document::OpenedAsNew() {
    m_flags = {true, true, true};
    Announce(DocumentChange::Image | DocumentChange::Keymap | DocumentChange::Macros |
             DocumentChange::Rgb | DocumentChange::Firmware | DocumentChange::Layout |
             DocumentChange::File | DocumentChange::Flags);
}

void Document::Opened() {
    Announce(DocumentChange::Image | DocumentChange::Keymap | DocumentChange::Macros |
             DocumentChange::Rgb | DocumentChange::Firmware | DocumentChange::Layout |
             DocumentChange::File);
}

void Document::FirmwareChanged() {
    Announce(DocumentChange::Image | DocumentChange::Firmware);
}

void Document::ChangeLayout(LayoutId id) {
    if (id == layoutId) return;
    layoutId = id;
    Announce(DocumentChange::Layout);
}

void Document::Saved(std::string fileName) {
    currentFileName = std::move(fileName);
    m_flags = {};
    Announce(DocumentChange::File | DocumentChange::Flags);
}

void Document::ChangesDiscarded() {
    m_flags.keymap = false;
    Announce(DocumentChange::Flags);
}

void Document::KeymapEditsKept() {
    m_flags.keymap = true;
    Announce(DocumentChange::Flags);
}

void Document::Reset() {
    m_flags.keymap = false;
    m_flags.rgb = false;
    Announce(DocumentChange::Keymap | DocumentChange::Firmware | DocumentChange::Layout |
             DocumentChange::Flags);
}

void Document::PutBack(const DirtyFlags& flags, DocumentChange changed) {
    m_flags = flags;
    Announce(changed | DocumentChange::Flags);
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

int DocumentListeners::Add(Listener listener) {
    const int id = m_nextId++;
    m_entries.emplace_back(id, std::move(listener));
    return id;
}

void DocumentListeners::Remove(int id) {
    std::erase_if(m_entries, [id](const auto& entry) { return entry.first == id; });
}

void DocumentListeners::Tell(DocumentChange change) const {
    // A listener may stop listening while it is told: tell a copy.
    const auto entries = m_entries;
    for (const auto& [id, listener] : entries) listener(change);
}

}  // namespace keyloom
