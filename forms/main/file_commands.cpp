#include "forms/main/file_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include "core/catalogue/catalogue.h"
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"
#include "core/files/open_decision.h"
#include "core/files/path_text.h"
#include "core/image/version_stamp.h"
#include "forms/main/history/backup_step.h"
#include "forms/main/implausible_text.h"
#include "forms/main/main_window.h"
#include "forms/shared/step_names.h"

namespace keyloom {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::FileCommands)
};

QString OpenTitle() {
    return Texts::tr("파일 열기");
}
QString FileOpenTitle() {
    return Texts::tr("File Open");
}
QString SaveTitle() {
    return Texts::tr("Save");
}
QString DataLoadTitle() {
    return Texts::tr("Data Load");
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The headline of a failed file operation; the core's one-line detail follows it.
QString Headline(FileResult::Code code) {
    switch (code) {
        case FileResult::Code::BadName:
            return Texts::tr(
                "파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.");
        case FileResult::Code::CannotRead:
            return Texts::tr("파일을 읽을 수 없습니다.");
        case FileResult::Code::Empty:
            return Texts::tr("빈 파일입니다.");
        case FileResult::Code::TooLarge:
            return Texts::tr("파일이 너무 큽니다. 펌웨어 파일은 2048줄을 넘지 않습니다.");
        case FileResult::Code::BadRecord:
            return Texts::tr("Intel HEX 형식이 아닌 줄이 있습니다.");
        case FileResult::Code::BadLayout:
            return Texts::tr("형식이 맞지 않습니다.");
        case FileResult::Code::NotYrkCustom:
            return Texts::tr("Yrk Custom 펌웨어 파일이 아닙니다.");
        case FileResult::Code::CannotWrite:
            return Texts::tr("파일을 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.");
        case FileResult::Code::KeymapRefused:
            return Texts::tr(
                "키맵을 펌웨어 이미지에 쓰지 못해 저장하지 않았습니다. 이미지에 키맵 영역의 줄이 "
                "없습니다.");
        case FileResult::Code::Implausible:
            return Texts::tr("이 프로그램이 편집하는 펌웨어 파일이 아닙니다.");
        case FileResult::Code::Ok:
            break;
    }
    return {};
}

// Tells which static macros an older file held beyond the data area; they were left empty.
void ReportDroppedMacros(DialogService& dialogs, const UserDataLoad& load, const QString& title) {
    if (load.macrosRead.value.dropped.empty()) return;
    QStringList names;
    for (int n : StaticMacroNumbers(load.macrosRead.value.dropped))
        names << QStringLiteral("SM %1").arg(n);
    dialogs.Inform(
        Texts::tr("매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.\r\n\r\n") +
            names.join(QStringLiteral(", ")),
        title, DialogIcon::Exclamation);
}

// ConfirmDiscardChanges clears KeymapDirty. When the command then ends without replacing the
// key map (chooser cancelled, file refused, File > New declined), the edits are still there and
// must still count as unsaved; a command that did load a file calls Loaded().
class KeymapDirtyKeeper {
  public:
    explicit KeymapDirtyKeeper(EditorState& state) : m_state(state), m_was(state.keymapDirty()) {}
    ~KeymapDirtyKeeper() {
        if (!m_loaded && m_was) m_state.KeymapEditsKept();
    }
    KeymapDirtyKeeper(const KeymapDirtyKeeper&) = delete;
    KeymapDirtyKeeper& operator=(const KeymapDirtyKeeper&) = delete;
    void Loaded() { m_loaded = true; }

  private:
    EditorState& m_state;
    bool m_was;
    bool m_loaded = false;
};

// The window follows whatever the command changed as soon as it ends, on every way out.
class RefreshWhenDone {
  public:
    explicit RefreshWhenDone(CommandHost& host) : m_host(host) {}
    ~RefreshWhenDone() { m_host.RefreshStatus(); }
    RefreshWhenDone(const RefreshWhenDone&) = delete;
    RefreshWhenDone& operator=(const RefreshWhenDone&) = delete;

  private:
    CommandHost& m_host;
};

// A name typed without ".hex" (in any case) gets it: the chooser lists only *.hex files, so a
// file saved under the bare name could never be opened again. Names like
// "Yrk_Custom_v1.6.458_Tessit" carry dots without an extension, so only ".hex" counts as one.
std::string WithHexExtension(const std::string& name) {
    const QString text = Text(name);
    if (text.endsWith(QStringLiteral(".hex"), Qt::CaseInsensitive)) return name;
    return name + ".hex";
}

// The question names what the program went by: the file's stamp, or its name when the file
// carries no stamp.
QString OlderFileQuestion(const OpenDecision& decision, const ProgramVersion& program) {
    const QString programVersion =
        QStringLiteral("%1.%2.%3").arg(program.major).arg(program.minor).arg(program.revision);
    const QString why =
        decision.fromStamp
            ? Texts::tr("파일에 기록된 버전: %1, 이 프로그램: %2")
                  .arg(Text(decision.fileVersion), programVersion)
            : Texts::tr("파일에 버전 기록이 없고, 파일 이름의 버전: %1, 이 프로그램: %2")
                  .arg(Text(decision.fileVersion), programVersion);
    return Texts::tr(
               "이전 버전에서 작성된 펌웨어 파일입니다.\r\n(%1)\r\n\r\n사용자 데이터만 "
               "불러오시겠습니까?")
        .arg(why);
}

}  // namespace

FileCommands::FileCommands(CommandHost& host, FileChooser& chooser, SaveClock clock)
    : m_host(host), m_chooser(chooser), m_clock(std::move(clock)) {}

void FileCommands::ShowFileError(const FileResult& result, const QString& title,
                                 const Plausibility* plausibility) {
    const QString detail = result.status == FileResult::Code::Implausible && plausibility
                               ? ImplausibleText(*plausibility)
                               : Text(result.message);
    m_host.dialogs().Inform(Headline(result.status) + QStringLiteral("\r\n\r\n") + detail, title,
                            DialogIcon::Exclamation);
}

void FileCommands::ShowVersionInCaption() {
    const EditorState& s = m_host.state();
    m_host.SetCaption(Text(s.BaseWindowTitle()) + QStringLiteral(" @") +
                      Text(s.firmwareVersionText()));
}

void FileCommands::Open() {
    const RefreshWhenDone refresh(m_host);
    KeymapDirtyKeeper keeper(m_host.state());
    if (!m_host.ConfirmDiscardChanges(OpenTitle())) return;
    const std::string name = m_chooser.Choose(ChooserMode::Open).toStdString();
    if (name.empty()) return;
    if (!OpenChosen(name)) return;
    keeper.Loaded();
    m_host.ClearDocumentHistory();  // a new document: nothing before it can be undone
    if (m_fileUsed) m_fileUsed(name);
}

void FileCommands::OpenNamed(const QString& name) {
    const RefreshWhenDone refresh(m_host);
    KeymapDirtyKeeper keeper(m_host.state());
    if (!m_host.ConfirmDiscardChanges(OpenTitle())) return;
    if (!OpenChosen(name.toStdString())) return;
    keeper.Loaded();
    m_host.ClearDocumentHistory();
    if (m_fileUsed) m_fileUsed(name.toStdString());
}

bool FileCommands::OpenChosen(const std::string& name) {
    EditorState& s = m_host.state();
    const auto refuse = [this](const FileResult& r) {
        ShowFileError(r, FileOpenTitle());
        return false;
    };
    if (FileResult r = CheckFileName(name); !r.ok()) return refuse(r);

    const auto path = PathInFolder(s.programFolder, name);
    // A folder, a missing file or one far too large is refused before its lines are searched.
    if (FileResult r = CheckFirmwareFileSize(path); !r.ok()) return refuse(r);
    const OpenDecision decision =
        DecideOpen(ReadFileId(path), ReadFileVersion(path), name, s.flags, s.version);
    if (decision.kind == OpenDecision::Kind::AskUserData) {
        // The file is checked before the question: a file whose user data cannot be taken is
        // refused without asking about it.
        UserData data;
        Plausibility plausibility;
        if (FileResult r = ReadUserData(path, data, &plausibility); !r.ok()) {
            ShowFileError(r, FileOpenTitle(), &plausibility);
            return false;
        }
        if (m_host.dialogs().AskYesNo(OlderFileQuestion(decision, s.version), FileOpenTitle()))
            return OpenUserDataOnly(decision.firmwareId, data);
    }

    // Whole-file load: the file is checked before anything changes.
    const OpenResult opened = OpenWholeFile(s, name);
    if (!opened.ok()) {
        ShowFileError(FileResult::From(opened), FileOpenTitle(), &opened.value.plausibility);
        return false;
    }
    m_host.SetFileLocation(Text(name));
    m_host.FinishKeymapRead(opened.value.keymap);
    m_host.views().RefreshSourceView();
    if (s.firmwareType() == firmware::kYrkCustom)
        ShowVersionInCaption();
    else
        m_host.SetCaption(Text(s.BaseWindowTitle()) + QStringLiteral("@Original Firmware"));
    return true;
}

bool FileCommands::OpenUserDataOnly(const std::string& id, const UserData& data) {
    EditorState& s = m_host.state();
    // Declining File > New's own question ends the command: the user data of a Yrk Custom file
    // must not land in whatever image is open now.
    if (!m_host.NewForFirmwareId(id)) return false;
    const UserDataResult loaded = OpenUserDataInto(s, data);
    m_host.FinishKeymapRead(loaded.value.load.keymap);
    m_host.views().RefreshSourceView();
    ShowVersionInCaption();
    ReportDroppedMacros(m_host.dialogs(), loaded.value.load, FileOpenTitle());
    return true;
}

void FileCommands::Save() {
    EditorState& s = m_host.state();
    const RefreshWhenDone refresh(m_host);
    if (!s.keymapLoaded()) {
        m_host.dialogs().Inform(Texts::tr("저장할 내용이 없습니다."), SaveTitle(),
                                DialogIcon::Information);
        return;
    }
    const QString proposed =
        Text(ProposedFileName(s.firmwareType(), s.layoutId(), s.flags, s.version, m_clock()));
    std::string name;
    for (;;) {
        name = m_chooser.Choose(ChooserMode::Save, proposed).toStdString();
        if (name.empty()) return;
        name = WithHexExtension(name);
        if (FileResult r = CheckFileName(name); !r.ok()) {
            ShowFileError(r, SaveTitle());
            continue;  // back to the chooser
        }
        // A dangling symbolic link is a name that exists too: the file would be written where
        // it points.
        if (!NameExists(PathInFolder(s.programFolder, name))) break;
        const DialogAnswer answer = m_host.dialogs().Show(
            Texts::tr("%1(이)가 이미 있습니다.\r\n바꾸시겠습니까?").arg(Text(name)),
            Texts::tr("파일 저장"), DialogIcon::Exclamation, DialogButtons::YesNo,
            DialogAnswer::No);
        if (answer == DialogAnswer::Yes) break;
    }
    // The file about to be replaced is kept in backups/ first; without that copy nothing is saved.
    if (!KeepReplacedFile(s, name, m_clock(), m_host.dialogs())) return;
    if (FileResult r = SaveFirmware(s, name); !r.ok()) return ShowFileError(r, SaveTitle());
    m_host.SetFileLocation(Text(name));
    m_host.MarkDocumentSaved();
    const auto fullPath = PathInFolder(s.programFolder, name);
    m_host.dialogs().Inform(Texts::tr("저장되었습니다.\r\n\r\n") + Text(Utf8Of(fullPath)),
                            SaveTitle(), DialogIcon::Information);
    if (m_fileUsed) m_fileUsed(name);
}

void FileCommands::DataLoad() {
    EditorState& s = m_host.state();
    const RefreshWhenDone refresh(m_host);
    if (FileResult r = CheckDataLoadTarget(s); !r.ok()) return ShowFileError(r, DataLoadTitle());
    // One undo step from before the question (which clears KeymapDirty) to the redrawn result.
    m_host.RecordDocumentChange(StepName(steps::kDataLoad), [this] { LoadUserDataOfChosenFile(); });
}

void FileCommands::LoadUserDataOfChosenFile() {
    EditorState& s = m_host.state();
    KeymapDirtyKeeper keeper(s);
    if (!m_host.ConfirmDiscardChanges(OpenTitle())) return;
    const std::string name = m_chooser.Choose(ChooserMode::Open).toStdString();
    if (name.empty()) return;
    const UserDataResult loaded = keyloom::DataLoad(s, name);
    if (!loaded.ok())
        return ShowFileError(FileResult::From(loaded), DataLoadTitle(), &loaded.value.plausibility);
    keeper.Loaded();
    m_host.SetFileLocation(Text(name));
    m_host.FinishKeymapRead(loaded.value.load.keymap);
    m_host.views().RefreshSourceView();
    ShowVersionInCaption();
    ReportDroppedMacros(m_host.dialogs(), loaded.value.load, DataLoadTitle());
}

namespace {

// Lives as a child of the window and owns the commands and what they use.
class FileCommandsAttachment final : public QObject {
  public:
    FileCommandsAttachment(MainWindow& window, std::unique_ptr<FileChooser> chooser,
                           SaveClock clock)
        : QObject(&window),
          m_host(MakeMainWindowHost(window)),
          m_chooser(chooser ? std::move(chooser)
                            : std::make_unique<FileSelectChooser>(
                                  [&window] { return window.state().programFolder; },
                                  window.dialogs(), &window)),
          m_commands(*m_host, *m_chooser, std::move(clock)) {
        setObjectName(QStringLiteral("fileCommands"));
    }
    FileCommands& commands() { return m_commands; }

  private:
    std::unique_ptr<CommandHost> m_host;
    std::unique_ptr<FileChooser> m_chooser;
    FileCommands m_commands;
};

}  // namespace

FileCommands& AttachFileCommands(MainWindow& window, std::unique_ptr<FileChooser> chooser,
                                 SaveClock clock) {
    auto* attachment = new FileCommandsAttachment(window, std::move(chooser), std::move(clock));
    const auto connectAction = [&](const char* name, void (FileCommands::*command)()) {
        if (QAction* a = window.action(QString::fromUtf8(name)))
            QObject::connect(a, &QAction::triggered, attachment,
                             [attachment, command] { (attachment->commands().*command)(); });
    };
    connectAction("mnuOpen", &FileCommands::Open);
    connectAction("mnuSave", &FileCommands::Save);
    connectAction("mnuLoadKeymap", &FileCommands::DataLoad);
    return attachment->commands();
}

}  // namespace keyloom
