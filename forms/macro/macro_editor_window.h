#pragma once

#include "core/keys/key_names.h"
#include "forms/macroeditor/macro_editor_base.h"

namespace keyloom {

// frmMacro: the twelve macros of the original firmwares. Load reads a slot from the image,
// Apply writes it there at once (text or action items, as the type list shows); recording takes
// keys with the capture table, modifiers lighting the indicators.
class MacroEditorWindow final : public MacroEditorBase {
    Q_OBJECT

  public:
    MacroEditorWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                      KeyCaptureContext& capture, QWidget* parent = nullptr);

    // Modifier names of the set bits from 128 down to 1, joined by ",".
    QString getFnKeyString(int modifier) const override;

  public slots:
    void OnInsertMacro();

  protected:
    int UsedSize() const override;
    bool LoadSlot(int slot) override;
    bool ApplyCurrent(FirmwareImage& image, StaticMacroStore& store) override;
    void OnIndicatorClicked(int bit) override;
    void OnItemDelete() override;

  private:
    // The firmware's own table: text strokes, and item names the capture table lacks.
    KeyNameTable m_ownNames;
};

// Tools > "&Macro Editor": refuses an image without the twelve macro records with a message;
// otherwise shows the editor, modal, over parent (it deletes itself when it closes). Null when
// refused.
MacroEditorWindow* OpenMacroEditor(DocumentEditor& document, DialogService& dialogs,
                                   StatusControl& status, KeyCaptureContext& capture,
                                   QWidget* parent);

// Whether the image has the twelve macro records of its firmware type.
bool HasMacroRecords(const EditorState& state);

}  // namespace keyloom
