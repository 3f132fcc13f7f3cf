#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"
#include "core/image/firmware_image.h"
#include "core/restore/restore_text.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"
#include "core/version.h"

namespace keyloom {

// Declared with what reads and writes them (core/keymap/keymap_codec.h, core/files/user_data.h,
// core/catalogue/template_set.h), which build on the document.
enum class KeymapReadStatus;
enum class KeymapWriteStatus;
struct UserData;
struct UserDataLoad;
class TemplateSet;

inline constexpr int kKeymapPositions = 256;
inline constexpr int kKeymapLayers = 8;

// The edited key assignment: 256 positions by 8 layers of KeyCodes, indexed [position][layer].
using Keymap = std::array<std::array<int, kKeymapLayers>, kKeymapPositions>;

// The dirty flags of a document: what changed since the last save (or New, or Open).
struct DirtyFlags {
    bool keymap = false;
    bool macro = false;
    bool rgb = false;

    bool Any() const { return keymap || macro || rgb; }
    DirtyFlags& operator|=(const DirtyFlags& other) {
        keymap = keymap || other.keymap;
        macro = macro || other.macro;
        rgb = rgb || other.rgb;
        return *this;
    }
    bool operator==(const DirtyFlags&) const = default;
};

// What a change of the document touched; listeners redraw what it names.
enum class DocumentChange : unsigned {
    Keymap = 1U << 0,    // Keymap entries
    Macros = 1U << 1,    // the macros in the image, the static macro store
    Rgb = 1U << 2,       // the RGB presets in the image
    Image = 1U << 3,     // the image as a whole (a template, a file, a restored block)
    Firmware = 1U << 4,  // the firmware type
    File = 1U << 5,      // the file name, the version text
    Flags = 1U << 6,     // the dirty flags
    Layout = 1U << 7,    // the layout
};

constexpr DocumentChange operator|(DocumentChange a, DocumentChange b) {
    return static_cast<DocumentChange>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Touches(DocumentChange change, DocumentChange part) {
    return (static_cast<unsigned>(change) & static_cast<unsigned>(part)) != 0;
}

// The listeners of one document. They belong to the object that was listened to: a copy or a
// move of it starts with none (the source keeps its own), and an assignment into it keeps the
// listeners it had. So a document that holds this copies and moves all of its data by default.
class DocumentListeners {
  public:
    using Listener = std::function<void(DocumentChange)>;

    DocumentListeners() = default;
    DocumentListeners(const DocumentListeners&) {}
    DocumentListeners(DocumentListeners&&) noexcept {}
    DocumentListeners& operator=(const DocumentListeners&) { return *this; }
    DocumentListeners& operator=(DocumentListeners&&) noexcept { return *this; }
    ~DocumentListeners() = default;

    int Add(Listener listener);
    void Remove(int id);
    void Tell(DocumentChange change) const;

  private:
    std::vector<std::pair<int, Listener>> m_entries;
    int m_nextId = 1;
};

// A moment of a document for undo and redo to put back, whole or in parts: each part it holds
// replaces the document's own, the parts it leaves out stay as they are. The flags are always
// put back.
struct DocumentMoment {
    struct Line {
        int index = 0;
        std::string text;
    };

    DirtyFlags flags;
    std::optional<int> lineCount;
    std::vector<Line> lines;  // image lines by index
    std::optional<Keymap> keymap;
    std::optional<bool> keymapLoaded;
    std::optional<FirmwareType> firmwareType;
    std::optional<LayoutId> layoutId;
    std::optional<StaticMacroStore> staticMacros;
    std::optional<std::string> currentFileName;
    std::optional<std::string> firmwareVersionText;
};

// How user data came into a document.
enum class UserDataEntry {
    DataLoad,   // File > Data Load into the image being edited: the flags stay
    OpenAsNew,  // a file opened as a new document from its user data: everything counts as changed
};

// The firmware being edited: the image, what it was recognised as, the key map read from it,
// the static macros, whether anything changed since, and the file it came from.
//
// Everything in it is the document's own: everyone reads it through the accessors, and only the
// operations below change it. Each names the event (a key assigned, a file opened, a template
// loaded by New, the document saved, undo putting back a moment), sets the dirty flags by its own
// rule and tells the listeners what it changed. Code that writes into the image (a macro editor,
// Save) hands the document its writer, which gets the image only while the operation runs.
//
// A copy or a move of a document is its data and its flags; the listeners stay with the original.
class Document {
  public:
    using Listener = DocumentListeners::Listener;

    const FirmwareImage& image() const { return m_image; }
    FirmwareType firmwareType() const { return m_firmwareType; }
    LayoutId layoutId() const { return m_layoutId; }
    const Keymap& keymap() const { return m_keymap; }
    bool keymapLoaded() const { return m_keymapLoaded; }
    const StaticMacroStore& staticMacros() const { return m_staticMacros; }
    const std::string& currentFileName() const { return m_currentFileName; }
    const std::string& firmwareVersionText() const { return m_firmwareVersionText; }

    bool keymapDirty() const { return m_flags.keymap; }
    bool macroDirty() const { return m_flags.macro; }
    bool rgbDirty() const { return m_flags.rgb; }
    const DirtyFlags& dirtyFlags() const { return m_flags; }
    bool AnyDirty() const { return m_flags.Any(); }

    // --- Key map ---
    // Stores code at position in each of layers (layers outside 0..7 are passed over); the key
    // map counts as changed even when no layer took the code.
    void AssignKey(int position, const std::vector<int>& layers, int code);
    // Every position of layer to takes its code in layer from; false, and nothing changed, when
    // a layer lies outside 0..7.
    bool CopyLayer(int from, int to);
    bool SwapLayers(int a, int b);
    // Every position of the layer holds 0 afterwards.
    bool ClearLayer(int layer);
    // The image recognised again and its key map region read into the key map (see
    // ReadKeymapRegion): firmware type, layout and key map follow the image, keymapLoaded is set;
    // an image not recognised leaves no firmware type. The flags stay; told only of what changed.
    KeymapReadStatus ReadKeymapFromImage(const FeatureFlags& flags);
    // The key map written into the image's key map region, as Save writes it. The image mirrors
    // the key map, so nothing counts as changed and nothing is told.
    KeymapWriteStatus WriteKeymapToImage();

    // --- Macros and RGB ---
    // Runs write, which writes macros into the image it is given (a macro text, an action macro)
    // or into the static macro store; when it reports them written, the macros count as changed.
    bool WriteMacros(
        const std::function<bool(FirmwareImage& image, StaticMacroStore& store)>& write);
    // The static macro store and the image's static macro region mirror each other: these read
    // the region into the store (in the layout its marker names) and write the store back in the
    // current layout. The write that changed the store counted and told; these do neither.
    StaticReadResult ReadStaticMacrosFromImage();
    StaticWriteResult WriteStaticMacrosToImage();
    // The RGB presets of the Apply button; the presets count as changed when written.
    RgbApplyResult ApplyRgbPresets(const RgbBoxTexts& codes, const RgbBoxTexts& delays);

    // --- Restore ---
    // The two steps of a restore (see WriteRestoreBlock in core/restore): the block, then,
    // after an Applied block and the key map read again, the static macros converted; the
    // second step marks the key map and the macros changed.
    RestoreResult WriteRestoreBlock(std::string_view boxText);
    void ConvertRestoredMacros(RestoreResult& result);

    // --- Import ---
    // Takes the key map, image and (when given) static macros of an import as a whole; the
    // parts the import changed count as changed, the others keep their flags.
    void Import(const Keymap& keymap, FirmwareImage image,
                const std::optional<StaticMacroStore>& store, const DirtyFlags& changed);

    // --- Firmware, layout and file ---
    // File > New: the firmware type and layout become the choice's, their template goes into the
    // image (LoadTemplate) and the key map is read from it (which recognises the image again).
    // The key map and the macros count as unchanged, the RGB flag keeps its value.
    KeymapReadStatus LoadNewFirmware(FirmwareType firmwareType, LayoutId layoutId,
                                     const FeatureFlags& flags, const TemplateSet& templates);
    // File > Open of a whole firmware file (checked by the caller): its image replaces the
    // document's, fileName names the document and the key map is read from the image; a Yrk
    // Custom image's recorded version becomes the version text (an unstamped image is stamped).
    // Every part may be another; the flags stay.
    KeymapReadStatus OpenFile(FirmwareImage image, std::string fileName, const FeatureFlags& flags,
                              const ProgramVersion& version);
    // A firmware file read to be looked at or edited outside the window (keyloom-cli's input, a
    // file compared with): as OpenFile, but nothing is stamped and the version text stays.
    KeymapReadStatus ReadFile(FirmwareImage image, std::string fileName, const FeatureFlags& flags);
    // User data (checked by the caller) read into the image: its lines copied (see
    // CopyUserDataLines), the static macros converted to the current layout, the key map read
    // (firmware type and layout follow the ID record taken), the image stamped with version and
    // the version text read from it. A Data Load keeps the flags; a file opened as a new
    // document counts as changed in every part (nothing of it is saved as a firmware yet).
    UserDataLoad LoadUserData(const UserData& data, const FeatureFlags& flags,
                              const ProgramVersion& version, UserDataEntry entry);
    // The Firmware Type menu switched the type: its template goes into the image; the key map,
    // the layout and the flags stay.
    void SwitchFirmwareType(FirmwareType firmwareType, const FeatureFlags& flags,
                            const TemplateSet& templates);
    // The layout becomes id; told only when it changes. The flags stay.
    void ChangeLayout(LayoutId id);
    // A custom layout on a Yrk Custom image: the ID record (0x57F0) takes the layout's number
    // (0x02, number) and the layout becomes id. False, and nothing changed, when the ID record
    // does not begin with the Yrk Custom family byte 0x02.
    bool ChangeCustomLayout(LayoutId id, int number);
    // Save: write puts into the image what is saved (the key map, the stamp) and writes the
    // image to the file fileName. When it reports success the file name becomes fileName and
    // nothing counts as changed; when it fails it has left the image as it was, and nothing
    // else changes.
    bool Save(std::string fileName, const std::function<bool(FirmwareImage& image)>& write);
    // The user agreed to discard the changes: the key map counts as unchanged (the macros and
    // the RGB presets keep their flags, so that the next question asks again).
    void ChangesDiscarded();
    // A command asked that question but then replaced nothing (chooser cancelled, file
    // refused): the key map edits count as unsaved again.
    void KeymapEditsKept();
    // The window starts with no document: no firmware type and no layout, layers 0..6 of the key
    // map empty (layer 7 stays) and no key map loaded; the key map and the RGB presets count as
    // unchanged.
    void Reset();

    // --- Undo ---
    // Undo and redo put the document back to an earlier moment (see DocumentMoment): its parts
    // and its flags. Told of the parts it holds and the flags.
    void PutBack(const DocumentMoment& moment);

    // --- Listeners ---
    // Called after every operation with what it changed. The id removes it again.
    int Listen(Listener listener);
    void StopListening(int id);

  private:
    void Announce(DocumentChange change) const;
    // The key map read from the image without a notice: the loading operations tell once, as
    // they end.
    KeymapReadStatus ReadKeymapQuietly(const FeatureFlags& flags);
    // The image and name of a file become the document's, and its key map is read (no notice).
    KeymapReadStatus TakeFile(FirmwareImage image, std::string fileName, const FeatureFlags& flags);
    // The notice of a document opened from a file, in which every part may be another.
    static DocumentChange OpenedParts();

    FirmwareImage m_image;
    FirmwareType m_firmwareType = firmware::kNone;
    LayoutId m_layoutId = layout::kNone;
    Keymap m_keymap{};
    bool m_keymapLoaded = false;
    StaticMacroStore m_staticMacros;
    std::string m_currentFileName;
    std::string m_firmwareVersionText;
    DirtyFlags m_flags;
    DocumentListeners m_listeners;
};

}  // namespace keyloom
