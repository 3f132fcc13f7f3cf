// Under English, no window, menu or message box of the program shows Korean: every caption,
// title, tool tip, accessible name, list entry and box text of every window is walked.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <memory>
#include <set>

#include "core/catalogue/catalogue.h"
#include "forms/common/language.h"
#include "forms/fake_dialogs.h"
#include "forms/fileselect/file_chooser.h"
#include "forms/fileselect/file_select_dialog.h"
#include "forms/main/command_host.h"
#include "forms/main/compare/compare_commands.h"
#include "forms/main/exchange/exchange_file_dialog.h"
#include "forms/main/main_window.h"
#include "forms/main/recent/recent_files.h"
#include "forms/main/sheets/sheet_commands.h"
#include "forms/main/tool_commands.h"
#include "forms/main/undo/edit_window.h"
#include "forms/upload/upload_window.h"
#include "support/fake_key_source.h"
#include "support/hangul.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::FakeKeyboard;
using testing::HasHangul;
using testing::TempFolder;

// What a person reads in root and below, each with where it stands.
std::vector<std::pair<QString, QString>> TextsOf(QWidget* root) {
    std::vector<std::pair<QString, QString>> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = root->objectName() + "/" + w->objectName();
        for (const QString& t : {w->windowTitle(), w->toolTip(), w->accessibleName(),
                                 w->accessibleDescription(), w->statusTip(), w->whatsThis()})
            out.emplace_back(where, t);
        for (const char* property : {"text", "title", "plainText", "placeholderText"})
            if (const QVariant v = w->property(property); v.canConvert<QString>())
                out.emplace_back(where, v.toString());
        if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i) out.emplace_back(where, list->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                out.emplace_back(where, list->item(i)->text() + list->item(i)->toolTip());
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (int c = 0; c < tree->columnCount(); ++c) {
                out.emplace_back(where, tree->headerItem()->text(c));
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    out.emplace_back(where, tree->topLevelItem(i)->text(c));
            }
        for (QAction* a : w->actions()) {
            // Each language is named in its own words.
            if (a->objectName() == "mnuLanguageKorean") continue;
            out.emplace_back(where + "/" + a->objectName(), a->text() + a->toolTip());
        }
    }
    return out;
}

void ExpectEnglish(QWidget* root) {
    ASSERT_NE(root, nullptr);
    int seen = 0;
    for (const auto& [where, text] : TextsOf(root)) {
        EXPECT_FALSE(HasHangul(text)) << where.toStdString() << ": " << text.toStdString();
        seen += text.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(seen, 0) << root->objectName().toStdString();
}

class NoChooser final : public FileChooser {
  public:
    QString Choose(ChooserMode, const QString&) override { return {}; }
};

class EnglishWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_config.path().string()));
        ApplyLanguage(UiLanguage::English);
    }
    void TearDown() override { ApplyLanguage(UiLanguage::Korean); }

    TempFolder m_config;
};

TEST_F(EnglishWalk, NoHangulInAnyWindowMenuOrMessageBox) {
    // The tool windows, from their menu entries; the key tester asks first.
    const struct {
        const char* entry;
        const char* window;
    } tools[] = {
        {"mnuRestoreKeymap", "frmRestore"}, {"mnuRGBColorPreset", "frmRGB"},
        {"mnuHelpHowToUse", "frmHowToUse"}, {"mnuHelpAbout", "frmAbout"},
        {"mnuKeyTester", "frmScanCode"},    {"mnuDebounceTester", "frmDebounce"},
        {"mnuMacroEditor", "frmMacro"},     {"mnuStaticMacroEditor", "frmYrkCustomMacro"},
    };
    std::set<std::string> opened;
    // An original firmware offers the macro editor, a Yrk Custom one the static macro editor.
    for (const char* firmware : {"tessit", "tessit-custom"}) {
        TempFolder folder;
        MainState state;
        state.programFolder = folder.path();
        state.flags.RgbBuild = true;
        FakeDialogs dialogs;
        FakeKeyboard keyboard;
        MainWindow window(state, dialogs);
        window.statusTimer()->stop();
        ToolServices services;
        services.keySource = keyboard.Factory();
        AttachToolCommands(window, std::move(services));
        window.show();
        window.action(QString::fromStdString(ChoiceByKey(firmware)->newMenuControl))->trigger();
        window.RefreshStatus();
        ExpectEnglish(&window);

        for (const auto& tool : tools) {
            QAction* entry = window.action(QString::fromUtf8(tool.entry));
            ASSERT_NE(entry, nullptr) << tool.entry;
            if (!entry->isEnabled() || !entry->isVisible()) continue;
            if (std::string(tool.entry) == "mnuKeyTester") dialogs.Answer(DialogAnswer::Yes);
            entry->trigger();
            QPointer<QWidget> opened_window =
                window.findChild<QWidget*>(QString::fromUtf8(tool.window));
            ASSERT_FALSE(opened_window.isNull()) << tool.window;
            opened.insert(tool.window);
            ExpectEnglish(opened_window);
            opened_window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete opened_window.data();
        }

        // The windows that run modally, built directly.
        const std::unique_ptr<CommandHost> host = MakeMainWindowHost(window);
        NoChooser chooser;
        UploadOptions options;
        options.searchPath = [] { return std::string(); };
        options.probeDevice = [] { return DfuDeviceAccess::NotFound; };
        UploadWindow upload(*host, *host, host->dialogs(), chooser, std::move(options));
        ExpectEnglish(&upload);
        for (int mode : {1, 2}) {
            FileSelectDialog files(mode, QStringLiteral("x.hex"), folder.path(), dialogs);
            ExpectEnglish(&files);
        }
        for (ChooserMode mode : {ChooserMode::Open, ChooserMode::Save}) {
            ExchangeFileDialog exchange(mode, QString(), folder.path(), dialogs);
            ExpectEnglish(&exchange);
        }

        // The boxes shown on the way, and a layer copied onto itself.
        if (auto* copy = window.findChild<QPushButton*>("cmdLayerCopy"); copy && copy->isEnabled())
            copy->click();
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_FALSE(dialogs.shown.empty());
        for (const FakeDialogs::Shown& box : dialogs.shown) {
            EXPECT_FALSE(HasHangul(box.text)) << box.text.toStdString();
            EXPECT_FALSE(HasHangul(box.title)) << box.title.toStdString();
        }
    }
    for (const auto& tool : tools) EXPECT_TRUE(opened.count(tool.window)) << tool.window;
}

// Walks the chooser of File > Compare With, then compares with base.hex.
class WalkingCompareChooser final : public CompareChooser {
  public:
    std::optional<std::filesystem::path> Choose(const std::vector<CompareCandidate>& candidates,
                                                const CandidateReader& read) override {
        CompareWithDialog dialog(candidates, read);
        ExpectEnglish(&dialog);  // the rows still being read
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.filled(); }));
        ExpectEnglish(&dialog);
        shown = true;
        for (const CompareCandidate& c : candidates)
            if (c.path.filename() == "base.hex") return c.path;
        return std::nullopt;
    }
    bool shown = false;
};

class SvgPictureChooser final : public PictureChooser {
  public:
    std::optional<PictureChoice> Choose(const QString&) override {
        return PictureChoice{QStringLiteral("sheet"), PictureFormat::Svg};
    }
};

// The parts that need a document on screen: File > Open Recent, both comparison windows, the
// picture dialog and the sheets that Print and Export Picture draw.
TEST_F(EnglishWalk, RecentFilesComparisonAndSheetsSpeakEnglish) {
    testing::EditWindow w;
    AttachRecentFiles(*w.window, *w.fileCommands,
                      QString::fromStdString((w.folder / "recent.ini").string()));
    auto compareChooser = std::make_unique<WalkingCompareChooser>();
    WalkingCompareChooser* chooser = compareChooser.get();
    CompareCommands& compare = AttachCompareCommands(*w.window, std::move(compareChooser));
    SheetServices sheets;
    sheets.chooser = std::make_unique<SvgPictureChooser>();
    AttachSheetCommands(*w.window, std::move(sheets));
    QMenu* recent = w.window->menu(QStringLiteral("mnuOpenRecent"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();  // "(no recent files)" and "Clear list"
    ExpectEnglish(recent);

    w.New("tessit-custom");
    w.Choose(QStringLiteral("base.hex"));
    w.Trigger("mnuSave");
    emit recent->aboutToShow();
    ExpectEnglish(recent);
    w.state.AssignKey(35, {0}, 41);  // Esc on layer 1: one difference to list
    w.window->RefreshStatus();

    w.Trigger("mnuCompare");
    EXPECT_TRUE(chooser->shown);
    ASSERT_NE(compare.compareWindow(), nullptr);
    EXPECT_GT(compare.compareWindow()->list()->topLevelItemCount(), 0);
    ExpectEnglish(compare.compareWindow());
    compare.End();

    PictureDialog picture(QStringLiteral("base"));
    ExpectEnglish(&picture);
    EXPECT_FALSE(HasHangul(SheetCommands::Note(w.state.firmwareType())));
    w.Trigger("mnuExportPicture");
    const std::string svg = w.folder.Read("sheet.svg");
    EXPECT_NE(svg.find("Layer 1"), std::string::npos);
    EXPECT_FALSE(HasHangul(QString::fromStdString(svg))) << svg.substr(0, 2000);

    for (const FakeDialogs::Shown& box : w.dialogs.shown) {
        EXPECT_FALSE(HasHangul(box.text)) << box.text.toStdString();
        EXPECT_FALSE(HasHangul(box.title)) << box.title.toStdString();
    }
}

}  // namespace
}  // namespace keyloom
