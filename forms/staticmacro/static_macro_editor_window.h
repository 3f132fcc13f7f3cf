#pragma once

#include "forms/macroeditor/macro_editor_base.h"

class QCheckBox;
class QLineEdit;

namespace keyloom {

// frmYrkCustomMacro: the twenty static macros of the Yrk Custom firmware with their delays and
// loop flags. The window works on the document's StaticMacroStore: read from the image when it
// opens (in the layout the marker at 0x57FF names), changed by Apply, written back whole when it
// closes. Recording takes keys with the Yrk Custom table, a modifier at its press and release.
// An indicator is on while a modifier press added by clicking it waits for its release.
class StaticMacroEditorWindow final : public MacroEditorBase {
    Q_OBJECT

  public:
    StaticMacroEditorWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                            KeyCaptureContext& capture, QWidget* parent = nullptr);

    // Names of the set bits from 128 down to 1, joined without a separator; one bit gives that
    // modifier's name.
    QString getFnKeyString(int modifier) const override;
    // "20ms" .. "1sec" for i = 0..5, "" otherwise.
    QString getDelayKeyString(int i) const;
    // 1, 2, 4, ..., 128 for n = 1..8 (1 for n below 2).
    static int getBitValue(int n);

  public slots:
    void OnDelay(int i);
    // After a key release in the interval box: not a number or blank -> "1", above 250 -> "250".
    void OnIntervalKeyRelease();

  protected:
    int UsedSize() const override;
    bool LoadSlot(int slot) override;
    bool ApplyCurrent(FirmwareImage& image, StaticMacroStore& store) override;
    void OnIndicatorClicked(int bit) override;
    void OnItemDelete() override;
    void AfterListMove() override;
    void Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReportRead();

    QCheckBox* m_chkLoopMacro = nullptr;
    QLineEdit* m_txtInterval = nullptr;
};

// Tools > "&Static Macro Editor": refuses an image without the Yrk Custom static macro region
// with a message; otherwise shows the editor, modal, over parent (it deletes itself when it
// closes). Null when refused.
StaticMacroEditorWindow* OpenStaticMacroEditor(DocumentEditor& document, DialogService& dialogs,
                                               StatusControl& status, KeyCaptureContext& capture,
                                               QWidget* parent);

// Whether the image is a Yrk Custom one with the whole static macro region 0x57FF..0x6BFF.
bool HasStaticMacroRegion(const EditorState& state);

}  // namespace keyloom
