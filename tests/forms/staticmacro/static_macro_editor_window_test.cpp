/*
 * Drives the static macro editor window through an EditorHarness, which supplies the editor state,
 * fake dialogs, a fake keyboard and the capture target, and checks both what the window shows and
 * what ends up in the firmware image. Most tests use the StaticEditorTest fixture. Open writes a
 * store into the image and then builds the window, Load picks a slot and clicks Load, and Entry
 * reads a slot back from the state's store after Apply or closing. Box texts are read through
 * h.dialogs.Last(), and TakeShown drops the boxes seen so far so later checks see only new ones.
 * Two tests build their own harness to cover the Tools menu entry and a Save and reopen of the
 * file.
 */
#include "forms/staticmacro/static_macro_editor_window.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "core/staticmacros/static_macro_store.h"
#include "forms/keyboard_focus.h"
#include "forms/macroeditor/editor_harness.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Key code the fake keyboard takes for left Shift; one tap of it records as two Shift/L items.
constexpr int kVkShiftL = 160;
// Key code pressed in the recording test; a single Down of it records as two Alt/R items, each
// stored as 156.
constexpr int kVkHangul = 21;
// Byte stored for each Shift/L item, as Entry(...).data shows after Apply.
constexpr int kShiftL = 151;

// Full text of the box shown when Apply succeeds; tests compare it whole, not by prefix.
const QString kApplied =
    QStringLiteral("적용되었습니다.\r\n\r\nFile > Save 메뉴를 통해 저장하시기 바랍니다.");
// Box text when Apply finds a modifier press with no matching release.
const QString kUnfinished = QStringLiteral("입력이 완료되지 않은 키가 있습니다.");

// A Yrk Custom image whose static macros are those given (the rest empty), and the editor over
// it, opened from the Tools menu's window class without a modal loop.
class StaticEditorTest : public ::testing::Test {
  protected:
    // Every fixture test starts from the tessit-custom image; Open, or h.Make in the layout tests,
    // must run before w is used.
    StaticEditorTest() : h("tessit-custom") {}

    void Open(const StaticMacroStore& macros = {}) {
        // The store goes into the image before the window exists, so the window reads it when
        // built; a refused write fails the test here rather than later.
        testing::EditImage(h.state, [&](FirmwareImage& image) {
            EXPECT_EQ(WriteStaticMacros(image, macros).status, StaticWriteStatus::Written);
        });
        w = h.Make<StaticMacroEditorWindow>();
        // Drops any boxes shown while building the window.
        h.TakeShown();
    }
    void Load(int index) {
        ChooseIndex(w.get(), index);
        Click(w.get(), "cmdLoad");
        // The box numbers slots from 1, so Load(4) expects the text to start with Macro 5.
        EXPECT_EQ(h.dialogs.Last().text,
                  QStringLiteral("Macro %1(을)를 로드하였습니다.").arg(index + 1));
        h.TakeShown();
    }
    const StaticMacro& Entry(int i) const {
        // Reads the state's store, not the window, so it shows only what Apply or closing has
        // written; i is not range-checked.
        return h.state.staticMacros().entries[static_cast<size_t>(i)];
    }
    QLineEdit* Interval() { return Control<QLineEdit>(w.get(), "txtInterval"); }

    EditorHarness h;
    std::unique_ptr<StaticMacroEditorWindow> w;
};

TEST_F(StaticEditorTest, OpensWithTheStoreOfTheImageAndNoSlot) {
    StaticMacroStore macros;
    // Slot 4 holds bytes 4, 5, 6 with delay 30 and loop 1; these three bytes are the whole store's
    // use, giving 3 Use and 4997 Remaining of 5000.
    macros.entries[4] = {{4, 5, 6}, 30, 1};
    Open(macros);
    EXPECT_EQ(w->windowTitle(), " Yrk Static Macro Editor");
    EXPECT_EQ(h.capture.state.captureTarget, "Custom");
    EXPECT_EQ(Control<QComboBox>(w.get(), "cboMacroIndex")->itemText(19), "SM 20");
    EXPECT_EQ(Text(w.get(), "lblIndex"), "Nothing");
    EXPECT_EQ(Text(w.get(), "txtInterval"), "1");
    EXPECT_EQ(Text(w.get(), "lblCapacity"), "[3 Use/4997 Remaining]");
    // No slot is loaded yet, so Apply has nothing to write and shows the no-macro box.
    Click(w.get(), "cmdApply");
    EXPECT_TRUE(h.dialogs.Last().text.startsWith("설정된 매크로가 없습니다."));

    // Loading shows the bytes both as text abc and as items A, B, C, and the index label takes the
    // combo's name for index 4.
    Load(4);
    EXPECT_EQ(Text(w.get(), "txtMacro"), "abc");
    EXPECT_EQ(Text(w.get(), "txtInterval"), "30");
    EXPECT_TRUE(Control<QCheckBox>(w.get(), "chkLoopMacro")->isChecked());
    EXPECT_EQ(Text(w.get(), "lblIndex"), "SM 5");  // as the index list names it
    EXPECT_EQ(Items(w.get()), QStringList({"A", "B", "C"}));
}

TEST_F(StaticEditorTest, TheListsShowTheirLongestEntryWhole) {
    Open();
    for (const char* name : {"cboMacroType", "cboMacroIndex"}) {
        const auto* list = Control<QComboBox>(w.get(), name);
        // Each combo must need no more width than it has, so its longest entry is not cut off.
        EXPECT_LE(list->sizeHint().width(), list->width()) << name;
    }
}

TEST_F(StaticEditorTest, AClickedModifierMustBeReleasedBeforeApply) {
    Open();
    // Slot 2 starts empty, so a refused Apply can be seen to leave it empty.
    Load(2);
    ChooseType(w.get(), 1);
    // One click adds a press of the modifier and lights indicator 2; the second click below adds
    // the release and turns it off.
    Click(w.get(), "lblKeyDown_2");
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L"}));
    EXPECT_TRUE(IndicatorOn(w.get(), 2));
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, kUnfinished);
    EXPECT_EQ(h.dialogs.Last().title, "Macro Apply");
    EXPECT_TRUE(Entry(2).data.empty());

    Click(w.get(), "lblKeyDown_2");
    EXPECT_FALSE(IndicatorOn(w.get(), 2));
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, kApplied);
    // The press and the release are stored as the same byte, and the editor state is marked dirty.
    EXPECT_EQ(Entry(2).data, (Bytes{kShiftL, kShiftL}));
    EXPECT_TRUE(h.state.macroDirty());
}

TEST_F(StaticEditorTest, DeletingAModifierItemTogglesItsIndicator) {
    Open();
    ChooseType(w.get(), 1);
    Click(w.get(), "lblKeyDown_1");
    EXPECT_TRUE(IndicatorOn(w.get(), 1));
    // Deleting the press item turns its indicator back off, leaving the list empty.
    Click(w.get(), "cmdItemDelete");
    EXPECT_FALSE(IndicatorOn(w.get(), 1));
    EXPECT_TRUE(Items(w.get()).isEmpty());

    // A recorded press and release; deleting the release leaves a press waiting.
    Click(w.get(), "cmdRecStart");
    h.keyboard.Tap(kVkShiftL);
    Click(w.get(), "cmdRecEnd");
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L", "Shift/L"}));
    Click(w.get(), "cmdItemDelete");
    EXPECT_TRUE(IndicatorOn(w.get(), 2));
    EXPECT_EQ(Selected(w.get()), 0);
}

TEST_F(StaticEditorTest, DelayGoesAboveTheSelectedItemOrAtTheEnd) {
    Open();
    ChooseType(w.get(), 1);
    Click(w.get(), "cmdRecStart");
    h.keyboard.Tap('A');
    h.keyboard.Tap('B');
    Click(w.get(), "cmdRecEnd");
    Select(w.get(), 0);
    // With item 0 selected, the 20ms delay goes above it and the selection follows A to index 1.
    Click(w.get(), "cmdDelay_0");
    EXPECT_EQ(Items(w.get()), QStringList({"20ms", "A", "B"}));
    EXPECT_EQ(Selected(w.get()), 1);
    Select(w.get(), -1);
    // With no selection the 1sec delay is appended and becomes the selected item, index 3.
    Click(w.get(), "cmdDelay_5");
    EXPECT_EQ(Items(w.get()), QStringList({"20ms", "A", "B", "1sec"}));
    EXPECT_EQ(Selected(w.get()), 3);
}

TEST_F(StaticEditorTest, IntervalBoxIsCorrectedAtEachKeyRelease) {
    Open();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"300", "250"}, {"x", "1"}, {"25", "25"}, {"7a", "1"}};
    for (const auto& c : cases) {
        Interval()->clear();
        QTest::keyClicks(Interval(), c.typed);
        EXPECT_EQ(Interval()->text(), c.shown) << c.typed;
    }
    // Backspacing the 1 leaves the box blank, which the correction also turns back into 1.
    QTest::keyClick(Interval(), Qt::Key_Backspace);
    QTest::keyClick(Interval(), Qt::Key_Backspace);
    EXPECT_EQ(Interval()->text(), "1");  // blank
}

TEST_F(StaticEditorTest, ApplyTakesOnlyAWholeIntervalUpTo250) {
    Open();
    Load(0);
    Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("ok");
    const struct {
        const char* pasted;
        int stored;  // -1: refused
    } cases[] = {{"-5", -1}, {"2.5", -1}, {"abc", -1}, {"", -1}, {"300", 250}, {"0", 0}};
    for (const auto& c : cases) {
        StaticMacroStore store = h.state.staticMacros();
        // The delay is reset to 9 before each case so a refused Apply can be seen to keep the old
        // value.
        store.entries[0].delay = 9;
        testing::SetStaticMacros(h.state, store);
        Interval()->setText(c.pasted);  // no key release: as pasted with the mouse
        Click(w.get(), "cmdApply");
        if (c.stored < 0) {
            EXPECT_TRUE(h.dialogs.Last().text.startsWith("매크로 간격이 올바르지 않습니다."))
                << c.pasted;
            EXPECT_EQ(Entry(0).delay, 9) << c.pasted;
        } else {
            EXPECT_EQ(h.dialogs.Last().text, kApplied) << c.pasted;
            EXPECT_EQ(Entry(0).delay, c.stored) << c.pasted;
        }
    }
}

TEST_F(StaticEditorTest, CapacityCountsTheWholeStoreAndApplyStopsBelow5000) {
    StaticMacroStore macros;
    // Slot 1 holds 4997 bytes, so typing abc into slot 0 brings the total to exactly 5000.
    macros.entries[1].data.assign(4997, 4);
    Open(macros);
    Load(0);
    Type(w.get(), "abc");
    // The capacity label is refreshed by hand after typing.
    w->RefreshStatus();
    EXPECT_EQ(Text(w.get(), "lblCapacity"), "[5000 Use/0 Remaining]");
    EXPECT_EQ(CapacityColour(w.get()), kLightGreen);
    // Apply is refused at 5000 even though the label still shows 0 Remaining in green, and slot 0
    // stays empty.
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, "작성 가능한 최대 크기를 초과하였습니다.");
    EXPECT_TRUE(Entry(0).data.empty());
    // The upper-case D adds three bytes, giving 5003 Use and -3 Remaining, shown in red.
    Type(w.get(), "D");  // Shift press, D, Shift release
    w->RefreshStatus();
    EXPECT_EQ(Text(w.get(), "lblCapacity"), "[5003 Use/-3 Remaining]");
    EXPECT_EQ(CapacityColour(w.get()), kLightRed);
}

TEST_F(StaticEditorTest, RefusalsOfTheConversionsStoreNothing) {
    Open();
    Load(0);
    const struct {
        const char* text;
        const char* headline;
    } cases[] = {
        {"a", "한 바이트짜리 매크로는 저장할 수 없습니다."},
        {"ab가", "키보드로 입력할 수 없는 문자가 있습니다."},
    };
    // A one-byte macro and text holding a character outside the keyboard table are each refused
    // with their own box, and slot 0 stays empty.
    for (const auto& c : cases) {
        Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText(QString::fromUtf8(c.text));
        Click(w.get(), "cmdApply");
        EXPECT_TRUE(h.dialogs.Last().text.startsWith(QString::fromUtf8(c.headline))) << c.text;
        EXPECT_TRUE(Entry(0).data.empty()) << c.text;
    }
}

TEST_F(StaticEditorTest, RecordingTakesPressesAndReleasesWithTheYrkCustomTable) {
    Open();
    Load(0);
    ChooseType(w.get(), 1);
    Click(w.get(), "cmdRecStart");
    // While recording, the slot, type, load, apply and exit controls are all disabled.
    for (const char* name : {"cboMacroIndex", "cboMacroType", "cmdLoad", "cmdApply", "cmdEndMacro"})
        EXPECT_FALSE(Control(w.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(h.keyboard.Down(kVkShiftL));  // never swallowed
    h.keyboard.Tap('A');
    h.keyboard.Up(kVkShiftL);
    h.keyboard.Down(kVkHangul);
    Click(w.get(), "cmdRecEnd");
    // Ending the recording stops the fake keyboard from running.
    EXPECT_FALSE(h.keyboard.running());
    // The Shift press and release surround A, and the single press of kVkHangul records as two
    // Alt/R items.
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L", "A", "Shift/L", "Alt/R", "Alt/R"}));
    EXPECT_FALSE(IndicatorOn(w.get(), 2));  // recording leaves the indicators alone
    Click(w.get(), "cmdApply");
    // A is stored as 4 and each Alt/R as 156, between the two Shift/L bytes.
    EXPECT_EQ(Entry(0).data, (Bytes{kShiftL, 4, kShiftL, 156, 156}));
}

// A recording not yet applied is not dropped unasked: Exit and the close box ask as for typed
// text, No keeps the window and its items; after Apply nothing is asked.
TEST_F(StaticEditorTest, ExitAsksBeforeDroppingARecording) {
    const QString question = QStringLiteral("변경된 내용이 있습니다!\r\n진행하시겠습니까?");
    Open();
    Load(0);
    ChooseType(w.get(), 1);
    Click(w.get(), "cmdRecStart");
    h.keyboard.Tap('A');
    h.keyboard.Tap('B');
    Click(w.get(), "cmdRecEnd");
    // ASSERT so the loop below starts from the recorded items.
    ASSERT_EQ(Items(w.get()), QStringList({"A", "B"}));
    h.TakeShown();
    // Both ways out are tried in turn, each answered No; each must show the prompt once and keep
    // the window with its items.
    for (const auto& exit : std::initializer_list<std::function<void()>>{
             [&] { Click(w.get(), "cmdEndMacro"); }, [&] { w->close(); }}) {
        h.dialogs.Answer(DialogAnswer::No);
        exit();
        const auto shown = h.TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, question);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Items(w.get()), QStringList({"A", "B"}));
    }
    // After Apply nothing is left unapplied, so Exit closes with no prompt and slot 0 holds A and
    // B as 4, 5.
    Click(w.get(), "cmdApply");
    h.TakeShown();
    Click(w.get(), "cmdEndMacro");
    EXPECT_TRUE(h.TakeShown().empty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Entry(0).data, (Bytes{4, 5}));
}

TEST_F(StaticEditorTest, ClosingUnchangedRewritesTheRegionInTheCurrentLayout) {
    // Clears the marker byte and puts a stale byte behind the macros, so the image differs from
    // what a fresh write gives.
    testing::EditImage(h.state, [](FirmwareImage& image) {
        image.WriteImageByte(kStaticMarkerAddress, 0x00);
        image.WriteImageByte(0x6000, 0x5A);  // stale byte behind the macros
    });
    // The expected image is the same store read and written again, which sets the marker and
    // clears the stale byte.
    FirmwareImage expected = h.state.image();
    StaticMacroStore store;
    ReadStaticMacros(expected, store);
    ASSERT_EQ(WriteStaticMacros(expected, store).status, StaticWriteStatus::Written);

    // Closing without any edit still rewrites the region: marker 0x01, stale byte 0xFF, and every
    // other byte as in expected.
    w = h.Make<StaticMacroEditorWindow>();
    Click(w.get(), "cmdEndMacro");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(h.state.image().ReadByte(kStaticMarkerAddress), 0x01);
    EXPECT_EQ(h.state.image().ReadByte(0x6000), 0xFF);
    EXPECT_EQ(h.state.image(), expected);
}

TEST_F(StaticEditorTest, AnImageInTheOlderLayoutKeepsItsMacros) {
    testing::EditImage(h.state, [](FirmwareImage& image) {
        // Blanks the whole region and the marker to 0xFF, then places one macro in the older
        // layout; 0x5902 is left at 0xFF.
        for (int a = kStaticTableAddress; a <= kStaticDataLast; ++a) image.WriteImageByte(a, 0xFF);
        image.WriteImageByte(kStaticMarkerAddress, 0xFF);
        image.WriteImageByte(0x5900, 5);  // slot 1: delay 5, then the bytes 4, 5
        image.WriteImageByte(0x5901, 4);
        image.WriteImageByte(0x5903, 5);
    });
    w = h.Make<StaticMacroEditorWindow>();
    // Closing reads the older layout and writes it back in the current one, keeping slot 1 with no
    // loop and setting the marker.
    Click(w.get(), "cmdEndMacro");
    StaticMacroStore read;
    ReadStaticMacros(h.state.image(), read);
    EXPECT_EQ(read.entries[1], (StaticMacro{{4, 5}, 5, 0}));
    EXPECT_EQ(h.state.image().ReadByte(kStaticMarkerAddress), 0x01);
}

TEST_F(StaticEditorTest, ClosingReportsAStoreTheWriterRefused) {
    Open();
    StaticMacroStore store = h.state.staticMacros();
    // 5001 bytes go straight into the state without Apply, so only the writer at close can refuse
    // them.
    store.entries[7].data.assign(5001, 4);
    testing::SetStaticMacros(h.state, store);
    const FirmwareImage before = h.state.image();
    Click(w.get(), "cmdEndMacro");
    EXPECT_TRUE(h.dialogs.Last().text.startsWith("매크로를 펌웨어에 쓰지 못했습니다."));
    // The refused write leaves every byte of the image as it was.
    EXPECT_EQ(h.state.image(), before);
}

TEST(StaticEditorOpen, ToolsMenuOpensItAndRefusesAnImageWithoutTheRegion) {
    EditorHarness h("wrell-custom");
    h.TriggerMain("mnuStaticMacroEditor");
    auto* w = h.main->findChild<StaticMacroEditorWindow*>("frmYrkCustomMacro");
    ASSERT_NE(w, nullptr);
    // The main window's status timer is stopped while the editor is open; after Exit it must be
    // running again or have already fired.
    EXPECT_FALSE(h.main->statusTimer()->isActive());
    // The one tick after the editor closes may already have run on a slow machine.
    QSignalSpy ticks(h.main->statusTimer(), &QTimer::timeout);
    ASSERT_TRUE(ExitAndWait(w));
    EXPECT_TRUE(h.main->statusTimer()->isActive() || ticks.count() > 0);

    // No Yrk Custom ID record.
    testing::EditImage(h.state, [](FirmwareImage& image) { image.WriteImageByte(0x57F0, 0x00); });
    // Opening directly on the image without its ID record returns no window and shows a refusal
    // box.
    EXPECT_EQ(
        OpenStaticMacroEditor(*h.host, h.host->dialogs(), *h.host, h.capture, h.host->window()),
        nullptr);
    EXPECT_TRUE(h.dialogs.Last().text.startsWith("지원하지 않는 펌웨어입니다."));
}

// Types SM 3 and records SM 4, with delays and a loop; Exit writes them, Save and Open bring
// the file back, and a new editor loads the same macros.
TEST(StaticEditorRoundTrip, AppliedMacrosComeBackFromTheSavedFile) {
    EditorHarness h("hesk-custom");
    auto w = h.Make<StaticMacroEditorWindow>();
    const auto load = [&](StaticMacroEditorWindow& window, int index) {
        ChooseIndex(&window, index);
        Click(&window, "cmdLoad");
    };
    load(*w, 2);
    // Slot 2 becomes text with a trailing newline, interval 25 and looping; slot 3 below becomes a
    // recorded Shift+K.
    Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("Hi there!\n");
    Control<QLineEdit>(w.get(), "txtInterval")->setText("25");
    Control<QCheckBox>(w.get(), "chkLoopMacro")->setChecked(true);
    Click(w.get(), "cmdApply");
    load(*w, 3);
    ChooseType(w.get(), 1);
    Click(w.get(), "cmdRecStart");
    h.keyboard.Down(kVkShiftL);
    h.keyboard.Tap('K');
    h.keyboard.Up(kVkShiftL);
    Click(w.get(), "cmdRecEnd");
    // cmdDelay_2 adds 100ms, which lands before the last Shift/L, as the final item list shows.
    Click(w.get(), "cmdDelay_2");
    Click(w.get(), "cmdApply");
    // Exit writes the applied slots into the image, which Save then puts in the file.
    Click(w.get(), "cmdEndMacro");

    // Both the Save and the Open file choices return round.hex.
    h.chosenNames = {"round.hex", "round.hex"};
    h.TriggerMain("mnuSave");
    h.TriggerMain("mnuOpen");
    ASSERT_EQ(h.state.currentFileName(), "round.hex");

    auto again = h.Make<StaticMacroEditorWindow>();
    load(*again, 2);
    EXPECT_EQ(Text(again.get(), "txtMacro"), "Hi there!\n");
    EXPECT_EQ(Text(again.get(), "txtInterval"), "25");
    EXPECT_TRUE(Control<QCheckBox>(again.get(), "chkLoopMacro")->isChecked());
    // The macro kind follows the loaded slot: text for slot 2, actions for slot 3.
    EXPECT_EQ(again->macroKind(), MacroKind::Text);
    load(*again, 3);
    EXPECT_EQ(again->macroKind(), MacroKind::Action);
    EXPECT_EQ(Items(again.get()), QStringList({"Shift/L", "K", "100ms", "Shift/L"}));
}

TEST_F(StaticEditorTest, TabReachesExitFromTheTextBox) {
    Open();
    Load(0);
    // Focus starts in the multi-line box, where Tab could be taken as text; it must still move
    // focus on to Exit.
    Control(w.get(), "txtMacro")->setFocus();
    EXPECT_TRUE(TabReaches(w.get(), QStringLiteral("cmdEndMacro")));
}

}  // namespace
}  // namespace keyloom::testing
