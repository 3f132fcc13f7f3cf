#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/image/firmware_image.h"
#include "core/restore/restore_text.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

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

// The firmware being edited: the image, what it was recognised as, the key map read from it,
// the static macros, whether anything changed since, and the file it came from.
//
// The dirty flags are the document's own books: only its operations below set them, each by
// its own rule, and each operation tells the listeners what it changed. The data fields are
// read by everyone; code that changes them without an operation (reading a file into the
// image, undo putting back an earlier state) ends with the operation that keeps the books for
// that event (Opened, NewFirmwareLoaded, PutBack, ...).
//
// A copy or a move of a document is its data and its flags; the listeners stay with the original.
class Document {
  public:
    using Listener = DocumentListeners::Listener;

    FirmwareImage image;
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
    Keymap keymap{};
    bool keymapLoaded = false;
    StaticMacroStore staticMacros;
    std::string currentFileName;
    std::string firmwareVersionText;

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

    // --- Macros and RGB ---
    // Runs write, which writes macros into the image (a macro text, an action macro, the static
    // macro store); when it reports them written, the macros count as changed.
    bool WriteMacros(const std::function<bool()>& write);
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
    // File > New loaded its template and read the key map: the key map and the macros count as
    // unchanged, the RGB flag keeps its value.
    void NewFirmwareLoaded();
    // A firmware file or user data opened as a new document: everything counts as changed
    // (nothing of it is saved as a firmware yet).
    void OpenedAsNew();
    // A firmware file, or the user data of a file, was read into the image and the image was
    // recognised again (or not): every part may be another. The flags stay.
    void Opened();
    // The Firmware Type menu switched the type (the template of the new type is in the image).
    // The flags stay.
    void FirmwareChanged();
    // The layout becomes id (a custom layout's firmware ID is written by the caller); told only
    // when it changes. The flags stay.
    void ChangeLayout(LayoutId id);
    // Saved to fileName: nothing counts as changed.
    void Saved(std::string fileName);
    // The user agreed to discard the changes: the key map counts as unchanged (the macros and
    // the RGB presets keep their flags, so that the next question asks again).
    void ChangesDiscarded();
    // A command asked that question but then replaced nothing (chooser cancelled, file
    // refused): the key map edits count as unsaved again.
    void KeymapEditsKept();
    // The window starts with no document: the key map and the RGB presets count as unchanged.
    void Reset();

    // Undo and redo put the document back to an earlier state: its flags, and a notice of what
    // changed (the data fields were put back by the caller). A test sets up flags the same way.
    void PutBack(const DirtyFlags& flags, DocumentChange changed);

    // --- Listeners ---
    // Called after every operation with what it changed. The id removes it again.
    int Listen(Listener listener);
    void StopListening(int id);

  private:
    void Announce(DocumentChange change) const;

    DirtyFlags m_flags;
    DocumentListeners m_listeners;
};

}  // namespace keyloom
