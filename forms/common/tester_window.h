#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "core/capture/capture_consumer.h"
#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"
#include "forms/common/form_look.h"
#include "forms/common/key_capture.h"

class QLabel;
class QListWidget;

namespace keyloom {

class CellLabel;
class DialogService;

// What the key tester and the debounce tester share: a tool window of 12495 x 3015 twips with
// the 126 key labels lblScanCode(vk) captioned from the capture table, the log lstKeyList under
// its heading, the Clear and Exit labels, and the capture session that paints them. Each tester
// orders its own load and unload. The window is modal and deletes itself when closed; Exit or
// Alt+F4 close it (no close box, Escape does nothing, other keys do nothing in it).
class TesterWindow : public QDialog, public CaptureConsumer {
    Q_OBJECT

  public:
    ~TesterWindow() override;

    // The hook's view of the window.
    std::optional<BgrColour> KeyLabelColour(int k) const override;
    void PaintKeyLabel(int k, BgrColour colour) override;
    void AppendLogLine(const std::string& line) override;

    CellLabel* keyLabel(int k) const;
    QListWidget* keyList() const { return m_lstKeyList; }
    // The visible note under the keys ("" when hidden): where keys come from, a failed lock.
    QString note() const;
    const CaptureSession& session() const { return m_session; }
    CaptureSession& session() { return m_session; }

  public slots:
    void OnClear();  // lblClear: empty the log, repaint every key in the starting colour
    void OnExit();   // lblExit: close

  protected:
    TesterWindow(const QString& objectName, const QString& caption, BgrColour startColour,
                 KeyCaptureContext& context, DialogService& dialogs, QWidget* parent);

    // Load steps, in the order each tester calls them.
    void PaintAllKeys(BgrColour colour);
    void LoadCaptureTables();
    void CaptionKeys();
    // Starts the capture; reports a source that does not see the whole system.
    void InstallCapture();
    void RemoveCapture();
    // Unload: clear the active flag and remove the capture, in the tester's order. Runs once.
    virtual void Unload() = 0;

    void AddNote(const QString& line);
    KeyCaptureContext& context() { return m_context; }
    DialogService& dialogs() { return m_dialogs; }

    void done(int result) override;
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    KeyCaptureContext& m_context;
    DialogService& m_dialogs;
    const BgrColour m_startColour;
    KeyNameTable m_names{};
    VkTable m_vk{};
    std::array<CellLabel*, 256> m_keys{};
    std::array<BgrColour, 256> m_colours{};
    QListWidget* m_lstKeyList = nullptr;
    QLabel* m_lblNote = nullptr;
    CaptureSession m_session;
};

}  // namespace keyloom
