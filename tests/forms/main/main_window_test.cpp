/*
 * Drives the main window end to end with gtest, recording which view calls each command and status
 * refresh makes. The fixture builds a MainWindow over a shared MainState and FakeDialogs and
 * injects RecordingViews, which appends each view request to m_log. The status timer is stopped,
 * so each test calls RefreshStatus itself to make menus, marks, the status text and frame sizes
 * follow the state. Tests then compare menu checks, visibility, enabled state, dialog questions
 * and the exact call log. Parameterised suites cover every File > New entry and every feature
 * switch that hides entries at start-up.
 */
#include "forms/main/main_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "forms/fake_dialogs.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/layout_ids.h"
#include "support/null_main_views.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;

// Records what the window asks of its views, and otherwise behaves as the stand-in views.
class RecordingViews : public NullMainViews {
  public:
    // Holds a reference to the fixture's log, so the log must outlive these views; the fixture
    // declares m_log before m_window, so the window and its views are destroyed first.
    RecordingViews(const EditorState& state, std::vector<std::string>& log)
        : NullMainViews(state), m_log(log) {}
    void HideAllViews() override {
        m_log.push_back("HideAllViews");
        NullMainViews::HideAllViews();
    }
    void ShowView(LayoutId id) override {
        m_log.push_back("ShowView " + std::to_string(id));
        NullMainViews::ShowView(id);
    }
    // Only records the call and does not forward to the base, so the base behaviour of this call,
    // and of the three overrides below, never runs in these tests.
    void LoadPositionOrder(LayoutId id) override {
        m_log.push_back("LoadPositionOrder " + std::to_string(id));
    }
    void FillLayerList(FirmwareType type) override {
        m_log.push_back("FillLayerList " + std::to_string(type));
    }
    void PreparePalette() override {
        m_log.push_back("PreparePalette");
        NullMainViews::PreparePalette();
    }
    void RefreshSourceView() override { m_log.push_back("RefreshSourceView"); }
    void HighlightPosition(int p) override {
        m_log.push_back("HighlightPosition " + std::to_string(p));
    }

  private:
    // The vector is shared with the fixture so tests can clear it between steps and compare the
    // whole sequence.
    std::vector<std::string>& m_log;
};

// The fixture owns the state, the fake dialogs and the log, and rebuilds the window in Start so
// that derived fixtures can change the state first.
class MainWindowTest : public ::testing::Test {
  protected:
    void Start() {
        // The factory ignores the parts and dialog service it is given and returns views that log
        // into m_log over the window's own state.
        m_window = std::make_unique<MainWindow>(
            m_state, m_dialogs, [this](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<RecordingViews>(s, m_log);
            });
        // Tests that check the interval read it after this stop; it stays 100.
        m_window->statusTimer()->stop();  // the tests tick by hand
    }
    // FeatureFlagTest overrides this with an empty SetUp so it can edit flags before calling Start
    // itself.
    void SetUp() override { Start(); }

    // Looks actions up by object name; EXPECT_NE is non-fatal, so a missing name is reported but
    // the test goes on.
    QAction* Action(const char* name) {
        QAction* a = m_window->action(QString::fromUtf8(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void Trigger(const std::string& name) {
        QAction* a = Action(name.c_str());
        // ASSERT inside a void helper returns at once, so a disabled or hidden entry fails the
        // test without being triggered.
        ASSERT_TRUE(a->isEnabled() && a->isVisible()) << name;
        a->trigger();
    }
    // Refreshes after triggering because menu marks, the status text and the frame sizes only
    // follow the state at a refresh.
    void New(const char* key) {
        Trigger(ChoiceByKey(key)->newMenuControl);
        m_window->RefreshStatus();
    }
    // Keeps the order of the given names, not the order of checking, so callers must list expected
    // marks in this same order.
    std::vector<std::string> Checked(std::initializer_list<const char*> names) {
        std::vector<std::string> out;
        for (const char* n : names)
            if (Action(n)->isChecked()) out.push_back(n);
        return out;
    }
    // No layout entry for the orvane-custom choice is in this list, so that case expects only the
    // address mark.
    std::vector<std::string> CheckedMarks() {
        return Checked({"mnuAddressOrvane", "mnuAddressGorskV2", "mnuAddressTessit",
                        "mnuAddressNubra", "mnuAddressYrkCustom", "mnuLayoutOrvane",
                        "mnuLayoutGorsk", "mnuLayoutTessit", "mnuLayoutNubra",
                        "mnuLayoutTessitCustom", "mnuLayoutHeskCustom", "mnuLayoutBanthCirroCustom",
                        "mnuLayoutGorskCustom", "mnuLayoutWrellCustom"});
    }

    // Declaration order matters: m_window is last so it is destroyed before the state, dialogs and
    // log it refers to.
    MainState m_state;
    FakeDialogs m_dialogs;
    std::vector<std::string> m_log;
    std::unique_ptr<MainWindow> m_window;
};

// Before any refresh the state has no firmware and no layout, and layer -1 means no layer is
// chosen.
TEST_F(MainWindowTest, StartsWithNoFirmwareAndTheFirstTickSizesForIt) {
    EXPECT_EQ(m_window->objectName(), "frmMain");
    EXPECT_EQ(m_window->windowTitle(), "Yrk Keyloom - v1.6.458");
    EXPECT_EQ(m_state.windowTitle, "Yrk Keyloom - v1.6.458");
    EXPECT_EQ(m_state.firmwareType(), 0);
    EXPECT_EQ(m_state.layoutId(), 0);
    EXPECT_EQ(m_state.currentLayer, -1);
    EXPECT_EQ(m_window->statusTimer()->interval(), 100);
    // With this build's switches everything is visible except the RGB entry.
    EXPECT_FALSE(Action("mnuRGBColorPreset")->isVisible());
    EXPECT_TRUE(Action("mnuStaticMacroEditor")->isVisible());

    // The first refresh sets the status text with empty names and sizes the frames for having no
    // firmware.
    m_window->RefreshStatus();
    EXPECT_EQ(m_window->statusText(), "Layout : , Firmware Type : ");
    const FrameSizes s = m_window->frameSizes();
    // Frame sizes are in twips; the window size in pixels is the twips divided by 15, e.g. 11385 /
    // 15 = 759 wide.
    EXPECT_EQ(s.sourceHeight, 1220);
    EXPECT_EQ(s.chooseKeysTop, 1445);
    EXPECT_EQ(s.chooseKeysHeight, 1205);
    EXPECT_EQ(s.windowHeight, 3550);
    EXPECT_EQ(m_window->height(), 237);  // 3550 twips at 15 per pixel
    EXPECT_EQ(m_window->width(), 759);   // 11385 twips

    // After the first refresh the static macro editor entry, visible at start, is hidden as well,
    // since no firmware is chosen.
    EXPECT_FALSE(Action("mnuMacroEditor")->isVisible());
    EXPECT_FALSE(Action("mnuStaticMacroEditor")->isVisible());
    EXPECT_TRUE(Action("mnuTools")->isEnabled());
    for (const char* name :
         {"mnuFirmwareType", "mnuLayout", "mnuAddressTessit", "mnuAddressYrkCustom",
          "mnuLayoutTessitCustom", "mnuLoadKeymap", "mnuRestoreKeymap"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    // Every firmware and layout mark starts unchecked.
    EXPECT_TRUE(CheckedMarks().empty());
}

// An '&' in a caption marks the next letter as the keyboard mnemonic, so each caption is compared
// with its ampersand.
TEST_F(MainWindowTest, MenusCarryTheirCaptions) {
    const std::pair<const char*, const char*> captions[] = {
        {"mnuFile", "&File"},
        {"mnuNew", "&New"},
        {"mnuNewOriginalHeading", "> Original Firmware"},
        {"mnuNewYrkCustomHeading", "> Yrk Custom Firmware"},
        {"mnuOpen", "&Open"},
        {"mnuSave", "&Save"},
        {"mnuFirmwareUpload", "&Firmware Upload"},
        {"mnuLoadKeymap", "&Data Load - Keymap and Macro "},
        {"mnuRestoreKeymap", "&Restore - Keymap and Macro"},
        {"mnuExit", "&Exit"},
        {"mnuLayer", "Layer"},
        {"mnuLayerFn2", "FN2 (&Beyond FN)"},
        {"mnuFirmwareType", "Firmware T&ype"},  // Alt+T is Tools'
        {"mnuAddressGorskV2", "&Gorsk/Velin"},
        {"mnuAddressNubra", "Nu&bra"},
        {"mnuAddressYrkCustom", "Yrk Custom"},
        {"mnuLayout", "&Layout"},
        {"mnuLayoutBanthCirroCustom", "Banth/Cirro Custom"},
        {"mnuTools", "&Tools"},
        {"mnuStaticMacroEditor", "&Static Macro Editor"},
        {"mnuRGBColorPreset", "&RGB Color Preset"},
        {"mnuDebounceTester", "&Debounce Tester"},
        {"mnuHelp", "&Help"},
        {"mnuHelpHowToUse", "&How to use"},
        {"mnuHelpAbout", "&About"},
    };
    // Structured bindings walk the table; the streamed name identifies which entry failed.
    for (const auto& [name, caption] : captions) EXPECT_EQ(Action(name)->text(), caption) << name;
    // The New entries carry their caption, then after a tab where their program code comes from.
    for (const FirmwareChoice& c : FirmwareChoices())
        EXPECT_EQ(Action(c.newMenuControl.c_str())->text().section('\t', 0, 0).toStdString(),
                  c.newMenuCaption);
    // The headings are inert.
    EXPECT_FALSE(Action("mnuNewOriginalHeading")->isEnabled());
    EXPECT_FALSE(Action("mnuNewYrkCustomHeading")->isEnabled());
}

// One row per File > New entry: the expected status text, window height in twips, checked marks in
// CheckedMarks order, which macro editor is offered and whether RGB presets are.
struct NewCase {
    const char* key;
    const char* status;
    int windowHeight;
    std::vector<std::string> checked;
    bool macroEditor;  // else the static macro editor
    bool rgbOffered;
};

// gtest calls this to print a parameter in failure messages, so only the key is shown instead of
// the whole struct.
void PrintTo(const NewCase& c, std::ostream* os) {
    *os << c.key;
}

class NewCommandTest : public MainWindowTest, public ::testing::WithParamInterface<NewCase> {};

// The test checks that a single New plus a single refresh brings menus, status and height fully up
// to date.
TEST_P(NewCommandTest, MenusStatusAndHeightFollowWithinOneTick) {
    const NewCase& c = GetParam();
    const FirmwareChoice& choice = *ChoiceByKey(c.key);
    // The first refresh is run and the log cleared, so the log below holds only what New and its
    // refresh cause.
    m_window->RefreshStatus();
    m_log.clear();
    New(c.key);

    EXPECT_TRUE(m_dialogs.shown.empty()) << "nothing was dirty, so nothing is asked";
    EXPECT_EQ(m_state.firmwareType(), choice.firmwareType);
    EXPECT_EQ(m_state.layoutId(), choice.layoutId);
    EXPECT_TRUE(m_state.keymapLoaded());
    EXPECT_EQ(m_window->statusText().toStdString(), c.status);
    EXPECT_EQ(m_window->frameSizes().windowHeight, c.windowHeight);
    EXPECT_EQ(CheckedMarks(), c.checked);
    EXPECT_EQ(Action("mnuMacroEditor")->isVisible(), c.macroEditor);
    EXPECT_EQ(Action("mnuMacroEditor")->isEnabled(), c.macroEditor);
    EXPECT_EQ(Action("mnuStaticMacroEditor")->isVisible(), !c.macroEditor);
    EXPECT_EQ(Action("mnuRGBColorPreset")->isVisible(), c.rgbOffered);
    EXPECT_EQ(Action("mnuRGBColorPreset")->isEnabled(), c.rgbOffered);
    EXPECT_TRUE(Action("mnuLoadKeymap")->isEnabled());
    EXPECT_TRUE(Action("mnuFirmwareType")->isEnabled());
    EXPECT_TRUE(Action("mnuLayout")->isEnabled());

    // The command fills the layer list, clears the highlight and redraws; the tick then
    // rebuilds for the new firmware and shows the view of the layout.
    const std::string fill = "FillLayerList " + std::to_string(choice.firmwareType);
    const std::string show = "ShowView " + std::to_string(choice.layoutId);
    // The whole vector is compared, so any extra, missing or reordered view call fails the test.
    const std::vector<std::string> expected = {
        fill,
        fill,
        "PreparePalette",
        "HighlightPosition -1",
        "RefreshSourceView",
        fill,
        "PreparePalette",
        "HideAllViews",
        show,
        "LoadPositionOrder " + std::to_string(choice.layoutId)};
    EXPECT_EQ(m_log, expected);
}

// The naming lambda turns keys into test names; gtest names allow only letters, digits and
// underscores, so "banth-cirro-custom" becomes "banth_cirro_custom".
INSTANTIATE_TEST_SUITE_P(
    EveryEntry, NewCommandTest,
    ::testing::Values(NewCase{"orvane",
                              "Layout : Orvane, Firmware Type : Orvane",
                              9420,
                              {"mnuAddressOrvane", "mnuLayoutOrvane"},
                              true,
                              false},
                      NewCase{"gorsk",
                              "Layout : Gorsk/Velin, Firmware Type : Gorsk/Velin",
                              8940,
                              {"mnuAddressGorskV2", "mnuLayoutGorsk"},
                              true,
                              false},
                      NewCase{"tessit",
                              "Layout : Tessit, Firmware Type : Tessit",
                              9420,
                              {"mnuAddressTessit", "mnuLayoutTessit"},
                              true,
                              false},
                      NewCase{"nubra",
                              "Layout : Nubra, Firmware Type : Nubra",
                              9300,
                              {"mnuAddressNubra", "mnuLayoutNubra"},
                              true,
                              false},
                      NewCase{"orvane-custom",
                              "Layout : Orvane_Custom, Firmware Type : Yrk Custom",
                              10740,
                              {"mnuAddressYrkCustom"},
                              false,
                              false},
                      NewCase{"gorsk-custom",
                              "Layout : Gorsk_Custom, Firmware Type : Yrk Custom",
                              10260,
                              {"mnuAddressYrkCustom", "mnuLayoutGorskCustom"},
                              false,
                              false},
                      NewCase{"tessit-custom",
                              "Layout : Tessit_Custom, Firmware Type : Yrk Custom",
                              10740,
                              {"mnuAddressYrkCustom", "mnuLayoutTessitCustom"},
                              false,
                              false},
                      NewCase{"hesk-custom",
                              "Layout : Hesk_Custom, Firmware Type : Yrk Custom",
                              10740,
                              {"mnuAddressYrkCustom", "mnuLayoutHeskCustom"},
                              false,
                              false},
                      NewCase{"banth-cirro-custom",
                              "Layout : Banth/Cirro_Custom, Firmware Type : Yrk Custom",
                              10260,
                              {"mnuAddressYrkCustom", "mnuLayoutBanthCirroCustom"},
                              false,
                              false},
                      NewCase{"wrell-custom",
                              "Layout : Wrell_Custom, Firmware Type : Yrk Custom",
                              10620,
                              {"mnuAddressYrkCustom", "mnuLayoutWrellCustom"},
                              false,
                              true}),
    [](const auto& info) {
        std::string name = info.param.key;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// Going from a custom firmware that offers RGB presets to an original one must clear the old marks
// and hide RGB again.
TEST_F(MainWindowTest, SwitchingBetweenFirmwaresLeavesOnlyTheNewMarks) {
    m_window->RefreshStatus();
    New("wrell-custom");
    New("nubra");
    EXPECT_EQ(CheckedMarks(), (std::vector<std::string>{"mnuAddressNubra", "mnuLayoutNubra"}));
    EXPECT_FALSE(Action("mnuRGBColorPreset")->isVisible());
    // Layout entries of the other family are disabled, not only unchecked.
    EXPECT_FALSE(Action("mnuLayoutWrellCustom")->isEnabled());
    // Only the original entries are offered now.
    for (const char* name : {"mnuAddressOrvane", "mnuAddressGorskV2", "mnuAddressTessit",
                             "mnuAddressNubra", "mnuLayoutNubra"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    for (const char* name : {"mnuAddressYrkCustom", "mnuLayoutTessit", "mnuLayoutTessitCustom"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

// The state is made dirty so File > New must ask first; answering No must leave every part of the
// state and the views untouched.
TEST_F(MainWindowTest, DecliningTheQuestionChangesNothing) {
    m_window->RefreshStatus();
    New("tessit-custom");
    testing::SetKey(m_state, 3, 1, 0x2A);
    SetKeymapDirty(m_state, true);
    SetRgbDirty(m_state, true);
    // A full copy taken before the command, so fields can be compared after the question was
    // declined.
    const EditorState before = m_state;
    m_log.clear();

    // Queues the answer the fake dialog returns to the next question.
    m_dialogs.Answer(DialogAnswer::No);
    Trigger("mnuFileSetNubra");

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const FakeDialogs::Shown& q = m_dialogs.Last();
    EXPECT_EQ(q.text, "변경된 내용이 있습니다!\r\n진행하시겠습니까?");
    // The question's title names the firmware of the New entry that was chosen.
    EXPECT_EQ(q.title, "Nubra v1.12 키맵 설정");
    EXPECT_EQ(q.icon, DialogIcon::Exclamation);
    EXPECT_EQ(q.buttons, DialogButtons::YesNo);
    EXPECT_EQ(q.defaultButton, DialogAnswer::No);

    EXPECT_EQ(m_state.firmwareType(), before.firmwareType());
    EXPECT_EQ(m_state.layoutId(), before.layoutId());
    EXPECT_EQ(m_state.keymap(), before.keymap());
    EXPECT_TRUE(m_state.keymapDirty());
    EXPECT_TRUE(m_state.rgbDirty());
    ASSERT_EQ(m_state.image().LineCount(), before.image().LineCount());
    for (int i = 0; i < before.image().LineCount(); ++i)
        ASSERT_EQ(m_state.image().Line(i), before.image().Line(i)) << i;
    // No view call at all shows the command stopped before doing any work.
    EXPECT_TRUE(m_log.empty());
}

// Yes runs New, which clears keymap and macro dirty but leaves RGB dirty set.
TEST_F(MainWindowTest, YesToTheQuestionRunsNewAndKeepsRgbDirty) {
    SetKeymapDirty(m_state, true);
    SetMacroDirty(m_state, true);
    SetRgbDirty(m_state, true);
    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuFileSetHeskCustom");
    EXPECT_EQ(m_dialogs.Last().title, "Hesk Custom v1.x 키맵 설정");
    EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom);
    EXPECT_FALSE(m_state.keymapDirty());
    EXPECT_FALSE(m_state.macroDirty());
    EXPECT_TRUE(m_state.rgbDirty());
}

// Each row sets the three dirty flags, the answer (Ok meaning no question is expected), whether
// the call proceeds and the flags afterwards; a Yes clears only keymap dirty.
TEST_F(MainWindowTest, ConfirmDiscardChangesAsksOnlyWhenDirtyAndClearsKeymapDirtyOnly) {
    struct Case {
        bool keymap, macro, rgb;
        DialogAnswer answer;  // Ok: no question expected
        bool proceeds;
        bool keymapAfter, macroAfter, rgbAfter;
    };
    // For example, row {false, true, true, No} asks because macro is dirty, returns false and
    // leaves macro and RGB dirty set.
    const Case cases[] = {
        {false, false, false, DialogAnswer::Ok, true, false, false, false},
        {true, false, false, DialogAnswer::Yes, true, false, false, false},
        {true, false, false, DialogAnswer::No, false, true, false, false},
        {false, true, false, DialogAnswer::Yes, true, false, true, false},
        {false, false, true, DialogAnswer::Yes, true, false, false, true},
        {true, true, true, DialogAnswer::Yes, true, false, true, true},
        {true, true, true, DialogAnswer::Cancel, false, true, true, true},
        {false, true, true, DialogAnswer::No, false, false, true, true},
    };
    for (const Case& c : cases) {
        m_dialogs.shown.clear();
        SetKeymapDirty(m_state, c.keymap);
        SetMacroDirty(m_state, c.macro);
        SetRgbDirty(m_state, c.rgb);
        // An answer is queued only for rows that expect a question.
        if (c.answer != DialogAnswer::Ok) m_dialogs.Answer(c.answer);
        EXPECT_EQ(m_window->ConfirmDiscardChanges(QStringLiteral("파일 열기")), c.proceeds);
        EXPECT_EQ(m_dialogs.shown.size(), c.answer == DialogAnswer::Ok ? 0u : 1u);
        EXPECT_EQ(m_state.keymapDirty(), c.keymapAfter);
        EXPECT_EQ(m_state.macroDirty(), c.macroAfter);
        EXPECT_EQ(m_state.rgbDirty(), c.rgbAfter);
    }
    // After a Yes that left MacroDirty set, the next destructive command asks again.
    m_dialogs.shown.clear();
    // Because a Yes leaves macro dirty set, two calls in a row both ask, giving two shown
    // questions.
    SetKeymapDirty(m_state, false);
    SetMacroDirty(m_state, true);
    m_dialogs.Answer(DialogAnswer::Yes);
    EXPECT_TRUE(m_window->ConfirmDiscardChanges(QStringLiteral("A")));
    m_dialogs.Answer(DialogAnswer::No);
    EXPECT_FALSE(m_window->ConfirmDiscardChanges(QStringLiteral("B")));
    EXPECT_EQ(m_dialogs.shown.size(), 2u);
}

// Choosing a firmware type keeps the edited keymap and its dirty flag, swaps the image for that
// firmware's template, and lets the layout and marks follow at the next refresh.
TEST_F(MainWindowTest, FirmwareTypeKeepsTheKeymapAndTheTickFollowsTheNewType) {
    m_window->RefreshStatus();
    New("nubra");
    testing::SetKey(m_state, 10, 0, 0x05);
    SetKeymapDirty(m_state, true);
    const Keymap keymap = m_state.keymap();
    // The command asks nothing even though the keymap is dirty.
    Trigger("mnuAddressTessit");
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_EQ(m_state.firmwareType(), firmware::kTessit);
    EXPECT_TRUE(Action("mnuAddressNubra")->isChecked()) << "the menus follow at the refresh";
    EXPECT_EQ(m_state.keymap(), keymap);
    EXPECT_TRUE(m_state.keymapDirty());
    // The image line count equals the Tessit template's, showing the image was replaced while the
    // keymap was not.
    EXPECT_EQ(m_state.image().LineCount(), ChoiceByKey("tessit")->templateLineCount);

    // Only this refresh moves the layout and the checked marks to the new type.
    m_window->RefreshStatus();
    EXPECT_EQ(m_state.layoutId(), layout::kTessit);
    EXPECT_EQ(CheckedMarks(), (std::vector<std::string>{"mnuAddressTessit", "mnuLayoutTessit"}));
    EXPECT_EQ(m_window->statusText(), "Layout : Tessit, Firmware Type : Tessit");

    // Choosing the checked entry again keeps its mark, and keeps the image: reloading the
    // template would throw away the macros written into it (and an opened file's own code).
    testing::EditImage(
        m_state, [](FirmwareImage& image) { ASSERT_TRUE(image.WriteImageByte(0x00C0, 0x2A)); });
    SetMacroDirty(m_state, true);
    const FirmwareImage edited = m_state.image();
    Trigger("mnuAddressTessit");
    m_window->RefreshStatus();
    EXPECT_TRUE(Action("mnuAddressTessit")->isChecked());
    EXPECT_EQ(m_state.image().ReadImageBytes(0x00C0, 1), "2A");
    EXPECT_TRUE(m_state.image() == edited);
}

// Switching between custom layouts rewrites the layout record in the image and swaps the shown
// view, but must not refill the layer list or rebuild the palette.
TEST_F(MainWindowTest, CustomLayoutSwapsViewWithoutRebuildingMenusOrPalette) {
    m_window->RefreshStatus();
    New("tessit-custom");
    // The image line is kept so the layout switch can be shown to rewrite it while keeping it a
    // valid record.
    const std::string idLine = m_state.image().Line(1407);
    m_log.clear();

    Trigger("mnuLayoutHeskCustom");
    EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(m_state.image().ReadImageBytes(0x57F0, 2), "0202");
    EXPECT_NE(m_state.image().Line(1407), idLine);
    EXPECT_TRUE(IsValidRecord(m_state.image().Line(1407)));
    m_window->RefreshStatus();

    // Only the source view redraw and the view swap appear; no FillLayerList or PreparePalette
    // call is expected.
    EXPECT_EQ(m_log, (std::vector<std::string>{"RefreshSourceView", "HideAllViews", "ShowView 11",
                                               "LoadPositionOrder 11"}));
    EXPECT_EQ(CheckedMarks(),
              (std::vector<std::string>{"mnuAddressYrkCustom", "mnuLayoutHeskCustom"}));
    EXPECT_EQ(m_window->statusText(), "Layout : Hesk_Custom, Firmware Type : Yrk Custom");

    // The Yrk Custom mark is an indicator: choosing it changes nothing.
    Trigger("mnuAddressYrkCustom");
    EXPECT_TRUE(Action("mnuAddressYrkCustom")->isChecked());
}

// The menus that the status refresh enables must take clicks on their entries, not only show
// them: a menu enabled in the bar over a disabled popup looks usable but ignores the mouse.
TEST_F(MainWindowTest, MenusEnabledByTheTickTakeClicksOnTheirEntries) {
    // The window must be shown for popups and mouse clicks to reach the menus.
    m_window->show();
    m_window->RefreshStatus();
    New("tessit");
    const std::pair<const char*, const char*> entries[] = {
        {"mnuTools", "mnuKeyTester"},
        {"mnuLayout", "mnuLayoutTessit"},
        {"mnuFirmwareType", "mnuAddressNubra"},
    };
    for (const auto& [menuName, entryName] : entries) {
        QMenu* menu = m_window->menu(QString::fromUtf8(menuName));
        QAction* entry = Action(entryName);
        ASSERT_TRUE(menu && entry && entry->isEnabled()) << entryName;
        QSignalSpy chosen(entry, &QAction::triggered);
        // Opens the popup and clicks the centre of the entry's rectangle; the spy counts triggered
        // signals, so a disabled popup would give zero.
        menu->popup(QPoint(0, 0));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        EXPECT_EQ(chosen.count(), 1) << entryName;
        menu->hide();
    }
    // The last entry clicked was the Nubra firmware type, so the click really ran the command.
    EXPECT_EQ(m_state.firmwareType(), firmware::kNubra);
}

// Two refreshes with nothing changed must make no view call and keep the height New produced.
TEST_F(MainWindowTest, AQuietTickRebuildsNothing) {
    m_window->RefreshStatus();
    New("gorsk-custom");
    m_log.clear();
    m_window->RefreshStatus();
    m_window->RefreshStatus();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_window->frameSizes().windowHeight, 10260);
}

// A firmware type of none empties the source layer list but leaves the target list, the view and
// the layout mark.
TEST_F(MainWindowTest, UnrecognisedFileEmptiesTheLayerListButKeepsTheView) {
    m_window->RefreshStatus();
    New("tessit-custom");
    m_window->parts().cboLayer->addItems({"Layer 1", "Layer 2"});
    m_window->parts().cboToLayer->addItems({"Layer 1", "Layer 2"});
    // Sets the type directly rather than opening a file.
    testing::SetFirmwareType(m_state, firmware::kNone);  // as a failed recognition leaves it
    m_window->RefreshStatus();
    EXPECT_EQ(m_window->parts().cboLayer->count(), 0);
    EXPECT_EQ(m_window->parts().cboToLayer->count(), 2);
    EXPECT_EQ(m_window->statusText(), "Layout : Tessit_Custom, Firmware Type : ");
    // The view stays (bottom 3495) and no palette: " Choose Keys " is 3495 + 105 high.
    const FrameSizes s = m_window->frameSizes();
    EXPECT_EQ(s.sourceHeight, 3615);
    EXPECT_EQ(s.chooseKeysHeight, 3600);
    // Window height is 3840 + 3600 + 900 = 8340, using the choose-keys height of 3600 from above.
    EXPECT_EQ(s.windowHeight, 3840 + 3600 + 900);
    EXPECT_TRUE(CheckedMarks() == std::vector<std::string>{"mnuLayoutTessitCustom"});
}

// Without a key map of a recognised firmware there is no layer to choose or copy: the layer
// strip's lists and "Copy Layer" are off, so Copy Layer cannot answer "원본과 대상이 같습니다.".
TEST_F(MainWindowTest, LayerStripIsOffWithoutAKeymap) {
    // The lambda counts how many of the three strip widgets are enabled.
    const MainWindowParts& parts = m_window->parts();
    const std::vector<QWidget*> strip = {parts.cboLayer, parts.cboToLayer, parts.cmdLayerCopy};
    auto enabled = [&] {
        int n = 0;
        for (QWidget* w : strip) n += w->isEnabled() ? 1 : 0;
        return n;
    };
    m_window->RefreshStatus();
    EXPECT_EQ(enabled(), 0) << "no firmware yet";
    m_window->show();
    // A click on a disabled button delivers nothing, so no dialog may appear.
    QTest::mouseClick(parts.cmdLayerCopy, Qt::LeftButton);
    EXPECT_TRUE(m_dialogs.shown.empty());

    New("tessit-custom");
    // After New all three widgets are enabled.
    EXPECT_EQ(enabled(), 3);
    testing::SetFirmwareType(m_state, firmware::kNone);  // an opened file was not recognised
    m_window->RefreshStatus();
    EXPECT_EQ(enabled(), 0);
    QTest::mouseClick(parts.cmdLayerCopy, Qt::LeftButton);
    EXPECT_TRUE(m_dialogs.shown.empty());
}

// The caption names the current document: after File > New no version of an earlier file stays.
TEST_F(MainWindowTest, NewResetsTheCaptionOfAnEarlierFile) {
    // SetCaption imitates a caption left by opening a file; each New must restore the plain window
    // title.
    for (const char* key : {"orvane", "hesk-custom"}) {
        m_window->SetCaption("Yrk Keyloom - v1.6.458 @1.6.458");  // as after opening a file
        New(key);
        EXPECT_EQ(m_window->windowTitle(), "Yrk Keyloom - v1.6.458") << key;
    }
}

// Only one of the listed ids starts a New; the others leave the firmware type at 0.
TEST_F(MainWindowTest, NewForFirmwareIdRunsOnlyKnownCustomIds) {
    for (const char* id : {"0203", "", "0200", "F00F"}) {
        m_window->NewForFirmwareId(id);
        EXPECT_EQ(m_state.firmwareType(), 0) << id;
    }
    // This id selects the custom firmware with the Wrell custom layout.
    m_window->NewForFirmwareId("0206");
    EXPECT_EQ(m_state.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(m_state.layoutId(), layout::kWrellCustom);
}

// Exit and the close box ask the same question; No keeps the window and the edits.
TEST_F(MainWindowTest, ExitAndTheCloseBoxAskTheSameQuestion) {
    // Both the Exit command and close() must ask while macro changes are unsaved.
    m_window->show();
    QSignalSpy closed(m_window.get(), &MainWindow::closed);
    SetMacroDirty(m_state, true);
    const std::function<void()> ways[] = {
        [&] { Trigger("mnuExit"); },
        [&] { m_window->close(); },  // the close box; Alt+F4 is the window manager's close
    };
    // Each way is answered No; the window must stay visible, emit no closed signal and keep macro
    // dirty.
    for (const auto& way : ways) {
        m_dialogs.shown.clear();
        m_dialogs.Answer(DialogAnswer::No);
        way();
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.Last().title, "프로그램 종료");
        EXPECT_EQ(m_dialogs.Last().defaultButton, DialogAnswer::No);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_TRUE(m_state.macroDirty());
    }

    // A Yes on close() hides the window and emits closed once.
    m_dialogs.Answer(DialogAnswer::Yes);
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(closed.count(), 1);

    // Nothing unsaved: no question.
    SetMacroDirty(m_state, false);
    m_window->show();
    m_dialogs.shown.clear();
    Trigger("mnuExit");
    EXPECT_TRUE(m_dialogs.shown.empty());
    // With nothing dirty, Exit closes at once, bringing the closed count to two.
    EXPECT_EQ(closed.count(), 2);
}

// Edition switches: what each hides at start-up.
struct FlagCase {
    const char* name;
    void (*change)(FeatureFlags&);
    std::vector<const char*> hidden;
    std::vector<const char*> stillVisible;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

// Flags decide visibility when the window is built, so this fixture delays Start until the flags
// are changed.
class FeatureFlagTest : public MainWindowTest, public ::testing::WithParamInterface<FlagCase> {
  protected:
    void SetUp() override {}
};

// Each case edits the flags, then builds the window and checks which entries are hidden and which
// stay visible.
TEST_P(FeatureFlagTest, HidesItsEntriesAtStartUp) {
    GetParam().change(m_state.flags);
    Start();
    for (const char* name : GetParam().hidden) EXPECT_FALSE(Action(name)->isVisible()) << name;
    for (const char* name : GetParam().stillVisible) EXPECT_TRUE(Action(name)->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, FeatureFlagTest,
    ::testing::Values(
        FlagCase{"NoOriginals",
                 [](FeatureFlags& f) { f.EnableOriginalFirmwares = false; },
                 {"mnuFileSetGorskV2", "mnuNewSepTop", "mnuAddressGorskV2", "mnuLayoutSep",
                  "mnuLayoutGorsk"},
                 {"mnuFileSetTessit", "mnuAddressTessit"}},
        FlagCase{"NoYrkCustom",
                 [](FeatureFlags& f) { f.EnableYrkCustom = false; },
                 {"mnuHelpSep", "mnuNewSepYrkBefore", "mnuNewSepYrkAfter", "mnuFileSepDataLoad",
                  "mnuNewYrkCustomHeading", "mnuLoadKeymap", "mnuRestoreKeymap",
                  "mnuLayoutTessitCustom", "mnuLayoutHeskCustom", "mnuLayoutBanthCirroCustom",
                  "mnuLayoutGorskCustom", "mnuLayoutWrellCustom", "mnuStaticMacroEditor"},
                 {"mnuMacroEditor", "mnuFileSetTessitCustom"}},
        FlagCase{"NoHesk",
                 [](FeatureFlags& f) { f.EnableHeskCustom = false; },
                 {"mnuLayoutHeskCustom", "mnuFileSetHeskCustom"},
                 {"mnuLayoutTessitCustom"}},
        FlagCase{"NoOrvaneCustom",
                 [](FeatureFlags& f) { f.EnableOrvaneCustom = false; },
                 {"mnuFileSetOrvaneCustom"},
                 {"mnuFileSetOrvane"}},
        FlagCase{"NoMacroEditor",
                 [](FeatureFlags& f) { f.EnableMacroEditor = false; },
                 {"mnuMacroEditor"},
                 {"mnuStaticMacroEditor"}},
        FlagCase{"NoUpload",
                 [](FeatureFlags& f) { f.EnableFirmwareUpload = false; },
                 {"mnuFirmwareUpload", "mnuFileSepUpload"},
                 {"mnuOpen"}},
        FlagCase{
            "RgbBuild", [](FeatureFlags& f) { f.RgbBuild = true; }, {}, {"mnuRGBColorPreset"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the custom firmware switch, the static macro editor must stay hidden even when the state
// later reaches a custom firmware and layout.
TEST_F(FeatureFlagTest, WithoutYrkCustomTheStaticMacroEditorNeverShows) {
    m_state.flags.EnableYrkCustom = false;
    Start();
    // The flag reads false after Start.
    EXPECT_FALSE(m_state.flags.EnableStaticMacroEditor);
    m_window->RefreshStatus();
    testing::SetFirmwareType(m_state, firmware::kYrkCustom);  // as an opened file could set it
    testing::SetLayout(m_state, layout::kTessitCustom);
    m_window->RefreshStatus();
    EXPECT_FALSE(Action("mnuStaticMacroEditor")->isVisible());
}

// In an RGB build the preset entry is visible from start but only enabled once some firmware has
// been chosen.
TEST_F(FeatureFlagTest, RgbBuildOffersPresetsForEveryLayoutButNotForNone) {
    m_state.flags.RgbBuild = true;
    Start();
    m_window->RefreshStatus();
    EXPECT_TRUE(Action("mnuRGBColorPreset")->isVisible());
    EXPECT_FALSE(Action("mnuRGBColorPreset")->isEnabled());
    New("tessit-custom");
    EXPECT_TRUE(Action("mnuRGBColorPreset")->isEnabled());
    New("orvane");
    EXPECT_TRUE(Action("mnuRGBColorPreset")->isEnabled());
}

}  // namespace
}  // namespace keyloom
