#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/upload/flash_history.h"
#include "forms/upload/tool_sequence.h"
#include "forms/upload/upload_texts.h"
#include "platform/dfu_device_access.h"
#include "platform/dialog_service.h"
#include "platform/process_runner.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom {

class DialogService;
class DiscardQuestion;
class DocumentEditor;
class FileChooser;

// What the window reaches outside itself; tests replace each part.
struct UploadOptions {
    ProcessRunnerFactory makeRunner;  // the platform's runner when empty
    // The search path (PATH) at the moment the tool is looked up; the environment's when empty.
    std::function<std::string()> searchPath;
    std::function<DfuDeviceAccess()> probeDevice;  // ProbeDfuDevice when empty
    // How long the connection check may take before it is stopped.
    int checkTimeoutMs = 5000;
    // The moment that names the copies kept in flashed/.
    SaveClock clock = CurrentSaveMoment;
};

// frmUpload: checks the connection to the keyboard's DFU bootloader, lets the user choose the
// file and flashes it with dfu-programmer (erase, flash, reset), or starts the keyboard. The
// tool runs without blocking the window; its output shows in the log pane and goes to
// _upload.log in the program's folder.
class UploadWindow : public QDialog {
    Q_OBJECT

  public:
    // The enabled state of the four command buttons, as the outcomes leave it; while a command
    // runs the buttons show disabled whatever this holds.
    struct Buttons {
        bool connect = true;
        bool fileOpen = false;
        bool upload = false;
        bool start = false;
        bool operator==(const Buttons&) const = default;
    };

    static constexpr int kWidthTwips = 7710;
    static constexpr int kHeightTwips = 2295;  // the steps and the buttons; the log pane below
    static constexpr const char* kLogFileName = "_upload.log";

    UploadWindow(DocumentEditor& document, DiscardQuestion& discard, DialogService& dialogs,
                 FileChooser& chooser, UploadOptions options = {}, QWidget* parent = nullptr);
    ~UploadWindow() override;

    // Shows the window modally in the middle of the screen and checks the connection as it
    // opens; returns when the window is closed.
    void Run();

    Buttons buttons() const { return m_buttons; }
    void SetButtons(const Buttons& buttons);
    bool IsBusy() const;
    bool StepDone(int step) const { return m_stepDone.at(static_cast<size_t>(step)); }
    QString fileName() const { return m_fileName; }
    // Why the file of the program's folder cannot be flashed ("" when it can): a name the tool
    // would misread, a missing or damaged file, data beyond the application area, or program
    // code that is a bundled stand-in.
    QString FlashProblem(const QString& name) const;

  public slots:
    void ConnectCheck();  // on opening and cmdConnect
    void OnFileOpen();    // cmdFileOpen
    void OnUpload();      // cmdUpload
    void OnStart();       // cmdStart
    void OnCancel();      // cmdCancel, Escape

  signals:
    // A tool command has ended and the window shows its outcome.
    void commandFinished();

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class Job { None, Check, Upload, Start };

    void BuildControls();
    void ApplyButtons();
    void SetStep(int step, bool done);
    void ShowFileName(const QString& name);
    // Shows the file as the one to flash: step 2 done and Upload on when it can be flashed,
    // else both off, the reason beside the name and in a message.
    void TakeFile(const QString& name);
    void UpdateFileInfo();
    void Show(const QString& text, const QString& title, DialogIcon icon);
    // One of the window's own messages, its text followed by more.
    void Show(const upload::Message& message, const QString& more = {});
    // "DFU Programmer not found" and how to get the tool.
    void ShowToolMissing();
    void AppendLog(const QString& text);
    std::optional<QString> FindTool();
    QString ProgramFolder() const;
    QString LogPath() const;
    bool FileInProgramFolder(const QString& name) const;
    // The permission advice when the output or the device tells of a device that may not be
    // opened; empty otherwise.
    QString AccessAdvice(const QByteArray& output);
    bool RunTool(Job job, QList<ToolStep> steps, ToolSequence::LogMode mode, int timeoutMs);
    // With more than one bootloader plugged in the tool would flash whichever it finds first:
    // the window says so, leaves step 1 pending and only Connect usable. False when one or
    // none is plugged in.
    bool RefuseSeveralDevices();

    void OnToolFinished(const ToolRunResult& result);
    void FinishCheck(const ToolRunResult& result);
    void FinishUpload(const ToolRunResult& result);
    void FinishStart(const ToolRunResult& result);
    // Why a step failed and the tool's last lines, for the failure messages.
    static QString FailureDetails(const ToolRunResult& result);

    DocumentEditor& m_document;
    DiscardQuestion& m_discard;
    DialogService& m_dialogs;
    FileChooser& m_chooser;
    UploadOptions m_options;
    std::unique_ptr<ProcessRunner> m_runner;
    ToolSequence* m_sequence = nullptr;
    Job m_job = Job::None;
    QList<ToolStep> m_steps;
    Buttons m_buttons;
    std::array<bool, 3> m_stepDone{};
    QString m_fileName;
    // The file chosen with File Open; it stays this window's and never becomes the document's.
    QString m_chosenFile;
    QString m_fileProblem;         // why m_fileName cannot be flashed, "" when it can
    bool m_logAtLineStart = true;  // the log pane is empty or ends with a line feed
    std::optional<FlashHistory> m_history;
    int m_uploadLogStart = 0;  // where the running upload's part of the log pane begins

    std::array<QLabel*, 3> m_lblStep{};
    QLabel* m_lblFileName = nullptr;
    QLabel* m_lblFileInfo = nullptr;
    QPushButton* m_cmdConnect = nullptr;
    QPushButton* m_cmdFileOpen = nullptr;
    QPushButton* m_cmdUpload = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPlainTextEdit* m_txtLog = nullptr;
};

}  // namespace keyloom
