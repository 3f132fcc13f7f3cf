#include "forms/main/sheets/sheet_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <deque>

#include "forms/main/undo/edit_window.h"

namespace keyloom::testing {
namespace {

class QueuePictureChooser final : public PictureChooser {
  public:
    std::optional<PictureChoice> Choose(const QString& baseName) override {
        lastBase = baseName;
        if (answers.empty()) return std::nullopt;
        const PictureChoice c = answers.front();
        answers.pop_front();
        return c;
    }
    std::deque<PictureChoice> answers;
    QString lastBase;
};

// The page count pdfinfo reads from a PDF; -1 when it cannot.
int PdfPages(const std::filesystem::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

bool WellFormedXml(const std::filesystem::path& file) {
    return QProcess::execute(QStringLiteral("xmllint"),
                             {QStringLiteral("--noout"), QString::fromStdString(file.string())}) ==
           0;
}

struct SheetWindow : EditWindow {
    QueuePictureChooser* chooser = nullptr;
    std::function<bool(QPrinter&)> print = [](QPrinter&) { return false; };

    SheetWindow() {
        SheetServices services;
        auto c = std::make_unique<QueuePictureChooser>();
        chooser = c.get();
        services.chooser = std::move(c);
        services.printDialog = [this](QPrinter& printer, QWidget*) { return print(printer); };
        services.clock = [] { return SaveMoment{2026, 12, 13, 6, 45, 0}; };
        AttachSheetCommands(*window, std::move(services));
    }
    void Export(const QString& name, PictureFormat format) {
        chooser->answers.push_back({name, format});
        Trigger("mnuExportPicture");
    }
};

// A PDF holds one page per layer of the firmware; SVG and PNG show the current layer.
TEST(SheetCommands, ExportPictureWritesEachFormat) {
    SheetWindow w;
    EXPECT_FALSE(w.Action("mnuExportPicture")->isEnabled());
    EXPECT_FALSE(w.Action("mnuPrint")->isEnabled());
    for (const auto& [key, pages] : {std::pair{"tessit-custom", 8}, std::pair{"gorsk", 2}}) {
        w.New(key);
        w.Export(QStringLiteral("sheet-%1").arg(key), PictureFormat::Pdf);
        const auto pdf = w.folder / (std::string("sheet-") + key + ".pdf");
        EXPECT_EQ(PdfPages(pdf), pages) << key;
        EXPECT_EQ(w.dialogs.Last().icon, DialogIcon::Information);
        EXPECT_TRUE(w.dialogs.Last().text.contains(QString::fromStdString(pdf.string())));
    }
    // The name offered is the file's, or what Save would propose.
    EXPECT_TRUE(w.chooser->lastBase.startsWith("Gorsk_v1.7_20261213_064500"))
        << w.chooser->lastBase.toStdString();

    w.New("hesk-custom");
    w.Child<QComboBox>("cboLayer")->setCurrentIndex(2);
    w.Export(QStringLiteral("one.SVG"), PictureFormat::Svg);  // its ending in any case
    const std::string svg = w.folder.Read("one.SVG");
    EXPECT_TRUE(WellFormedXml(w.folder / "one.SVG"));
    EXPECT_NE(svg.find("id=\"layer-2\""), std::string::npos);
    EXPECT_EQ(svg.find("id=\"layer-0\""), std::string::npos);
    EXPECT_NE(svg.find("Layer 3"), std::string::npos);
    EXPECT_NE(svg.find("Hesk Custom"), std::string::npos);

    w.Export(QStringLiteral("one"), PictureFormat::Png);
    const QImage png(QString::fromStdString((w.folder / "one.png").string()));
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.width(), 900);
    int dark = 0;
    for (int y = 0; y < png.height(); y += 4)
        for (int x = 0; x < png.width(); x += 4) dark += qGray(png.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);  // frames and names drawn
}

TEST(SheetCommands, ExportPictureAsksBeforeReplacingAndRefusesNamesOutsideTheFolder) {
    SheetWindow w;
    w.New("orvane");
    w.folder.Write("taken.pdf", "old");
    w.dialogs.Answer(DialogAnswer::No);
    w.Export(QStringLiteral("taken"), PictureFormat::Pdf);
    EXPECT_EQ(w.dialogs.Last().text, "taken.pdf(이)가 이미 있습니다.\r\n바꾸시겠습니까?");
    EXPECT_EQ(w.folder.Read("taken.pdf"), "old");
    w.Export(QStringLiteral("../outside"), PictureFormat::Svg);
    EXPECT_TRUE(w.dialogs.Last().text.startsWith("파일 이름이 올바르지 않습니다."));
    EXPECT_FALSE(std::filesystem::exists(w.folder.path().parent_path() / "outside.svg"));
    // Cancelled: nothing written, nothing said.
    const size_t said = w.dialogs.shown.size();
    w.Trigger("mnuExportPicture");
    EXPECT_EQ(w.dialogs.shown.size(), said);
}

// The export window: the name's ending follows the format, and Export needs a name.
TEST(PictureDialog, NameFollowsTheFormatAndIsNeeded) {
    PictureDialog dialog(QStringLiteral("map"));
    auto* name = dialog.findChild<QLineEdit*>("txtPictureName");
    auto* format = dialog.findChild<QComboBox*>("cboPictureFormat");
    auto* run = dialog.findChild<QPushButton*>("cmdExportPicture");
    ASSERT_TRUE(name && format && run);
    EXPECT_EQ(name->text(), "map.pdf");
    format->setCurrentIndex(2);
    EXPECT_EQ(name->text(), "map.png");
    EXPECT_EQ(dialog.choice().format, PictureFormat::Png);
    name->setText(QStringLiteral("  "));
    EXPECT_FALSE(run->isEnabled());
    name->setText(QStringLiteral("other"));
    EXPECT_TRUE(run->isEnabled());
}

// Print draws every layer through the printer the dialog set up; a cancelled dialog prints
// nothing.
TEST(SheetCommands, PrintPaintsEveryLayer) {
    SheetWindow w;
    w.New("wrell-custom");
    const auto pdf = w.folder / "printed.pdf";
    w.print = [&](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    w.Trigger("mnuPrint");
    EXPECT_EQ(PdfPages(pdf), 8);
    std::filesystem::remove(pdf);
    w.print = [](QPrinter&) { return false; };
    w.Trigger("mnuPrint");
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A page range chosen in the dialog prints those layers only; a range past the last layer
// prints nothing and says so.
TEST(SheetCommands, PrintKeepsToThePagesChosen) {
    SheetWindow w;
    w.New("wrell-custom");
    const auto pdf = w.folder / "range.pdf";
    QPageRanges ranges;
    w.print = [&](QPrinter& printer) {
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), 8);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(ranges);
        return true;
    };
    ranges.addRange(2, 3);
    ranges.addPage(8);
    w.Trigger("mnuPrint");
    EXPECT_EQ(PdfPages(pdf), 3);
    std::filesystem::remove(pdf);

    ranges.clear();
    ranges.addRange(9, 12);
    w.Trigger("mnuPrint");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(w.dialogs.Last().text, "고른 쪽이 하나도 없습니다. 이 키맵은 8쪽입니다.");
}

}  // namespace
}  // namespace keyloom::testing
