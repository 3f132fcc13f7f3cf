// The main window with its real views, palettes and layer strip: the pieces meet as the user
// sees them.

#include <gtest/gtest.h>

#include <QTest>

#include "core/catalogue/catalogue.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "support/null_main_views.h"

namespace keyloom {
namespace {

struct Window {
    EditorState state;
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
};

ViewsFactory NullViews() {
    return [](const MainWindowParts&, EditorState& s, DialogService&) {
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
        EXPECT_EQ(real.state.firmwareType, choice.firmwareType) << choice.key;
        EXPECT_EQ(real.window->parts().cboLayer->count(), LayerCountOf(choice.firmwareType));
    }
}

TEST(MainWindowWithViews, ClickingAKeyThenAPaletteEntryEditsTheKeymap) {
    Window w(CreateMainViews);
    w.New(*ChoiceByKey("tessit-custom"));
    ASSERT_FALSE(w.state.keymapDirty);
    auto* key = w.Child<QWidget>("lblMatrix_TessitCustom_35");  // the space bar
    auto* entry = w.Child<QWidget>("lblKeyCode_YrkCustom_41");  // Esc
    ASSERT_NE(key, nullptr);
    ASSERT_NE(entry, nullptr);
    w.window->show();
    QTest::mouseClick(key, Qt::LeftButton);
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(w.state.keymap[35][0], 41);
    EXPECT_TRUE(w.state.keymapDirty);
    EXPECT_EQ(w.state.selectedPosition, 53);  // the next key in the order

    // A later File > New asks before the change is thrown away.
    w.dialogs.Answer(DialogAnswer::No);
    w.New(*ChoiceByKey("wrell-custom"));
    EXPECT_EQ(w.state.layoutId, layout::kTessitCustom);
    EXPECT_EQ(w.state.keymap[35][0], 41);
}

TEST(MainWindowWithViews, LayerMenuSetsTheLayerWithoutRedrawing) {
    Window w(CreateMainViews);
    w.New(*ChoiceByKey("orvane"));
    auto* key = w.Child<QLabel>("lblMatrix_Orvane_5");
    ASSERT_NE(key, nullptr);
    const QString caption = key->text();
    const std::pair<const char*, int> entries[] = {
        {"mnuLayerFn2", 2}, {"mnuLayerFn", 1}, {"mnuLayerNormal", 0}};
    for (const auto& [name, layer] : entries) {
        w.window->action(QString::fromUtf8(name))->trigger();
        EXPECT_EQ(w.state.currentLayer, layer) << name;
        EXPECT_EQ(key->text(), caption) << name;
    }
}

}  // namespace
}  // namespace keyloom
