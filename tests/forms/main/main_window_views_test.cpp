// The main window with its real views, palettes and layer strip: the pieces meet as the user
// sees them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/image/version_stamp.h"
#include "forms/common/twips.h"
#include "forms/fake_dialogs.h"
#include "forms/main/command_host.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/layout_view_widget.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/layout_ids.h"
#include "support/null_main_views.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

struct Window {
    MainState state;
    testing::FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    explicit Window(ViewsFactory factory) {
        window = std::make_unique<MainWindow>(state, dialogs, std::move(factory));
        window->statusTimer()->stop();
        window->RefreshStatus();
    }
    void New(const FirmwareChoice& choice) {
        window->action(QString::fromStdString(choice.newMenuControl))->trigger();
        window->RefreshStatus();
    }
    template <typename T>
    T* Child(const QString& name) const {
        return window->findChild<T*>(name);
    }
    MainViewsImpl& Views() const { return dynamic_cast<MainViewsImpl&>(window->views()); }
    void Trigger(const char* name) {
        QAction* a = window->action(QString::fromUtf8(name));
        ASSERT_TRUE(a && a->isEnabled() && a->isVisible()) << name;
        a->trigger();
    }
};

// Answers the file chooser from a list.
class ListChooser final : public FileChooser {
  public:
    explicit ListChooser(QStringList& names) : m_names(names) {}
    QString Choose(ChooserMode, const QString&) override {
        return m_names.isEmpty() ? QString() : m_names.takeFirst();
    }

  private:
    QStringList& m_names;
};

// The template of a firmware stamped by this version: Open loads it whole without a question.
std::string FileOf(const char* key) {
    MainState scratch;
    EXPECT_EQ(NewFirmware(scratch, *ChoiceByKey(key)), KeymapReadStatus::Recognised) << key;
    FirmwareImage image = scratch.image();
    StampVersion(image, FeatureFlags{}, true, kProgramVersion);
    return testing::ImageText(image);
}

ViewsFactory NullViews() {
    return [](const MainWindowParts&, MainState& s, DialogService&) {
        return std::make_unique<NullMainViews>(s);
    };
}

TEST(MainWindowWithViews, EveryFirmwareShowsItsViewAndSizesTheWindowAsSpecified) {
    Window real(CreateMainViews);
    Window sized(NullViews());  // sizes from the view and palette tables alone
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        real.New(choice);
        sized.New(choice);
        const FrameSizes a = real.window->frameSizes();
        const FrameSizes b = sized.window->frameSizes();
        EXPECT_EQ(a.sourceHeight, b.sourceHeight) << choice.key;
        EXPECT_EQ(a.chooseKeysHeight, b.chooseKeysHeight) << choice.key;
        EXPECT_EQ(a.windowHeight, b.windowHeight) << choice.key;
        EXPECT_EQ(real.state.firmwareType(), choice.firmwareType) << choice.key;
        EXPECT_EQ(real.window->parts().cboLayer->count(), LayerCountOf(choice.firmwareType));
    }
}

TEST(MainWindowWithViews, ClickingAKeyThenAPaletteEntryEditsTheKeymap) {
    Window w(CreateMainViews);
    w.New(*ChoiceByKey("tessit-custom"));
    ASSERT_FALSE(w.state.keymapDirty());
    auto* key = w.Child<QWidget>("lblMatrix_TessitCustom_35");  // the space bar
    auto* entry = w.Child<QWidget>("lblKeyCode_YrkCustom_41");  // Esc
    ASSERT_NE(key, nullptr);
    ASSERT_NE(entry, nullptr);
    w.window->show();
    QTest::mouseClick(key, Qt::LeftButton);
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(w.state.keymap()[35][0], 41);
    EXPECT_TRUE(w.state.keymapDirty());
    EXPECT_EQ(w.state.selectedPosition, 53);  // the next key in the order

    // A later File > New asks before the change is thrown away.
    w.dialogs.Answer(DialogAnswer::No);
    w.New(*ChoiceByKey("wrell-custom"));
    EXPECT_EQ(w.state.layoutId(), layout::kTessitCustom);
    EXPECT_EQ(w.state.keymap()[35][0], 41);
}

// The Layer menu is offered once a firmware is loaded; each entry chooses the layer of its name
// as the layer list does, and an entry whose layer the firmware lacks is not offered.
TEST(MainWindowWithViews, LayerMenuChoosesTheLayerOfItsName) {
    Window w(CreateMainViews);
    QAction* menu = w.window->action(QStringLiteral("mnuLayer"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());
    const struct {
        const char* key;
        int fn;   // layer of "&FN"
        int fn2;  // layer of "FN2 (&Beyond FN)", -1 when not offered
    } cases[] = {
        {"orvane", 1, -1},
        {"wrell-custom", 4, 5},
    };
    auto* list = w.Child<QComboBox>("cboLayer");
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        w.New(*ChoiceByKey(c.key));
        w.window->RefreshStatus();
        EXPECT_TRUE(menu->isEnabled()) << c.key;
        QAction* fn2 = w.window->action(QStringLiteral("mnuLayerFn2"));
        EXPECT_EQ(fn2->isEnabled(), c.fn2 >= 0) << c.key;
        const std::pair<const char*, int> entries[] = {
            {"mnuLayerFn", c.fn}, {"mnuLayerFn2", c.fn2}, {"mnuLayerNormal", 0}};
        for (const auto& [name, layer] : entries) {
            if (layer < 0) continue;
            w.window->action(QString::fromUtf8(name))->trigger();
            EXPECT_EQ(w.state.currentLayer, layer) << c.key << " " << name;
            EXPECT_EQ(list->currentIndex(), layer) << c.key << " " << name << ": the list shows it";
        }
    }
}

// Every command brings menus, check marks, view, palette, layer list, heights, status line and
// caption into line as it ends: nothing waits for a tick, and no timer runs afterwards.
TEST(MainWindowWithViews, EveryCommandShowsItsEffectAtOnce) {
    Window w(CreateMainViews);
    testing::TempFolder folder;
    w.state.programFolder = folder.path();
    QStringList names;
    AttachFileCommands(*w.window, std::make_unique<ListChooser>(names));
    folder.Write("hesk.hex", FileOf("hesk-custom"));
    folder.Write("gorsk.hex", FileOf("gorsk-custom"));
    w.window->show();
    // The one tick that follows the showing of the window; after it nothing ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window->statusTimer()->isActive(); }));

    struct Step {
        const char* command;
        const char* file;  // chosen in the file chooser
        const char* status;
        int windowHeight;
        std::vector<std::string> checked;
        const char* view;
        bool yrkPalette;
        int layers;
        const char* captionEnd;  // "" where the command leaves the caption alone
    };
    const Step steps[] = {
        {"mnuFileSetTessitCustom",
         "",
         "Layout : Tessit_Custom, Firmware Type : Yrk Custom",
         10740,
         {"mnuAddressYrkCustom", "mnuLayoutTessitCustom"},
         "picTessitCustom",
         true,
         8,
         ""},
        {"mnuLayoutWrellCustom",
         "",
         "Layout : Wrell_Custom, Firmware Type : Yrk Custom",
         10620,
         {"mnuAddressYrkCustom", "mnuLayoutWrellCustom"},
         "picWrellCustom",
         true,
         8,
         ""},
        {"mnuFileSetNubra",
         "",
         "Layout : Nubra, Firmware Type : Nubra",
         9300,
         {"mnuAddressNubra", "mnuLayoutNubra"},
         "picNubra",
         false,
         2,
         ""},
        {"mnuAddressTessit",
         "",
         "Layout : Tessit, Firmware Type : Tessit",
         9420,
         {"mnuAddressTessit", "mnuLayoutTessit"},
         "picTessit",
         false,
         2,
         ""},
        {"mnuOpen",
         "hesk.hex",
         "Layout : Hesk_Custom, Firmware Type : Yrk Custom",
         10740,
         {"mnuAddressYrkCustom", "mnuLayoutHeskCustom"},
         "picHeskCustom",
         true,
         8,
         " @1.6.458"},
        {"mnuLoadKeymap",
         "gorsk.hex",
         "Layout : Gorsk_Custom, Firmware Type : Yrk Custom",
         10260,
         {"mnuAddressYrkCustom", "mnuLayoutGorskCustom"},
         "picBanthCirro",
         true,
         8,
         " @1.6.458"},
    };
    const char* const marks[] = {
        "mnuAddressOrvane",      "mnuAddressGorskV2",   "mnuAddressTessit",
        "mnuAddressNubra",       "mnuAddressYrkCustom", "mnuLayoutOrvane",
        "mnuLayoutGorsk",        "mnuLayoutTessit",     "mnuLayoutNubra",
        "mnuLayoutTessitCustom", "mnuLayoutHeskCustom", "mnuLayoutBanthCirroCustom",
        "mnuLayoutGorskCustom",  "mnuLayoutWrellCustom"};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        if (*step.file) names << QString::fromUtf8(step.file);
        w.Trigger(step.command);
        // The refresh that every menu entry queues right behind its command runs before any
        // repaint; it is sent here without waiting for anything.
        QCoreApplication::sendPostedEvents(w.window.get());

        EXPECT_EQ(w.window->statusText(), step.status);
        EXPECT_EQ(w.window->frameSizes().windowHeight, step.windowHeight);
        EXPECT_EQ(w.window->NaturalHeight(), TwipsToPixels(step.windowHeight));
        std::vector<std::string> checked;
        for (const char* name : marks)
            if (w.window->action(QString::fromUtf8(name))->isChecked()) checked.push_back(name);
        EXPECT_EQ(checked, step.checked);
        std::vector<QString> shown;
        for (const auto* view : w.window->findChildren<LayoutViewWidget*>())
            if (view->isVisible()) shown.push_back(view->objectName());
        EXPECT_EQ(shown, std::vector<QString>{QString::fromUtf8(step.view)});
        EXPECT_TRUE(w.Views().Palette(step.yrkPalette)->isVisible());
        EXPECT_FALSE(w.Views().Palette(!step.yrkPalette)->isVisible());
        EXPECT_EQ(w.window->parts().cboLayer->count(), step.layers);
        EXPECT_TRUE(w.window->parts().cmdLayerCopy->isEnabled());
        EXPECT_TRUE(w.window->action("mnuLoadKeymap")->isEnabled());
        EXPECT_EQ(w.window->action("mnuRGBColorPreset")->isVisible(),
                  std::string(step.view) == "picWrellCustom");
        if (*step.captionEnd) {
            EXPECT_TRUE(w.window->windowTitle().endsWith(step.captionEnd));
        }
        EXPECT_FALSE(w.window->statusTimer()->isActive()) << "nothing ticks while idle";
    }
    EXPECT_TRUE(w.dialogs.shown.empty());
}

// The 100 ms tick is a safety net while a modal window (a tool window) is open over the main
// window and may change the state behind it; a tool window that pauses the refresh turns it off,
// and the refresh runs at once when the pause ends.
TEST(MainWindowWithViews, TickRunsOnlyWhileAModalWindowIsOpen) {
    Window w(CreateMainViews);
    w.window->show();
    w.New(*ChoiceByKey("tessit-custom"));
    const auto ticking = [&] { return w.window->statusTimer()->isActive(); };
    // The one tick that follows the showing of the window; after it nothing ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticking(); }));

    auto tool = std::make_unique<QDialog>(w.window.get());
    tool->setModal(true);
    tool->show();
    EXPECT_TRUE(QTest::qWaitFor(ticking));
    testing::SetFirmwareType(w.state, firmware::kNone);  // as an opened file could
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window->parts().cboLayer->count() == 0; }));
    tool->hide();  // the refresh runs at once, one more tick follows, then none
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticking(); }));

    const auto host = MakeMainWindowHost(*w.window);
    auto pause = host->PauseStatus();
    tool->show();
    EXPECT_FALSE(QTest::qWaitFor(ticking, 250)) << "no tick while paused";
    w.state.ChangeLayout(layout::kHeskCustom);
    EXPECT_EQ(w.window->statusText(), "Layout : Tessit_Custom, Firmware Type : ");
    pause.reset();
    EXPECT_EQ(w.window->statusText(), "Layout : Hesk_Custom, Firmware Type : ");
    EXPECT_TRUE(ticking()) << "the tool window is still open";
    tool.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticking(); }));
}

// The palette writes to the key that is shown selected, or nowhere when none is: after New,
// Open, Data Load, a restore, a Firmware Type or a Layout change, a position kept from before
// is either shown again or cleared.
TEST(MainWindowWithViews, PaletteWritesOnlyToTheKeyShownSelected) {
    Window w(CreateMainViews);
    testing::TempFolder folder;
    w.state.programFolder = folder.path();
    QStringList names;
    AttachFileCommands(*w.window, std::make_unique<ListChooser>(names));
    folder.Write("hesk.hex", FileOf("hesk-custom"));
    w.window->show();

    const auto clickKey = [&](int position) {
        auto* key = w.Views().ViewOfLayout(w.state.layoutId())->Label(position);
        ASSERT_NE(key, nullptr) << position;
        QTest::mouseClick(key, Qt::LeftButton);
    };
    const auto expectPaletteWritesTheShownKey = [&](const char* step) {
        SCOPED_TRACE(step);
        constexpr int kCode = 101;  // in both palettes
        const int shown = w.Views().FindSelectedPosition();
        const int layer = w.state.currentLayer;
        const Keymap before = w.state.keymap();
        auto* entry =
            w.Views().Palette(w.state.firmwareType() == firmware::kYrkCustom)->Entry(kCode);
        ASSERT_TRUE(entry && entry->isVisible());
        QTest::mouseClick(entry, Qt::LeftButton);
        for (int p = 0; p < kKeymapPositions; ++p)
            EXPECT_EQ(w.state.keymap()[p][layer], p == shown ? kCode : before[p][layer]) << p;
        SetKeymapDirty(w.state, false);  // the next command need not ask
    };

    w.New(*ChoiceByKey("tessit-custom"));
    expectPaletteWritesTheShownKey("New");
    clickKey(35);  // the space bar
    EXPECT_EQ(w.Views().FindSelectedPosition(), 35);
    expectPaletteWritesTheShownKey("click");

    w.New(*ChoiceByKey("hesk-custom"));  // the space bar stays position 35, but is not shown
    expectPaletteWritesTheShownKey("New of another layout");

    clickKey(12);
    w.Trigger("mnuLayoutTessitCustom");  // a layout with a key at 12
    EXPECT_EQ(w.Views().FindSelectedPosition(), 12);
    expectPaletteWritesTheShownKey("Layout, key kept");

    clickKey(6);
    w.Trigger("mnuLayoutHeskCustom");  // no key at 6
    EXPECT_EQ(w.Views().FindSelectedPosition(), -1);
    expectPaletteWritesTheShownKey("Layout, key gone");

    w.Trigger("mnuLayoutTessitCustom");
    clickKey(6);
    names << "hesk.hex";
    w.Trigger("mnuOpen");
    expectPaletteWritesTheShownKey("Open");

    w.Trigger("mnuLayoutTessitCustom");
    clickKey(6);
    names << "hesk.hex";
    w.Trigger("mnuLoadKeymap");
    EXPECT_EQ(w.state.layoutId(), layout::kHeskCustom);
    expectPaletteWritesTheShownKey("Data Load");

    clickKey(20);
    w.Views().HighlightPosition(-1);  // a restore clears the selection, then redraws
    expectPaletteWritesTheShownKey("selection cleared");
    w.Views().RefreshSourceView();
    expectPaletteWritesTheShownKey("restore");

    w.New(*ChoiceByKey("tessit"));
    expectPaletteWritesTheShownKey("New of an original firmware");
    clickKey(20);
    w.Trigger("mnuAddressNubra");
    expectPaletteWritesTheShownKey("Firmware Type");
    EXPECT_TRUE(w.dialogs.shown.empty());
}

// The layer lists show their longest entry, "Layer Temporarily", whole in the installed font;
// the strip keeps its place, its controls do not overlap and it stays inside the frame.
TEST(MainWindowWithViews, LayerListsShowTheirLongestEntryWhole) {
    Window w(CreateMainViews);
    w.window->show();
    w.New(*ChoiceByKey("tessit-custom"));
    const MainWindowParts& parts = w.window->parts();
    for (QComboBox* list : {parts.cboLayer, parts.cboToLayer}) {
        ASSERT_EQ(list->count(), 8);
        QLineEdit* edit = list->lineEdit();
        const QFontMetrics metrics(edit->font());
        for (int i = 0; i < list->count(); ++i)
            // The line edit keeps 2 pixels either side of its text and 1 for the cursor.
            EXPECT_LE(metrics.horizontalAdvance(list->itemText(i)) + 5, edit->width())
                << list->objectName().toStdString() << ": " << list->itemText(i).toStdString();
    }
    QWidget* strip = parts.cboLayer->parentWidget();
    EXPECT_EQ(strip->geometry().topLeft(), TwipsRect(3960, 720, 0, 0).topLeft());
    EXPECT_EQ(parts.cboLayer->geometry().left(), TwipsToPixels(705));
    EXPECT_LE(strip->geometry().right(), parts.sourceFrame->width() - TwipsToPixels(120));
    const std::vector<QWidget*> controls = {w.Child<QLabel>("lblLayer"), parts.cboLayer,
                                            w.Child<QLabel>("lblToLayer"), parts.cboToLayer,
                                            parts.cmdLayerCopy};
    for (size_t i = 0; i + 1 < controls.size(); ++i)
        EXPECT_LT(controls[i]->geometry().right(), controls[i + 1]->geometry().left())
            << controls[i]->objectName().toStdString();
    EXPECT_LE(parts.cmdLayerCopy->geometry().right(), strip->width());
}

}  // namespace
}  // namespace keyloom
