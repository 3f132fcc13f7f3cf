#include "forms/main/sheets/sheet_commands.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPageRanges>
#include <QPrinter>
#include <filesystem>

#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/layouts/layer_sets.h"
#include "forms/main/main_window.h"
#include "forms/main/sheets/sheet_painter.h"

namespace keyloom {

namespace {

// Pictures are drawn at this many dots per inch (1440 twips).
constexpr int kPictureDpi = 150;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

std::string DateText(const SaveMoment& m) {
    return QStringLiteral("%1-%2-%3")
        .arg(m.year, 4, 10, QLatin1Char('0'))
        .arg(m.month, 2, 10, QLatin1Char('0'))
        .arg(m.day, 2, 10, QLatin1Char('0'))
        .toStdString();
}

}  // namespace

bool RunQtPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // Pages are layers: the page boxes offer 1 to the last layer.
    dialog.setMinMax(1, printer.toPage());
    return dialog.exec() == QDialog::Accepted;
}

SheetCommands::SheetCommands(CommandHost& host, PictureChooser& chooser,
                             PrintDialogRunner printDialog, SaveClock clock)
    : m_host(host),
      m_chooser(chooser),
      m_printDialog(std::move(printDialog)),
      m_clock(std::move(clock)) {}

QString SheetCommands::Note(FirmwareType firmwareType) {
    const auto names = LayerNamesOf(firmwareType);
    const QString first = names.empty() ? QString() : Text(std::string(names.front()));
    return tr("굵은 테두리와 굵은 이름: 다른 레이어에서 %1과 다른 키").arg(first);
}

std::vector<int> SheetCommands::AllLayers() const {
    std::vector<int> layers;
    for (size_t l = 0; l < LayerNamesOf(m_host.state().firmwareType()).size(); ++l)
        layers.push_back(static_cast<int>(l));
    return layers;
}

int SheetCommands::CurrentLayer() const {
    const int layer = m_host.state().currentLayer;
    return layer >= 0 && layer < static_cast<int>(AllLayers().size()) ? layer : 0;
}

std::vector<LayerSheet> SheetCommands::Sheets(const std::vector<int>& layers,
                                              const QString& title) {
    const EditorState& s = m_host.state();
    const std::string file = s.currentFileName().empty() ? tr("(저장하지 않은 파일)").toStdString()
                                                         : s.currentFileName();
    const std::string date = DateText(m_clock());
    std::vector<LayerSheet> sheets;
    for (int layer : layers)
        if (auto sheet = BuildLayerSheet(s, s.flags, layer, file, date))
            sheets.push_back(std::move(*sheet));
    if (sheets.empty() || sheets.size() != layers.size()) {
        m_host.dialogs().Inform(tr("그릴 키맵이 없습니다. 먼저 펌웨어를 만들거나 여십시오."), title,
                                DialogIcon::Information);
        return {};
    }
    return sheets;
}

bool SheetCommands::PaintPages(QPagedPaintDevice& device, const std::vector<LayerSheet>& sheets,
                               const QString& note) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF page(0, 0, device.width(), device.height());
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        PaintSheet(painter, DrawLayerSheet(sheets[i], note.toStdString()), page);
    }
    return painter.end();
}

void SheetCommands::Print() {
    const QString title = tr("인쇄");
    const std::vector<LayerSheet> sheets = Sheets(AllLayers(), title);
    if (sheets.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(Text(sheets.front().fileName));
    printer.setFromTo(1, static_cast<int>(sheets.size()));
    if (!m_printDialog(printer, m_host.window())) return;
    // A page range chosen in the dialog prints those layers only (page n is layer n-1).
    std::vector<LayerSheet> chosen;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (printer.printRange() != QPrinter::PageRange ||
            printer.pageRanges().contains(static_cast<int>(i) + 1))
            chosen.push_back(sheets[i]);
    if (chosen.empty()) {
        m_host.dialogs().Inform(
            tr("고른 쪽이 하나도 없습니다. 이 키맵은 %1쪽입니다.").arg(sheets.size()), title,
            DialogIcon::Information);
        return;
    }
    if (!PaintPages(printer, chosen, Note(m_host.state().firmwareType())))
        m_host.dialogs().Inform(tr("인쇄하지 못했습니다. 프린터를 확인하십시오."), title,
                                DialogIcon::Exclamation);
}

void SheetCommands::ExportPicture() {
    const QString title = tr("그림으로 내보내기");
    const EditorState& s = m_host.state();
    if (Sheets({CurrentLayer()}, title).empty()) return;
    std::filesystem::path base(s.currentFileName());
    if (base.empty())
        base = ProposedFileName(s.firmwareType(), s.layoutId(), s.flags, s.version, m_clock());
    const std::optional<PictureChoice> choice =
        m_chooser.Choose(Text(base.replace_extension().filename().string()));
    if (!choice) return;
    QString name = choice->name;
    if (!name.endsWith(PictureSuffix(choice->format), Qt::CaseInsensitive))
        name += PictureSuffix(choice->format);
    const std::string bare = name.toStdString();
    if (const FileResult r = CheckFileName(bare); !r.ok()) {
        m_host.dialogs().Inform(
            tr("파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.") +
                QStringLiteral("\r\n\r\n") + Text(r.message),
            title, DialogIcon::Exclamation);
        return;
    }
    if (NameExists(PathInFolder(s.programFolder, bare)) &&
        !m_host.dialogs().AskYesNo(name + tr("(이)가 이미 있습니다.\r\n바꾸시겠습니까?"), title,
                                   DialogIcon::Exclamation))
        return;
    WritePicture(bare, choice->format);
}

bool SheetCommands::WritePicture(const std::string& name, PictureFormat format) {
    const QString title = tr("그림으로 내보내기");
    const EditorState& s = m_host.state();
    const QString note = Note(s.firmwareType());
    const std::vector<LayerSheet> sheets = Sheets(
        format == PictureFormat::Pdf ? AllLayers() : std::vector<int>{CurrentLayer()}, title);
    if (sheets.empty()) return false;
    QByteArray bytes;
    bool drawn = true;
    if (format == PictureFormat::Svg) {
        bytes = QByteArray::fromStdString(LayerSheetsSvg(sheets, note.toStdString()));
    } else if (format == PictureFormat::Pdf) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(Text(sheets.front().fileName));
        pdf.setCreator(QStringLiteral("Keyloom"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        pdf.setResolution(300);
        drawn = PaintPages(pdf, sheets, note);
    } else {
        const SheetDrawing drawing = DrawLayerSheet(sheets.front(), note.toStdString());
        QImage image(drawing.width * kPictureDpi / 1440, drawing.height * kPictureDpi / 1440,
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(kPictureDpi * 10000 / 254);
        image.setDotsPerMeterY(kPictureDpi * 10000 / 254);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintSheet(painter, drawing, QRectF(image.rect()));
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        drawn = image.save(&buffer, "PNG");
    }
    const auto path = PathInFolder(s.programFolder, name);
    FileResult written =
        FileResult::Failure(FileResult::Code::CannotWrite, "the picture could not be drawn");
    if (drawn) written = SaveTextFile(path, std::string_view(bytes.constData(), bytes.size()));
    if (!written.ok()) {
        m_host.dialogs().Inform(
            tr("파일을 저장하지 못했습니다.") + QStringLiteral("\r\n\r\n") + Text(written.message),
            title, DialogIcon::Exclamation);
        return false;
    }
    m_host.dialogs().Inform(tr("내보냈습니다.") + QStringLiteral("\r\n\r\n") + Text(path.string()),
                            title, DialogIcon::Information);
    return true;
}

namespace {

class SheetAttachment final : public QObject {
  public:
    SheetAttachment(MainWindow& window, SheetServices services)
        : QObject(&window),
          m_host(MakeMainWindowHost(window)),
          m_chooser(services.chooser ? std::move(services.chooser)
                                     : std::make_unique<PictureDialogChooser>(&window)),
          m_commands(*m_host, *m_chooser,
                     services.printDialog ? std::move(services.printDialog) : RunQtPrintDialog,
                     std::move(services.clock)) {
        setObjectName(QStringLiteral("sheetCommands"));
    }
    SheetCommands& commands() { return m_commands; }

  private:
    std::unique_ptr<CommandHost> m_host;
    std::unique_ptr<PictureChooser> m_chooser;
    SheetCommands m_commands;
};

}  // namespace

SheetCommands& AttachSheetCommands(MainWindow& window, SheetServices services) {
    auto* attachment = new SheetAttachment(window, std::move(services));
    if (QAction* a = window.action(QStringLiteral("mnuPrint")))
        QObject::connect(a, &QAction::triggered, attachment,
                         [attachment] { attachment->commands().Print(); });
    if (QAction* a = window.action(QStringLiteral("mnuExportPicture")))
        QObject::connect(a, &QAction::triggered, attachment,
                         [attachment] { attachment->commands().ExportPicture(); });
    return attachment->commands();
}

}  // namespace keyloom
