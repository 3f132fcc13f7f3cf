#include "forms/main/exchange/exchange_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QObject>
#include <filesystem>
#include <system_error>

#include "core/exchange/user_data_json.h"
#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "forms/main/exchange/exchange_file_dialog.h"
#include "forms/main/main_window.h"
#include "forms/shared/step_names.h"

namespace keyloom {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::ExchangeCommands)
};

QString ExportTitle() {
    return Texts::tr("Export");
}
QString ImportTitle() {
    return Texts::tr("Import");
}

// An export is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestExport = 16u << 20;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The name an export is offered under: the file the image came from, or the name Save would
// propose, ending in .json.
QString ProposedName(const EditorState& s) {
    std::filesystem::path name = PathFromUtf8(s.currentFileName());
    if (name.empty())
        name = ProposedFileName(s.firmwareType(), s.layoutId(), s.flags, s.version, SaveMoment{});
    return Text(Utf8Of(name.replace_extension(".json").filename()));
}

}  // namespace

ExchangeCommands::ExchangeCommands(CommandHost& host, FileChooser& chooser)
    : m_host(host), m_chooser(chooser) {}

std::string ExchangeCommands::ChooseName(ChooserMode mode, const QString& title) {
    const EditorState& s = m_host.state();
    QString chosen =
        m_chooser.Choose(mode, mode == ChooserMode::Save ? ProposedName(s) : QString());
    if (chosen.isEmpty()) return {};
    if (!chosen.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".json");
    const std::string name = chosen.toStdString();
    if (const FileResult r = CheckFileName(name); !r.ok()) {
        m_host.dialogs().Inform(
            Texts::tr(
                "파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.") +
                QStringLiteral("\r\n\r\n") + Text(r.message),
            title, DialogIcon::Exclamation);
        return {};
    }
    return name;
}

void ExchangeCommands::Export() {
    EditorState& s = m_host.state();
    if (!s.keymapLoaded()) {
        m_host.dialogs().Inform(Texts::tr("저장할 내용이 없습니다."), ExportTitle(),
                                DialogIcon::Information);
        return;
    }
    const std::string name = ChooseName(ChooserMode::Save, ExportTitle());
    if (name.empty()) return;
    const auto path = PathInFolder(s.programFolder, name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        !m_host.dialogs().AskYesNo(
            Texts::tr("%1(이)가 이미 있습니다.\r\n바꾸시겠습니까?").arg(Text(name)), ExportTitle(),
            DialogIcon::Exclamation))
        return;
    // What the document holds now, the key map included even before it is saved.
    if (const FileResult r = SaveTextFile(path, ExportUserDataText(s, s.flags)); !r.ok()) {
        m_host.dialogs().Inform(Texts::tr("파일을 저장하지 못했습니다.\r\n\r\n") + Text(r.message),
                                ExportTitle(), DialogIcon::Exclamation);
        return;
    }
    m_host.dialogs().Inform(Texts::tr("내보냈습니다.\r\n\r\n") + Text(Utf8Of(path)), ExportTitle(),
                            DialogIcon::Information);
}

void ExchangeCommands::Import() {
    EditorState& s = m_host.state();
    if (!s.keymapLoaded()) {
        m_host.dialogs().Inform(Texts::tr("가져온 내용을 받을 펌웨어가 없습니다."), ImportTitle(),
                                DialogIcon::Information);
        return;
    }
    const std::string name = ChooseName(ChooserMode::Open, ImportTitle());
    if (name.empty()) return;
    std::string text;
    if (const FileResult r =
            ReadTextFile(PathInFolder(s.programFolder, name), kLargestExport, text);
        !r.ok()) {
        m_host.dialogs().Inform(Texts::tr("파일을 읽을 수 없습니다.\r\n\r\n") + Text(r.message),
                                ImportTitle(), DialogIcon::Exclamation);
        return;
    }
    ImportResult result;
    m_host.RecordDocumentChange(StepName(steps::kImport, Text(name)), [&] {
        result = ImportUserDataText(s, text, s.flags);
        if (result.value.changed()) m_host.views().RefreshSourceView();
    });
    if (!result.ok()) {
        m_host.dialogs().Inform(
            Texts::tr("가져올 수 없는 파일입니다. 바뀐 것은 없습니다.\r\n\r\n") + Text(name) +
                QStringLiteral(": ") + Text(result.message),
            ImportTitle(), DialogIcon::Exclamation);
        return;
    }
    m_host.RefreshStatus();
    m_host.dialogs().Inform(result.value.changed() ? Texts::tr("가져왔습니다.")
                                                   : Texts::tr("가져왔습니다. 바뀐 것은 없습니다."),
                            ImportTitle(), DialogIcon::Information);
}

namespace {

// Lives as a child of the window and owns the commands and what they use.
class ExchangeAttachment final : public QObject {
  public:
    ExchangeAttachment(MainWindow& window, std::unique_ptr<FileChooser> chooser)
        : QObject(&window),
          m_host(MakeMainWindowHost(window)),
          m_chooser(chooser ? std::move(chooser)
                            : std::make_unique<ExchangeFileChooser>(
                                  [&window] { return window.state().programFolder; },
                                  window.dialogs(), &window)),
          m_commands(*m_host, *m_chooser) {
        setObjectName(QStringLiteral("exchangeCommands"));
    }
    ExchangeCommands& commands() { return m_commands; }

  private:
    std::unique_ptr<CommandHost> m_host;
    std::unique_ptr<FileChooser> m_chooser;
    ExchangeCommands m_commands;
};

}  // namespace

void AttachExchangeCommands(MainWindow& window, std::unique_ptr<FileChooser> chooser) {
    auto* attachment = new ExchangeAttachment(window, std::move(chooser));
    if (QAction* a = window.action(QStringLiteral("mnuExport")))
        QObject::connect(a, &QAction::triggered, attachment,
                         [attachment] { attachment->commands().Export(); });
    if (QAction* a = window.action(QStringLiteral("mnuImport")))
        QObject::connect(a, &QAction::triggered, attachment,
                         [attachment] { attachment->commands().Import(); });
}

}  // namespace keyloom
