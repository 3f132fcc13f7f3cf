#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/capture/capture_consumer.h"
#include "core/image/firmware_image.h"
#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"
#include "core/macros/macro_kind.h"
#include "core/staticmacros/static_macro_store.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace keyloom {

class CaptureSession;
class DocumentEdit;
class DocumentEditor;
class DialogService;
class IndicatorLabel;
class StatusControl;
class StatusPause;
struct EditorState;
struct KeyCaptureContext;

// What one macro editor is: its names, its size, its index list, its capacity and the key
// tables its recording works with.
struct MacroEditorSetup {
    QString objectName;  // "frmMacro", "frmYrkCustomMacro"
    QString caption;     // " Macro Editor", " Yrk Static Macro Editor"
    int widthTwips = 0;
    QStringList indexEntries;  // "Macro 1".."Macro 12", "SM 1".."SM 20"
    int capacity = 0;          // what the capacity line counts down from
    std::string_view captureTarget;
    KeyTableVariant names = KeyTableVariant::Capture;
    VkTableVariant vk = VkTableVariant::Capture;
};

// Where a control stands, in twips inside its parent (the window or the action panel).
struct ControlPlace {
    const char* name;
    QRect twips;
};

// The frame both macro editors share: the notes text txtHouToUse, the text box txtMacro and
// the action panel picActionMacro (item list lstMacro with Up, Down and Delete, Clear Macro, the
// modifier indicators lblKeyDown, Start and End Recording), the type and index lists, Load,
// Apply and Exit, and the status row with the capacity line, refreshed by the 100 ms tmrStatus
// while the window is open.
//
// The window starts with no current slot: the index label shows "Nothing" and Apply refuses
// until a Load. While it is open the main window's status refresh is paused. Recording runs the
// keyboard capture with the window's own key tables and the window as consumer; it never
// swallows keys.
class MacroEditorBase : public QDialog, public CaptureConsumer {
    Q_OBJECT

  public:
    ~MacroEditorBase() override;

    // The sum of the bit values of the indicators that are on (0..255).
    int getFnKeyCode() const;
    // The modifier text of a modifier byte, as each editor writes it.
    virtual QString getFnKeyString(int modifier) const = 0;
    // Turns every indicator off.
    void clearFnKeys();
    // 0 to go on, -1 to stop: after edits of the text box, asks first.
    int isReloadCheck(const QString& title);

    int currentMacro() const { return m_currentMacro; }
    MacroKind macroKind() const { return m_macroKind; }
    bool textChanged() const { return m_textChanged; }
    bool recording() const { return m_recording; }
    QStringList items() const;

    // The capture's side of the window.
    int MacroItemCount() const override;
    int SelectedMacroItem() const override;
    void InsertMacroItem(int index, const std::string& text) override;
    void SelectMacroItem(int index) override;
    bool IndicatorOn(int bit) const override;
    void SetIndicator(int bit, bool on) override;

  public slots:
    // tmrStatus: text box or action panel by the type, the status row and the capacity line.
    void RefreshStatus();
    void OnLoad();
    void OnApply();
    void OnExit();
    void OnRecStart();
    void OnRecEnd();
    void OnItemUp();
    void OnItemDown();
    void OnClearMacro();

  protected:
    MacroEditorBase(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                    KeyCaptureContext& capture, MacroEditorSetup setup, QWidget* parent);

    // The end of the window's load, called last by each window's constructor: from here on the
    // status row is kept up to date.
    void FinishLoad();

    // What the window counts against its capacity now.
    virtual int UsedSize() const = 0;
    // Reads slot s into the controls; false when nothing was loaded.
    virtual bool LoadSlot(int slot) = 0;
    // Writes the shown macro into the current slot of the image or the static macro store that
    // the document's WriteMacros hands it; false (and a message shown) when refused.
    virtual bool ApplyCurrent(FirmwareImage& image, StaticMacroStore& store) = 0;
    virtual void OnIndicatorClicked(int bit) = 0;
    virtual void OnItemDelete() = 0;
    // After Up and Down (the static editor gives the list the focus).
    virtual void AfterListMove() {}
    // Window unload, before the capture is removed and the main window's refresh resumes.
    virtual void Unload() {}

    // Places the named controls (children of the window or of the action panel).
    void Place(const std::vector<ControlPlace>& places);
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption);
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption);

    // Everything the window does to the document until it has closed is one undo step.
    void KeepOneUndoStep(const QString& text);
    EditorState& state();
    const EditorState& state() const;
    DialogService& dialogs();
    const KeyNameTable& names() const { return m_names; }
    void SetCurrentMacro(int slot) { m_currentMacro = slot; }
    void SetTextChanged(bool changed) { m_textChanged = changed; }
    // Shows a loaded macro: text, items, kind and the matching type entry.
    void ShowMacro(const DecodedMacro& macro);
    // The text box's content; a line break is one Enter stroke.
    QString MacroText() const;
    // Number of characters of the text, a line break counting once.
    int TextLength() const;
    // Inserts an item at index and makes it the selected one.
    void InsertAndSelect(int index, const QString& text);
    QString ItemText(int index) const;
    void RemoveItem(int index);
    // "[n Use/r Remaining]"
    static QString CapacityLine(int used, int capacity);

    QWidget* m_picActionMacro = nullptr;
    QListWidget* m_lstMacro = nullptr;
    QPlainTextEdit* m_txtMacro = nullptr;
    QComboBox* m_cboMacroType = nullptr;
    QComboBox* m_cboMacroIndex = nullptr;
    QLabel* m_lblNameMacroType = nullptr;
    QLabel* m_lblNameMacroIndex = nullptr;
    QPushButton* m_cmdLoad = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdEndMacro = nullptr;
    std::array<IndicatorLabel*, 8> m_lblKeyDown{};  // by bit position 0..7 (values 1..128)

  protected:
    void done(int result) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildFrame();
    void BuildActionPanel();
    void BuildRightColumn();
    void BuildStatusRow();
    void SetRecordingState(bool recording);
    void SetKindFromTypeList();
    void ShowCaptureLine(const QString& text);

    DocumentEditor& m_document;
    DialogService& m_dialogs;
    StatusControl& m_status;
    // Held from opening to the write at closing by an editor whose whole session is one undo
    // step (KeepOneUndoStep).
    std::unique_ptr<DocumentEdit> m_documentEdit;
    KeyCaptureContext& m_capture;
    const MacroEditorSetup m_setup;
    KeyNameTable m_names;
    VkTable m_vk{};
    std::unique_ptr<CaptureSession> m_session;
    std::unique_ptr<StatusPause> m_pause;

    int m_currentMacro = -1;  // none until a Load
    MacroKind m_macroKind = MacroKind::Text;
    bool m_textChanged = false;
    bool m_recording = false;
    bool m_loaded = false;
    bool m_unloaded = false;

    QPlainTextEdit* m_txtHouToUse = nullptr;
    QPushButton* m_cmdItemUp = nullptr;
    QPushButton* m_cmdItemDown = nullptr;
    QPushButton* m_cmdItemDelete = nullptr;
    QPushButton* m_cmdClearMacro = nullptr;
    QPushButton* m_cmdRecStart = nullptr;
    QPushButton* m_cmdRecEnd = nullptr;
    QLabel* m_lblType = nullptr;
    QLabel* m_lblIndex = nullptr;
    QLabel* m_lblCapacity = nullptr;
    QLabel* m_lblCaptureNote = nullptr;
    QTimer* m_tmrStatus = nullptr;
};

}  // namespace keyloom
