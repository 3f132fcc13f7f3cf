/*
 * Drives the firmware upload dialog: a connection check, a file choice, and the erase, flash and
 * reset sequence, plus a separate start command. All of these run through one ToolSequence on the
 * dfu-programmer that is found. Each handler sets m_job and starts the sequence; OnToolFinished
 * clears the job and hands the result to the matching Finish method, which sets step labels and
 * m_buttons and shows a message. ApplyButtons combines m_buttons with the busy state, and Close is
 * never disabled. An upload first copies its file into flashed/ through FlashHistory and closes
 * that record when the sequence ends.
 */
#include "forms/upload/upload_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/files/file_names.h"
#include "core/image/stand_in.h"
#include "core/upload/connect_check.h"
#include "core/upload/flash_file.h"
#include "core/upload/flash_firmware.h"
#include "core/upload/tool_lookup.h"
#include "forms/common/twips.h"
#include "forms/fileselect/file_chooser.h"
#include "forms/shared/discard_question.h"
#include "forms/shared/document_editor.h"
#include "forms/upload/upload_command.h"
#include "forms/upload/upload_texts.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

// The window's system colours, as a standard Windows desktop shows them.
const QColor kApplicationWorkspace(0xAB, 0xAB, 0xAB);
// The colour of a step not done yet; SetStep switches between this and kStepDone.
const QColor kInactiveBorder(0xF4, 0xF7, 0xFC);  // a step still to do
const QColor kButtonShadow(0xA0, 0xA0, 0xA0);    // back colour of cmdStart
const QColor kStepDone(0xFF, 0xFF, 0x00);        // yellow
const QColor kFileNameText(0xFF, 0xFF, 0x80);    // &H0080FFFF

// The log pane below the steps and the buttons (twips).
constexpr int kLogTop = 2295;
constexpr int kLogHeight = 1800;
constexpr int kLogMargin = 120;
// The right edge of lblFileName, so lblFileInfo ends exactly where the name ends.
constexpr int kFileNameRight = 600 + 6855;
constexpr int kFileInfoLeft = 2400;
// How many final lines of the failing step's output FailureDetails quotes.
constexpr size_t kFailureLines = 6;

// The leading arguments of every command, naming the target chip for dfu-programmer.
const QStringList kTarget{QStringLiteral("atmega32u4")};

struct ButtonPlace {
    const char* name;
    const char* caption;
    int left, width;
};
constexpr int kButtonTop = 1680;
constexpr int kButtonHeight = 375;
// Lefts and widths in twips. The order fixes each button's index in BuildControls: 0 is Connect
// and 4 is Close.
constexpr ButtonPlace kButtonPlaces[] = {
    {"cmdConnect", "Connect", 120, 1095}, {"cmdFileOpen", "File Open", 1320, 1095},
    {"cmdUpload", "Upload", 2520, 1095},  {"cmdStart", "Starting the keyboard", 4080, 1695},
    {"cmdCancel", "&Close", 6240, 1335},
};
// Tops of the three step labels. The second sits at 480, above lblFileName at 840.
constexpr int kStepTops[3] = {120, 480, 1200};

// A bold 9.75-point face for the step labels, with a sans-serif hint for the fallback.
QFont StepFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

// The windows' default font, for the buttons and the file name. Where "MS Sans Serif" is not
// installed the fallback is a wider face; its narrower cut keeps "Starting the keyboard"
// inside its button.
QFont DefaultFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// Changes only WindowText, the role a QLabel draws its text with.
void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// Trailing dots are removed, so "3-1. erase flash..." reads "3-1. erase flash" inside a sentence.
QString Caption(const QString& caption) {
    QString c = caption;
    while (c.endsWith(QLatin1Char('.'))) c.chop(1);
    return c;
}

}  // namespace

UploadWindow::UploadWindow(DocumentEditor& document, DiscardQuestion& discard,
                           DialogService& dialogs, FileChooser& chooser, UploadOptions options,
                           QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_discard(discard),
      m_dialogs(dialogs),
      m_chooser(chooser),
      m_options(std::move(options)) {
    // Hooks missing from options fall back to the real process runner, the PATH variable and the
    // device probe, so a caller may supply any subset of them.
    if (!m_options.makeRunner) m_options.makeRunner = [] { return MakeProcessRunner(); };
    if (!m_options.searchPath)
        m_options.searchPath = [] { return qEnvironmentVariable("PATH").toStdString(); };
    if (!m_options.probeDevice) m_options.probeDevice = [] { return ProbeDfuDevice(); };
    // The runner must exist before the sequence, which keeps a reference to it for its whole life.
    m_runner = m_options.makeRunner();
    m_sequence = new ToolSequence(*m_runner, this);
    connect(m_sequence, &ToolSequence::stepStarted, this,
            [this](int, const QString& caption, const QString& commandLine) {
                AppendLog(QStringLiteral("\n%1\n> %2\n").arg(caption, commandLine));
            });
    connect(m_sequence, &ToolSequence::outputText, this, &UploadWindow::AppendLog);
    connect(m_sequence, &ToolSequence::finished, this, &UploadWindow::OnToolFinished);
    BuildControls();
    ApplyButtons();
}

UploadWindow::~UploadWindow() {
    // The sequence listens to the runner; it goes first, then the runner stops its program.
    delete m_sequence;
    m_sequence = nullptr;
}

void UploadWindow::BuildControls() {
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(upload::Text(upload::kWindowCaption));
    // Fixed single border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The height is 2295 + 1800 + 120 twips: the log pane's bottom plus one margin.
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kLogTop + kLogHeight + kLogMargin));
    setModal(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, kApplicationWorkspace);
    setPalette(back);
    setAutoFillBackground(true);

    static const char* const stepNames[3] = {"lblStep_0", "lblStep_1", "lblStep_2"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(upload::Text(upload::kStepCaptions[i]), this);
        label->setObjectName(QString::fromLatin1(stepNames[i]));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(TwipsRect(240, kStepTops[i], 7215, 375));
        label->setFont(StepFont());
        label->setAccessibleName(upload::Text(upload::kStepCaptions[i]));
        m_lblStep[static_cast<size_t>(i)] = label;
        // Each label starts in the not-done colour, and m_stepDone starts false.
        SetStep(i, false);
    }

    m_lblFileName = new QLabel(this);
    m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
    m_lblFileName->setTextFormat(Qt::PlainText);
    m_lblFileName->setGeometry(TwipsRect(600, 840, 6855, 375));
    m_lblFileName->setFont(DefaultFont());
    SetTextColour(m_lblFileName, kFileNameText);
    m_lblFileName->setAccessibleName(tr("File name"));

    // Size and firmware of the file, at the right end of the file's step, over its name.
    m_lblFileInfo = new QLabel(this);
    // Spans from 2400 twips to the name's right edge at 7455, on the file step's row (top 480), so
    // it sits above the name.
    m_lblFileInfo->setGeometry(TwipsRect(kFileInfoLeft, 480, kFileNameRight - kFileInfoLeft, 375));
    m_lblFileInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblFileInfo->setObjectName(QStringLiteral("lblFileInfo"));
    m_lblFileInfo->setTextFormat(Qt::PlainText);
    m_lblFileInfo->setFont(DefaultFont());
    SetTextColour(m_lblFileInfo, kFileNameText);
    m_lblFileInfo->setAccessibleName(tr("File size and firmware"));

    std::array<QPushButton*, 5> buttons{};
    const QFont buttonFont = DefaultFont();
    for (size_t i = 0; i < std::size(kButtonPlaces); ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        auto* b = new QPushButton(QString::fromUtf8(place.caption), this);
        b->setObjectName(QString::fromLatin1(place.name));
        b->setFont(buttonFont);
        b->setGeometry(TwipsRect(place.left, kButtonTop, place.width, kButtonHeight));
        // The accessible name drops the access-key ampersand, so "&Close" is read as "Close".
        b->setAccessibleName(QString::fromUtf8(place.caption).remove(QLatin1Char('&')));
        // A button does not become the default when it takes focus, so Enter does not press it.
        b->setAutoDefault(false);
        buttons[i] = b;
    }
    m_cmdConnect = buttons[0];
    m_cmdFileOpen = buttons[1];
    m_cmdUpload = buttons[2];
    m_cmdStart = buttons[3];
    m_cmdCancel = buttons[4];
    // Graphical style: the button shows its own back colour.
    QPalette shadow = m_cmdStart->palette();
    shadow.setColor(QPalette::Button, kButtonShadow);
    m_cmdStart->setPalette(shadow);
    m_cmdStart->setAutoFillBackground(true);

    connect(m_cmdConnect, &QPushButton::clicked, this, &UploadWindow::ConnectCheck);
    connect(m_cmdFileOpen, &QPushButton::clicked, this, &UploadWindow::OnFileOpen);
    connect(m_cmdUpload, &QPushButton::clicked, this, &UploadWindow::OnUpload);
    connect(m_cmdStart, &QPushButton::clicked, this, &UploadWindow::OnStart);
    connect(m_cmdCancel, &QPushButton::clicked, this, &UploadWindow::OnCancel);

    // The tool's output as it arrives; this replaces the command window.
    m_txtLog = new QPlainTextEdit(this);
    m_txtLog->setObjectName(QStringLiteral("txtLog"));
    m_txtLog->setAccessibleName(tr("dfu-programmer output"));
    m_txtLog->setReadOnly(true);
    m_txtLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The log pane's width is the window width less one margin on each side.
    m_txtLog->setGeometry(TwipsRect(kLogMargin, kLogTop, kWidthTwips - 2 * kLogMargin, kLogHeight));
}

void UploadWindow::Run() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Centred on the parent's screen, or on the primary screen when there is no parent; left where
    // it is if neither exists.
    if (screen) move(screen->availableGeometry().center() - rect().center());
    // The check runs as the window opens; its messages stand over the open window.
    QTimer::singleShot(0, this, &UploadWindow::ConnectCheck);
    // Blocks until done() is called, which only OnCancel does once no job is running.
    exec();
}

void UploadWindow::SetButtons(const Buttons& buttons) {
    m_buttons = buttons;
    ApplyButtons();
}

bool UploadWindow::IsBusy() const {
    return m_job != Job::None;
}

// cmdCancel is not touched here, so it stays usable while a job runs and can stop it.
void UploadWindow::ApplyButtons() {
    const bool idle = !IsBusy();
    m_cmdConnect->setEnabled(idle && m_buttons.connect);
    m_cmdFileOpen->setEnabled(idle && m_buttons.fileOpen);
    m_cmdUpload->setEnabled(idle && m_buttons.upload);
    m_cmdStart->setEnabled(idle && m_buttons.start);
}

void UploadWindow::SetStep(int step, bool done) {
    // at() rejects any step outside 0..2.
    m_stepDone.at(static_cast<size_t>(step)) = done;
    SetTextColour(m_lblStep.at(static_cast<size_t>(step)), done ? kStepDone : kInactiveBorder);
}

void UploadWindow::ShowFileName(const QString& name) {
    m_fileName = name;
    m_lblFileName->setText(name);
    m_lblFileName->setAccessibleName(name.isEmpty() ? tr("File name") : name);
    UpdateFileInfo();
}

void UploadWindow::UpdateFileInfo() {
    QString info;
    m_fileProblem.clear();
    if (!m_fileName.isEmpty()) m_fileProblem = FlashProblem(m_fileName);
    if (!m_fileName.isEmpty() && FileInProgramFolder(m_fileName)) {
        const auto path = PathInFolder(m_document.state().programFolder, m_fileName.toStdString());
        const FlashFileCheck check = CheckFlashFile(path);
        QString what = tr("not a firmware that can be flashed");
        if (check.ok())
            what = FileHasStandInCode(path) ? tr("대체 코드: 플래시할 수 없습니다")
                                            : QString::fromStdString(RecognisedFirmwareText(
                                                  path, m_document.state().flags));
        info = tr("%1 (%2 bytes)").arg(what).arg(check.fileSize);
    }
    m_lblFileInfo->setText(
        m_lblFileInfo->fontMetrics().elidedText(info, Qt::ElideMiddle, m_lblFileInfo->width()));
    m_lblFileInfo->setToolTip(
        m_fileProblem.isEmpty() ? info : info + QStringLiteral("\n\n") + m_fileProblem);
    m_lblFileInfo->setAccessibleName(info.isEmpty() ? tr("File size and firmware") : info);
}

QString UploadWindow::FlashProblem(const QString& name) const {
    const std::string bare = name.toStdString();
    if (const std::string problem = ToolArgumentProblem(bare); !problem.empty())
        return QString::fromStdString(problem);
    if (!FileInProgramFolder(name)) return upload::Text(upload::kFileMissing.text);
    const auto path = PathInFolder(m_document.state().programFolder, bare);
    if (const FlashFileCheck check = CheckFlashFile(path); !check.ok())
        return QString::fromStdString(DescribeFlashFileProblem(check));
    // A valid HEX file is flashed only when it holds a firmware the editor recognises.
    if (const std::string problem = FirmwareProblem(path, m_document.state().flags);
        !problem.empty())
        return QString::fromStdString(problem);
    if (FileHasStandInCode(path))
        return tr(
            "이 파일은 프로그램에 들어 있는 대체 템플릿으로 만들어졌습니다. 프로그램 코드가 "
            "실제 펌웨어가 아니어서, 플래시하면 키보드가 입력을 멈춥니다.\r\n\r\n제조사의 "
            "펌웨어 파일을 프로그램 폴더의 templates 폴더에 넣고 파일을 다시 만들거나, "
            "제조사의 파일을 열어 편집하세요.");
    return {};
}

// Step 2 lights and Upload is enabled only when FlashProblem found nothing; otherwise the name
// still shows, and the reason is given in a message.
void UploadWindow::TakeFile(const QString& name) {
    ShowFileName(name);
    const bool flashable = m_fileProblem.isEmpty();
    SetStep(1, flashable);
    m_buttons.upload = flashable;
    ApplyButtons();
    if (!flashable)
        Show(tr("%1 cannot be flashed.\r\n\r\n%2").arg(name, m_fileProblem),
             upload::Text(upload::kUploadTitle), DialogIcon::Exclamation);
}

void UploadWindow::Show(const QString& text, const QString& title, DialogIcon icon) {
    m_dialogs.Inform(text, title, icon);
}

// The message's own text is translated and then followed by more, which is left as given.
void UploadWindow::Show(const upload::Message& message, const QString& more) {
    Show(upload::Text(message.text) + more, upload::Text(message.title), message.icon);
}

void UploadWindow::ShowToolMissing() {
    Show(upload::kToolMissing,
         QStringLiteral("\r\n\r\n") +
             tr("dfu-programmer를 설치하거나 프로그램 폴더에 두세요. Debian과 Ubuntu에서는: "
                "sudo apt install dfu-programmer\r\n(README의 \"Firmware upload\" 절을 보세요.)"));
}

void UploadWindow::AppendLog(const QString& text) {
    QString piece = text;
    // Captions start on a line of their own, without an empty line before the first.
    if (piece.startsWith(QLatin1Char('\n')) && m_logAtLineStart) piece.remove(0, 1);
    if (piece.isEmpty()) return;
    m_txtLog->moveCursor(QTextCursor::End);
    m_txtLog->insertPlainText(piece);
    m_logAtLineStart = piece.endsWith(QLatin1Char('\n'));
    // Scrolls to the end so the newest output stays in view.
    m_txtLog->verticalScrollBar()->setValue(m_txtLog->verticalScrollBar()->maximum());
}

// Looks in the program folder and then the search path. Nullopt when the tool is not found, which
// every caller reports as the tool missing.
std::optional<QString> UploadWindow::FindTool() {
    const auto tool = FindDfuProgrammer(m_document.state().programFolder, m_options.searchPath());
    if (!tool) return std::nullopt;
    return QString::fromStdString(Utf8Of(*tool));
}

QString UploadWindow::ProgramFolder() const {
    return QString::fromStdString(Utf8Of(m_document.state().programFolder));
}

QString UploadWindow::LogPath() const {
    return QString::fromStdString(Utf8Of(m_document.state().programFolder / kLogFileName));
}

// True only for a name that passes CheckFileName and names a regular file in the program folder; a
// file-system error counts as false.
bool UploadWindow::FileInProgramFolder(const QString& name) const {
    const std::string bare = name.toStdString();
    if (!CheckFileName(bare).ok()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathInFolder(m_document.state().programFolder, bare),
                                            ec);
}

// Returns text to add to a failure message, or empty. Nothing is added when DfuAccessHint is
// empty. Otherwise the hint is added when the output reports a permission problem or the probe
// reports access denied; on Windows it is also added when the probe reports Unknown. Whenever the
// hint is returned, it is also written to the log pane.
QString UploadWindow::AccessAdvice(const QByteArray& output) {
    const QString hint = DfuAccessHint();
    if (hint.isEmpty()) return {};
    const DfuDeviceAccess access = m_options.probeDevice();
#if defined(_WIN32)
    // Windows cannot say whether the device may be opened (that depends on its driver): the
    // driver hint comes with every failure.
    const bool unclear = access == DfuDeviceAccess::Unknown;
#else
    const bool unclear = false;
#endif
    if (ReportsPermissionProblem(output.toStdString()) || access == DfuDeviceAccess::Denied ||
        unclear) {
        AppendLog(QStringLiteral("\n") + hint + QStringLiteral("\n"));
        return QStringLiteral("\r\n\r\n") + hint;
    }
    return {};
}

bool UploadWindow::RefuseSeveralDevices() {
    // Probes the devices each time it is called. With several keyboards in DFU state it turns off
    // step 1 and the later buttons, explains why, and returns true so the caller stops.
    if (m_options.probeDevice() != DfuDeviceAccess::Several) return false;
    SetStep(0, false);
    m_buttons.fileOpen = false;
    m_buttons.upload = false;
    m_buttons.start = false;
    ApplyButtons();
    Show(tr("DFU 부트로더 상태의 키보드가 두 대 이상 연결되어 있습니다. 펌웨어를 올릴 키보드 "
            "하나만 남기고 나머지를 분리한 뒤 Connect를 누르세요."),
         upload::Text(upload::kNoDevice.title), DialogIcon::Exclamation);
    return true;
}

// Returns false without starting anything when the tool is not found. m_job is set before
// ApplyButtons so that the step buttons turn off for the run.
bool UploadWindow::RunTool(Job job, QList<ToolStep> steps, ToolSequence::LogMode mode,
                           int timeoutMs) {
    const std::optional<QString> tool = FindTool();
    if (!tool) return false;
    m_job = job;
    // A copy is kept so FinishUpload can name the failing step by its caption.
    m_steps = steps;
    ApplyButtons();
    m_sequence->Run(*tool, ProgramFolder(), std::move(steps), LogPath(), mode, timeoutMs);
    return true;
}

void UploadWindow::ConnectCheck() {
    if (IsBusy()) return;
    // Start stays off until a fresh check finds the bootloader again.
    m_buttons.start = false;
    ApplyButtons();
    const QList<ToolStep> steps{
        {upload::Text(upload::kCheckCaption), kTarget + QStringList{"get", "bootloader-version"}}};
    // Without the tool, Connect is turned off and the message says how to install it.
    if (!RunTool(Job::Check, steps, ToolSequence::LogMode::Replace, m_options.checkTimeoutMs)) {
        m_buttons.connect = false;
        ApplyButtons();
        ShowToolMissing();
    }
}

void UploadWindow::OnFileOpen() {
    if (IsBusy()) return;
    // The discard question comes before the chooser; declining leaves the window as it was.
    if (!ConfirmDiscardKeepingEdits(m_document, m_discard, tr("파일 열기"))) return;
    const QString name = m_chooser.Choose(ChooserMode::Open);
    // A cancelled chooser returns an empty name: the file is cleared, step 2 goes out and Upload
    // is disabled.
    if (name.isEmpty()) {
        SetStep(1, false);
        ShowFileName(QString());
        m_buttons.upload = false;
        ApplyButtons();
        return;
    }
    // A name outside the program folder is refused and not remembered.
    if (!FileInProgramFolder(name)) {
        SetStep(1, false);
        m_buttons.upload = false;
        ApplyButtons();
        Show(upload::kFileMissing);
        return;
    }
    // Remembered so that a later passing check offers it again in preference to the document's
    // file.
    m_chosenFile = name;
    TakeFile(name);
}

void UploadWindow::OnUpload() {
    if (IsBusy() || m_fileName.isEmpty()) return;
    const std::string name = m_fileName.toStdString();
    if (const std::string problem = ToolArgumentProblem(name); !problem.empty())
        return Show(QString::fromStdString(problem), upload::Text(upload::kUploadTitle),
                    DialogIcon::Exclamation);
    if (!FileInProgramFolder(m_fileName)) return Show(upload::kFileMissing);
    // The file may have changed since it was chosen: it is checked again.
    UpdateFileInfo();
    if (!m_fileProblem.isEmpty()) {
        SetStep(1, false);
        m_buttons.upload = false;
        ApplyButtons();
        return Show(tr("%1 cannot be flashed.\r\n\r\n%2").arg(m_fileName, m_fileProblem),
                    upload::Text(upload::kUploadTitle), DialogIcon::Exclamation);
    }
    // The device count is checked again here, not only at the connection check.
    if (RefuseSeveralDevices()) return;
    const QList<ToolStep> steps{
        {upload::Text(upload::kEraseCaption), kTarget + QStringList{"erase"}},
        {upload::Text(upload::kFlashCaption), kTarget + QStringList{"flash", m_fileName}},
        {upload::Text(upload::kResetCaption), kTarget + QStringList{"reset"}},
    };
    // The exact file goes to flashed/ first; without that copy nothing is flashed.
    if (!m_history) m_history.emplace(m_options.clock);
    // When the copy fails, Begin has already shown why, and nothing is flashed.
    if (!m_history->Begin(m_document.state().programFolder, name, m_dialogs)) return;
    // Marks where this upload's text begins in the pane, so only that text goes into the record.
    m_uploadLogStart = static_cast<int>(m_txtLog->toPlainText().size());
    if (!RunTool(Job::Upload, steps, ToolSequence::LogMode::Append, 0)) {
        // The record just begun is closed as failed, with the missing-tool headline as its log.
        m_history->End(false, upload::Text(upload::kToolMissing.text));
        ShowToolMissing();
    }
}

void UploadWindow::OnStart() {
    if (IsBusy()) return;
    const QList<ToolStep> steps{
        {upload::Text(upload::kStartCaption), kTarget + QStringList{"start"}}};
    if (!RunTool(Job::Start, steps, ToolSequence::LogMode::Append, 0)) ShowToolMissing();
}

void UploadWindow::OnCancel() {
    // While busy, Close asks before stopping and the dialog stays open. A confirmed stop ends the
    // run Cancelled, and OnToolFinished reports it.
    if (IsBusy()) {
        const bool stop = m_dialogs.AskYesNo(
            tr("dfu-programmer is still running. Stop it?\r\n\r\nA firmware upload "
               "stopped halfway leaves the keyboard without a working firmware "
               "until an upload completes."),
            upload::Text(upload::kUploadTitle));
        if (stop) m_sequence->Cancel();
        return;
    }
    done(QDialog::Accepted);
}

// Esc goes through the same path as Close.
void UploadWindow::reject() {
    OnCancel();
}

// The title-bar close is refused while a job runs and turns into the stop question.
void UploadWindow::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        OnCancel();
        return;
    }
    QDialog::closeEvent(event);
}

void UploadWindow::OnToolFinished(const ToolRunResult& result) {
    // The job is cleared before the Finish methods run, so their ApplyButtons calls enable buttons
    // again.
    const Job job = m_job;
    m_job = Job::None;
    if (!result.logWritten)
        AppendLog(QStringLiteral("\n(%1 could not be written in the program's folder.)\n")
                      .arg(QString::fromLatin1(kLogFileName)));
    if (result.kind == ToolRunResult::Kind::Cancelled) AppendLog(QStringLiteral("\nStopped.\n"));
    switch (job) {
        case Job::Check:
            FinishCheck(result);
            break;
        case Job::Upload:
            FinishUpload(result);
            break;
        case Job::Start:
            FinishStart(result);
            break;
        case Job::None:
            break;
    }
    emit commandFinished();
}

// Builds the reason from how the process ended, followed by up to six last lines of the failing
// step's output, each indented four spaces. "(no output)" is shown when the step wrote nothing.
QString UploadWindow::FailureDetails(const ToolRunResult& result) {
    QString reason;
    switch (result.exit.kind) {
        case ProcessExit::Kind::Exited:
            reason = tr("dfu-programmer ended with exit code %1").arg(result.exit.exitCode);
            break;
        case ProcessExit::Kind::Crashed:
            reason = tr("dfu-programmer crashed (%1)").arg(result.exit.error);
            break;
        case ProcessExit::Kind::FailedToStart:
            reason = tr("dfu-programmer could not be started (%1)").arg(result.exit.error);
            break;
        case ProcessExit::Kind::Killed:
            reason = tr("dfu-programmer was stopped");
            break;
    }
    QStringList lines;
    for (const std::string& line : LastLines(result.stepOutput.toStdString(), kFailureLines))
        lines << QStringLiteral("    ") + QString::fromLocal8Bit(line.c_str());
    if (lines.isEmpty()) lines << tr("    (no output)");
    return tr("%1.\r\n\r\nLast lines of dfu-programmer:\r\n%2")
        .arg(reason, lines.join(QStringLiteral("\r\n")));
}

void UploadWindow::FinishCheck(const ToolRunResult& result) {
    using Kind = ToolRunResult::Kind;
    // A stopped check changes nothing except allowing another Connect.
    if (result.kind == Kind::Cancelled) {
        m_buttons.connect = true;
        ApplyButtons();
        return;
    }
    // The tool was found but could not run: Connect goes off, and the process error follows the
    // headline.
    if (result.kind == Kind::FailedToStart) {
        m_buttons.connect = false;
        ApplyButtons();
        // The headline, then why the tool that was found could not be run.
        Show(upload::kToolMissing, QStringLiteral("\r\n\r\n") + result.exit.error);
        return;
    }
    if (result.kind == Kind::TimedOut) {
        m_buttons.connect = true;
        ApplyButtons();
        // Example: a checkTimeoutMs of 5000 makes the message say 5 seconds.
        Show(tr("dfu-programmer gave no answer to the connection check within %1 "
                "seconds and was stopped.\r\n\r\nCheck the keyboard's USB "
                "connection, start its bootloader again and press Connect.")
                 .arg(m_options.checkTimeoutMs / 1000.0),
             upload::Text(upload::kCheckDriver.title), DialogIcon::Exclamation);
        return;
    }
    // The tool ran and ended: its first line decides, whatever its exit code.
    switch (ClassifyConnectLog(result.output.toStdString())) {
        case ConnectAnswer::BootloaderFound: {
            // Even when the bootloader answers, several devices leave step 1 unlit.
            if (RefuseSeveralDevices()) return;
            SetStep(0, true);
            m_buttons.fileOpen = true;
            m_buttons.start = true;
            // Steps 2 and 3 start over each time the check passes.
            SetStep(1, false);
            SetStep(2, false);
            // The file chosen in this window, else the document's.
            const QString current =
                !m_chosenFile.isEmpty()
                    ? m_chosenFile
                    : QString::fromStdString(m_document.state().currentFileName());
            if (current.isEmpty()) {
                ApplyButtons();
                return;
            }
            // A file that still exists is checked again and taken. Otherwise the name is cleared,
            // Upload goes off and the user is told.
            if (FileInProgramFolder(current)) {
                TakeFile(current);
                return;
            }
            ShowFileName(QString());
            SetStep(1, false);
            m_buttons.upload = false;
            ApplyButtons();
            Show(upload::kFileMissing);
            return;
        }
        // Connect keeps its state, so the check can be repeated after the keyboard is plugged in.
        case ConnectAnswer::NoDevice:
            SetStep(0, false);
            m_buttons.fileOpen = false;
            ApplyButtons();
            Show(upload::kNoDevice, AccessAdvice(result.output));
            return;
        // An unexpected first line also unlights step 1. Both this case and an empty log then
        // enable Connect and point to the driver.
        case ConnectAnswer::OtherLine:
            SetStep(0, false);
            m_buttons.fileOpen = false;
            [[fallthrough]];
        case ConnectAnswer::EmptyLog:
            m_buttons.connect = true;
            ApplyButtons();
            Show(upload::kCheckDriver, AccessAdvice(result.output));
            return;
    }
}

void UploadWindow::FinishUpload(const ToolRunResult& result) {
    // The record in flashed/: marked as flashed only when every step succeeded.
    const bool succeeded = result.kind == ToolRunResult::Kind::Succeeded;
    if (succeeded)
        AppendLog(QStringLiteral("\n") + upload::Text(upload::kUploadDoneLine) +
                  QStringLiteral("\n"));
    if (m_history) {
        // Only the text appended since this upload began, plus the failure details when it failed.
        QString log = m_txtLog->toPlainText().mid(m_uploadLogStart);
        if (!succeeded) log += QStringLiteral("\n") + FailureDetails(result) + QStringLiteral("\n");
        // A record that could not be finished is noted in the pane, not in a message box.
        if (const QString problem = m_history->End(succeeded, log); !problem.isEmpty())
            AppendLog(QStringLiteral("\n") + problem + QStringLiteral("\n"));
    }
    // After success, File Open, Upload and Start go off, and Connect keeps its state.
    if (succeeded) {
        SetStep(2, true);
        m_buttons.fileOpen = false;
        m_buttons.upload = false;
        m_buttons.start = false;
        ApplyButtons();
        Show(upload::kUploadDone);
        return;
    }
    SetStep(2, false);
    ApplyButtons();
    // Example: a stop during the second step names "3-2. firmware write", with the dots dropped.
    // std::max keeps the index at 0 or above.
    if (result.kind == ToolRunResult::Kind::Cancelled) {
        Show(tr("The firmware upload was stopped during %1. The keyboard may have no "
                "working firmware until an upload completes.")
                 .arg(Caption(m_steps.at(std::max(0, result.step)).caption)),
             upload::Text(upload::kUploadTitle), DialogIcon::Exclamation);
        return;
    }
    // Erase and flash are the first two steps: after a failure in either the keyboard may have
    // no firmware; after the erase succeeded it has none.
    QString noFirmware;
    // Step 0 is the erase and step 1 the flash. A failure at reset (step 2) adds no warning about
    // missing firmware.
    if (result.step <= 1)
        noFirmware = QStringLiteral("\r\n\r\n") +
                     (result.step == 0
                          ? tr("펌웨어를 지우다가 멈추어 키보드의 펌웨어가 지워졌을 수 있습니다: "
                               "그러면 새 펌웨어를 올릴 때까지 키보드가 동작하지 않습니다.")
                          : tr("키보드의 펌웨어가 지워져 새 펌웨어를 올릴 때까지 키보드가 동작하지 "
                               "않습니다.")) +
                     QLatin1Char(' ') +
                     tr("키보드를 USB에 연결하고 부트로더를 다시 시작한 뒤(리셋 버튼) Connect를 "
                        "누르고 Upload로 파일을 다시 올리세요.");
    Show(tr("The firmware upload failed at %1: %2")
                 .arg(Caption(m_steps.at(std::max(0, result.step)).caption),
                      FailureDetails(result)) +
             noFirmware + AccessAdvice(result.output),
         upload::Text(upload::kUploadTitle), DialogIcon::Exclamation);
}

// A successful start turns File Open and Upload off, and Start keeps its state.
void UploadWindow::FinishStart(const ToolRunResult& result) {
    if (result.kind == ToolRunResult::Kind::Succeeded) {
        m_buttons.fileOpen = false;
        m_buttons.upload = false;
        ApplyButtons();
        return;
    }
    ApplyButtons();
    // A stopped start shows no message; the pane already says it was stopped.
    if (result.kind == ToolRunResult::Kind::Cancelled) return;
    Show(
        tr("Starting the keyboard failed: ") + FailureDetails(result) + AccessAdvice(result.output),
        upload::Text(upload::kStartTitle), DialogIcon::Exclamation);
}

}  // namespace keyloom
