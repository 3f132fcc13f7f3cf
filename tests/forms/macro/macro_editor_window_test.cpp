/*
 * Drives the macro editor window through EditorHarness and checks what it shows, what it asks and
 * what Apply writes into the firmware image. The fixture builds a harness over the "gorsk"
 * template, blanks every macro slot and then makes a shown editor. Its helpers Load, Record and
 * Stored press the window's controls, feed the fake keyboard and read a slot back from the image.
 * The fixture tests cover labels, the capacity limit, the Exit prompt, recording and its
 * indicators, the list commands and refused characters. The free tests open the editor from the
 * main window's menu, check the main window's key table after a recording, refuse an image without
 * macro records and check that a save and reopen keeps applied macros.
 */
#include "forms/macro/macro_editor_window.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

#include "core/macros/macro_records.h"
#include "forms/keyboard_focus.h"
#include "forms/macroeditor/editor_harness.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

// Codes fed to the fake keyboard's Down and Up; the recording test shows the first one lighting
// indicator 2, and the two appear in recorded items as Shift/L and Ctrl/L.
constexpr int kVkShiftL = 160;
constexpr int kVkCtrlL = 162;

// Compared exactly with the dialog text, so the \r\n breaks must match what the window builds;
// this is what Apply shows before any slot has been loaded.
const QString kNothing = QStringLiteral(
    "설정된 매크로가 없습니다.\r\n\r\n작성/변경할 매크로를 로드 후 저장할 수 있습니다.");
// The message a successful Apply shows; the tests also check the image and the dirty flag around
// it.
const QString kApplied =
    QStringLiteral("적용되었습니다.\r\n\r\nFile > Save 메뉴를 통해 저장하시기 바랍니다.");

class MacroEditorTest : public ::testing::Test {
  protected:
    // The template's default macros are emptied first, so that a Load shows an empty macro.
    MacroEditorTest() : h("gorsk") {
        // The GorskOrvane table is used to write the blanks, while Stored reads slots back with
        // the Capture table.
        const KeyNameTable names = LoadKeyNames(KeyTableVariant::GorskOrvane, h.state.flags, layout::kNone);
        testing::EditImage(h.state, [&](FirmwareImage& image) {
            // Every slot gets an empty text macro, so any slot a test loads starts empty whatever
            // the template held.
            for (int s = 0; s < kMacroSlotCount; ++s)
                WriteTextMacro(image, h.state.firmwareType(), s, "", names);
        });
        // The window is made only after the image edit, so it opens over the blanked slots.
        w = h.Make<MacroEditorWindow>();
    }

    // Loads slot (0-based) and forgets its message.
    void Load(int slot) {
        // The index must be chosen before cmdLoad is pressed; the message numbers slots from 1, so
        // slot 0 reads "Macro 1".
        ChooseIndex(w.get(), slot);
        Click(w.get(), "cmdLoad");
        EXPECT_EQ(h.dialogs.Last().text,
                  QStringLiteral("Macro %1(을)를 로드하였습니다.").arg(slot + 1));
        // Clears dialogs.shown, so later checks of Last() or of shown.empty() see only the test's
        // own messages.
        h.TakeShown();
    }
    // An action macro made with the keyboard: each entry a key pressed with the indicators the
    // held modifiers light.
    void Record(std::initializer_list<std::pair<int, int>> strokes) {
        // Index 1 of the type list is the action macro, and recording is started only after
        // switching to it.
        ChooseType(w.get(), 1);
        Click(w.get(), "cmdRecStart");
        // A zero modifier presses nothing; otherwise the modifier is held only around its own key,
        // so it joins that one entry and not the next.
        for (const auto& [modifier, vk] : strokes) {
            if (modifier) h.keyboard.Down(modifier);
            h.keyboard.Tap(vk);
            if (modifier) h.keyboard.Up(modifier);
        }
        Click(w.get(), "cmdRecEnd");
    }
    // Reads with the Capture table, the table the editor names recorded keys with, so stored item
    // names compare equal to the list's texts.
    MacroReadResult Stored(int slot) {
        const KeyNameTable names = LoadKeyNames(KeyTableVariant::Capture, h.state.flags, layout::kNone);
        return ReadMacro(h.state.image(), h.state.firmwareType(), slot, names);
    }

    // Declared before w, so w is destroyed first and the window never outlives the host and
    // capture context it was built over.
    EditorHarness h;
    std::unique_ptr<MacroEditorWindow> w;
};

TEST_F(MacroEditorTest, TheListsShowTheirLongestEntryWhole) {
    for (const char* name :
         {"cboMacroType", "cboMacroIndex", "lblNameMacroType", "lblNameMacroIndex"}) {
        const auto* control = Control(w.get(), name);
        // A size hint wider than the control would mean the longest entry is cut off.
        EXPECT_LE(control->sizeHint().width(), control->width()) << name;
    }
}

TEST_F(MacroEditorTest, OpensWithNoSlotAndApplyRefusesUntilALoad) {
    EXPECT_EQ(w->windowTitle(), " Macro Editor");
    EXPECT_EQ(Text(w.get(), "lblIndex"), "Nothing");
    EXPECT_EQ(Text(w.get(), "lblType"), "Text Macro");
    EXPECT_EQ(Text(w.get(), "cboMacroIndex"), "Macro 1");
    EXPECT_EQ(Control<QComboBox>(w.get(), "cboMacroIndex")->count(), 12);
    // Making the editor sets the capture context's target to this name.
    EXPECT_EQ(h.capture.state.captureTarget, "Quorl");
    // A copy taken so that a refused Apply can be shown to leave the image byte for byte
    // unchanged.
    const FirmwareImage before = h.state.image();
    Type(w.get(), "abc");
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, kNothing);
    EXPECT_EQ(h.dialogs.Last().title, "Macro Apply");
    EXPECT_EQ(h.state.image(), before);
    EXPECT_FALSE(h.state.macroDirty());

    // Preset before Load, which asks because typed text would be lost; with Yes the slot loads and
    // lblIndex names it.
    h.dialogs.Answer(DialogAnswer::Yes);  // the typed text goes
    Load(1);
    EXPECT_EQ(Text(w.get(), "lblIndex"), "Macro 2");
}

TEST_F(MacroEditorTest, CapacityLineTurnsRedPast119AndApplyRefuses) {
    Load(2);
    // 118 letters and a newline count as 119 used with 0 left, still green, and Apply accepts it;
    // the stored text carries the newline as \r\n.
    Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText(QString(118, 'a') + "\n");
    // Called directly so the label reflects the new text before it is read.
    w->RefreshStatus();
    EXPECT_EQ(Text(w.get(), "lblCapacity"), "[119 Use/0 Remaining]");
    EXPECT_EQ(CapacityColour(w.get()), kLightGreen);
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, kApplied);
    EXPECT_EQ(Stored(2).value.macro.text, std::string(118, 'a') + "\r\n");

    const FirmwareImage before = h.state.image();
    Type(w.get(), "b");
    w->RefreshStatus();
    // One more letter gives 120 used and -1 left; the label turns red and Apply refuses with an
    // exclamation icon, writing nothing.
    EXPECT_EQ(Text(w.get(), "lblCapacity"), "[120 Use/-1 Remaining]");
    EXPECT_EQ(CapacityColour(w.get()), kLightRed);
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, "작성 가능한 최대 크기를 초과하였습니다.");
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(h.state.image(), before);
}

TEST_F(MacroEditorTest, ExitAsksOnlyAfterTextEdits) {
    Load(0);
    // Recording, moving and deleting items change only the list; none of them makes Exit ask.
    Record({{0, 'A'}, {0, 'B'}, {0, 'C'}});
    Select(w.get(), 0);
    Click(w.get(), "cmdItemDown");
    Click(w.get(), "cmdItemDelete");
    Click(w.get(), "cmdEndMacro");
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_FALSE(w->isVisible());

    // A fresh editor with one typed character, which is enough to make Exit ask.
    w = h.Make<MacroEditorWindow>();
    Type(w.get(), "x");
    // With No preset the prompt, whose default button is No, keeps the window open; the later Yes
    // closes it.
    h.dialogs.Answer(DialogAnswer::No);
    Click(w.get(), "cmdEndMacro");
    EXPECT_EQ(h.dialogs.Last().text, "변경된 내용이 있습니다!\r\n진행하시겠습니까?");
    EXPECT_EQ(h.dialogs.Last().title, "Exit Macro Editor");
    EXPECT_EQ(h.dialogs.Last().defaultButton, DialogAnswer::No);
    EXPECT_TRUE(w->isVisible());
    h.dialogs.Answer(DialogAnswer::Yes);
    Click(w.get(), "cmdEndMacro");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MacroEditorTest, RecordingTakesKeysWithTheCaptureTableAndDisablesTheCommands) {
    Load(0);
    ChooseType(w.get(), 1);
    // Recording locks the slot and type selectors, Load, Apply, Exit and a second start; the list,
    // the end button and the item commands stay usable.
    Click(w.get(), "cmdRecStart");
    ASSERT_TRUE(h.keyboard.running());
    for (const char* name :
         {"cboMacroIndex", "cboMacroType", "cmdLoad", "cmdApply", "cmdEndMacro", "cmdRecStart"})
        EXPECT_FALSE(Control(w.get(), name)->isEnabled()) << name;
    for (const char* name : {"lstMacro", "cmdRecEnd", "cmdItemUp", "cmdInsertMacro"})
        EXPECT_TRUE(Control(w.get(), name)->isEnabled()) << name;

    // The fake keyboard reports whether the editor consumed the key; modifiers pass through, yet
    // still light indicator 2 while held.
    EXPECT_FALSE(h.keyboard.Down(kVkShiftL));  // never swallowed
    EXPECT_TRUE(IndicatorOn(w.get(), 2));
    h.keyboard.Down(kVkCtrlL);
    // Both held modifiers prefix the key, giving the single item "Shift/L,Ctrl/L,A".
    h.keyboard.Tap('A');
    h.keyboard.Up(kVkCtrlL);
    h.keyboard.Up(kVkShiftL);
    // Releasing the modifier turns its indicator off again.
    EXPECT_FALSE(IndicatorOn(w.get(), 2));
    h.keyboard.Tap('B');
    // The keys reach the window too; the list does not act on them while recording.
    QTest::keyClick(Control(w.get(), "lstMacro"), Qt::Key_Up);
    QTest::keyClick(Control(w.get(), "lstMacro"), Qt::Key_S);
    EXPECT_EQ(Selected(w.get()), 1);
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L,Ctrl/L,A", "B"}));

    Click(w.get(), "cmdRecEnd");
    EXPECT_FALSE(h.keyboard.running());
    EXPECT_TRUE(Control(w.get(), "cmdApply")->isEnabled());
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, kApplied);
    // A successful Apply marks the macros dirty; the refused Apply tests check that it stays
    // clear.
    EXPECT_TRUE(h.state.macroDirty());
    EXPECT_EQ(Stored(0).value.macro.items, (std::vector<std::string>{"Shift/L,Ctrl/L,A", "B"}));
}

TEST_F(MacroEditorTest, ASourceThatSeesLessSaysSoAndOneThatSeesNothingEndsTheRecording) {
    ChooseType(w.get(), 1);
    auto* line = Control<QLabel>(w.get(), "lblCaptureNote");
    EXPECT_FALSE(line->isVisible());

    // A source that reaches only the focused window still records, but shows the note line and one
    // message.
    h.keyboard.startStatus = {KeyReach::FocusedWindow, "no RECORD"};
    Click(w.get(), "cmdRecStart");
    EXPECT_TRUE(w->recording());
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().contains("포커스")) << line->text().toStdString();
    // The second start with the same status shows no message, only the note.
    EXPECT_EQ(h.TakeShown().size(), 1u);  // reported once in the program's life
    Click(w.get(), "cmdRecEnd");
    Click(w.get(), "cmdRecStart");
    EXPECT_TRUE(h.dialogs.shown.empty());
    Click(w.get(), "cmdRecEnd");

    // An unavailable source does not start recording; Start and Exit stay enabled and the note
    // says why.
    h.keyboard.startStatus = {KeyReach::Unavailable, "no display"};
    Click(w.get(), "cmdRecStart");
    EXPECT_FALSE(w->recording());
    EXPECT_TRUE(Control(w.get(), "cmdRecStart")->isEnabled());
    EXPECT_TRUE(Control(w.get(), "cmdEndMacro")->isEnabled());
    EXPECT_TRUE(line->text().contains("받을 수 없습니다")) << line->text().toStdString();
}

TEST_F(MacroEditorTest, TypeSwitchedToTextWritesTheTextNotTheItems) {
    Load(0);
    // The text stays in the text box while action items are recorded; switching the type back to 0
    // makes Apply store the text as a text macro and drop the items.
    Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("Hi");
    Record({{0, 'X'}, {0, 'Y'}});
    ChooseType(w.get(), 0);
    EXPECT_TRUE(Control(w.get(), "txtMacro")->isVisible());
    Click(w.get(), "cmdApply");
    const MacroReadResult stored = Stored(0);
    EXPECT_EQ(stored.value.macro.text, "Hi");
    EXPECT_EQ(stored.value.macro.kind, MacroKind::Text);
}

TEST_F(MacroEditorTest, ListCommands) {
    ChooseType(w.get(), 1);
    // Clear Macro with an empty list asks nothing and keeps the indicators.
    Click(w.get(), "lblKeyDown_2");
    Click(w.get(), "cmdClearMacro");
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_TRUE(IndicatorOn(w.get(), 2));
    // Insert: the indicators' text after the selected item (at the top with none), selected.
    Click(w.get(), "cmdInsertMacro");
    Click(w.get(), "lblKeyDown_2");
    Click(w.get(), "cmdInsertMacro");
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L", " "}));
    EXPECT_EQ(Selected(w.get()), 1);

    // Two inserted items plus three recorded keys make five.
    Record({{0, 'C'}, {0, 'D'}, {0, 'E'}});  // five items
    Select(w.get(), 2);
    // Deleting row 2 ("C") leaves four items, with row 3 selected afterwards.
    Click(w.get(), "cmdItemDelete");
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L", " ", "D", "E"}));
    EXPECT_EQ(Selected(w.get()), 3);
    Click(w.get(), "cmdItemUp");
    EXPECT_EQ(Items(w.get()), QStringList({"Shift/L", " ", "E", "D"}));
    EXPECT_EQ(Selected(w.get()), 2);
    Select(w.get(), 0);
    // Up on the first row changes nothing; Down then swaps it with the second and the selection
    // follows.
    Click(w.get(), "cmdItemUp");  // the first stays
    Click(w.get(), "cmdItemDown");
    EXPECT_EQ(Items(w.get()), QStringList({" ", "Shift/L", "E", "D"}));
    EXPECT_EQ(Selected(w.get()), 1);

    // Indicator 1 is turned on so the later check shows that an answered Clear also turns the
    // indicators off.
    Click(w.get(), "lblKeyDown_1");
    h.dialogs.Answer(DialogAnswer::No);
    // A non-empty list makes Clear ask; No keeps all four items, Yes empties the list.
    Click(w.get(), "cmdClearMacro");
    EXPECT_EQ(h.dialogs.Last().text, "작성된 내용을 초기화하시겠습니까?");
    EXPECT_EQ(Items(w.get()).size(), 4);
    h.dialogs.Answer(DialogAnswer::Yes);
    Click(w.get(), "cmdClearMacro");
    EXPECT_TRUE(Items(w.get()).isEmpty());
    EXPECT_FALSE(IndicatorOn(w.get(), 1));
}

TEST_F(MacroEditorTest, TypeListTakesOnlyUpAndDownFromTheKeyboard) {
    auto* type = Control<QComboBox>(w.get(), "cboMacroType");
    type->setFocus();
    // End, PageDown, letters and typed words leave the type list at 0; only the arrow keys below
    // move it.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_A, Qt::Key_PageDown}) QTest::keyClick(type, key);
    QTest::keyClicks(type, "Action");
    EXPECT_EQ(type->currentIndex(), 0);
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(w->macroKind(), MacroKind::Action);
    // Choosing the action type shows the action picture panel; Up returns to the text type.
    EXPECT_TRUE(Control(w.get(), "picActionMacro")->isVisible());
    QTest::keyClick(type, Qt::Key_Up);
    EXPECT_EQ(w->macroKind(), MacroKind::Text);
}

TEST_F(MacroEditorTest, CodecRefusalsShowTheirDetailAndWriteNothing) {
    Load(0);
    const FirmwareImage before = h.state.image();
    // Characters the keyboard cannot type are each listed in quotes after the message, and nothing
    // is written or marked dirty.
    Type(w.get(), "ab한글");
    Click(w.get(), "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text,
              "키보드로 입력할 수 없는 문자가 있습니다.\r\n\r\n\"한\", \"글\"");
    EXPECT_EQ(h.state.image(), before);
    EXPECT_FALSE(h.state.macroDirty());
}

TEST_F(MacroEditorTest, StatusRefreshOfTheMainWindowPausesWhileOpen) {
    // The main window's status timer stops while the editor is open; Exit starts it again and
    // stops the editor's own tmrStatus.
    EXPECT_FALSE(h.main->statusTimer()->isActive());
    Click(w.get(), "cmdEndMacro");
    EXPECT_TRUE(h.main->statusTimer()->isActive());
    EXPECT_FALSE(Control<QTimer>(w.get(), "tmrStatus")->isActive());
}

TEST(MacroEditorOpen, ToolsMenuOpensItModalAndExitResumesTheMainWindow) {
    EditorHarness h("orvane");
    h.TriggerMain("mnuMacroEditor");
    // Opened from the menu, the editor is a child of the main window named frmMacro and is
    // application modal.
    auto* w = h.main->findChild<MacroEditorWindow*>("frmMacro");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(h.main->statusTimer()->isActive());
    // The one tick after the editor closes may already have run on a slow machine.
    QSignalSpy ticks(h.main->statusTimer(), &QTimer::timeout);
    // Waits until the window has deleted itself after Exit.
    ASSERT_TRUE(ExitAndWait(w));
    EXPECT_TRUE(h.main->statusTimer()->isActive() || ticks.count() > 0);
}

// The macro editor names keys with the capture table ("Ctrl/L" is 103 there). Recording and
// closing it leaves the main window's table alone: a palette click afterwards stores the
// firmware's own code.
TEST(MacroEditorOpen, PaletteClickAfterTheEditorStoresTheFirmwaresCode) {
    MainState state;
    FakeDialogs dialogs;
    FakeKeyboard keyboard;
    // Built by hand rather than through EditorHarness, so the main window has its real views and
    // palettes.
    MainWindow main(state, dialogs);  // with the real views and palettes
    ToolServices services;
    services.keySource = keyboard.Factory();
    AttachToolCommands(main, std::move(services));
    main.show();
    main.action(QString::fromStdString(ChoiceByKey("gorsk")->newMenuControl))->trigger();
    main.RefreshStatus();
    const KeyNameTable firmware =
        FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags);
    const KeyNameTable capture = LoadKeyNames(KeyTableVariant::Capture, state.flags, layout::kNone);
    // The test means something only if Ctrl/L has a different code in the firmware table than in
    // the capture table.
    const int code = KeyCodeOfName(firmware, "Ctrl/L");
    ASSERT_GE(code, 0);
    ASSERT_NE(KeyCodeOfName(capture, "Ctrl/L"), code);

    main.action("mnuMacroEditor")->trigger();
    auto* w = main.findChild<MacroEditorWindow*>("frmMacro");
    ASSERT_NE(w, nullptr);
    ChooseType(w, 1);
    Click(w, "cmdRecStart");
    keyboard.Down(kVkCtrlL);
    keyboard.Tap('A');
    keyboard.Up(kVkCtrlL);
    Click(w, "cmdRecEnd");
    ASSERT_TRUE(ExitAndWait(w));

    // The key position the main window reports for this check; its matrix label and the palette
    // entry for the firmware's code are clicked in turn.
    const int position = state.nextIndex[1];
    auto* key = main.findChild<QWidget*>(QStringLiteral("lblMatrix_GorskV2_%1").arg(position));
    ASSERT_NE(key, nullptr);
    QTest::mouseClick(key, Qt::LeftButton);
    auto* entry = main.findChild<QWidget*>(QStringLiteral("lblKeyCode_BH_%1").arg(code));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    // The clicked position on the current layer must hold the firmware's code, not the capture
    // table's.
    EXPECT_EQ(
        state.keymap()[static_cast<size_t>(position)][static_cast<size_t>(state.currentLayer)],
        code);
}

TEST(MacroEditorOpen, RefusesAnImageWithoutTheMacroRecords) {
    EditorHarness h("gorsk");
    testing::EditImage(h.state, [](FirmwareImage& image) {
        // The image's lines from 0x160 up to 0x180 are emptied before the editor is asked to open.
        for (int line = 0x160; line < 0x180; ++line) image.SetLine(line, "");  // Macro 12
    });
    // OpenMacroEditor returns nullptr and shows a message; the main status timer is still active
    // because no editor paused it.
    EXPECT_EQ(OpenMacroEditor(*h.host, h.host->dialogs(), *h.host, h.capture, h.host->window()),
              nullptr);
    EXPECT_TRUE(h.dialogs.Last().text.startsWith("지원하지 않는 펌웨어입니다."));
    EXPECT_TRUE(h.main->statusTimer()->isActive());
}

// Types a text into Macro 3 and records Macro 4, applies both, saves, opens the file again and
// loads them in a new editor.
TEST(MacroEditorRoundTrip, AppliedMacrosComeBackFromTheSavedFile) {
    EditorHarness h("tessit");
    auto w = h.Make<MacroEditorWindow>();
    // Unlike the fixture's Load, this neither checks nor clears the load message.
    const auto load = [&](MacroEditorWindow& window, int slot) {
        ChooseIndex(&window, slot);
        Click(&window, "cmdLoad");
    };
    load(*w, 2);
    Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("Hello, World!\n(1+2)");
    Click(w.get(), "cmdApply");
    load(*w, 3);
    ChooseType(w.get(), 1);
    // The template's slot holds a default action macro, so Clear asks; Yes is preset to empty it
    // before recording.
    h.dialogs.Answer(DialogAnswer::Yes);
    Click(w.get(), "cmdClearMacro");  // the template's default macro goes
    Click(w.get(), "cmdRecStart");
    h.keyboard.Down(kVkCtrlL);
    h.keyboard.Tap('K');
    h.keyboard.Up(kVkCtrlL);
    h.keyboard.Tap(112);  // F1
    Click(w.get(), "cmdRecEnd");
    Click(w.get(), "cmdApply");
    Click(w.get(), "cmdEndMacro");

    // One name for the Save chooser and one for Open, so the file is written and then read back by
    // name.
    h.chosenNames = {"round.hex", "round.hex"};
    h.TriggerMain("mnuSave");
    h.TriggerMain("mnuOpen");
    ASSERT_EQ(h.state.currentFileName(), "round.hex");

    // A new editor over the reopened image; the text with its newline and the two recorded items
    // must come back unchanged.
    auto again = h.Make<MacroEditorWindow>();
    load(*again, 2);
    EXPECT_EQ(Text(again.get(), "txtMacro"), "Hello, World!\n(1+2)");
    EXPECT_EQ(again->macroKind(), MacroKind::Text);
    load(*again, 3);
    EXPECT_EQ(again->macroKind(), MacroKind::Action);
    EXPECT_EQ(Items(again.get()), QStringList({"Ctrl/L,K", "F1"}));
    EXPECT_EQ(Text(again.get(), "lblType"), "Action Macro");
}

TEST_F(MacroEditorTest, TabReachesExitFromTheTextBox) {
    Load(0);
    // Choosing the text type makes the text box visible, so it can take focus for the Tab walk.
    ChooseType(w.get(), 0);  // a text macro: the text box is shown
    Control(w.get(), "txtMacro")->setFocus();
    EXPECT_TRUE(TabReaches(w.get(), QStringLiteral("cmdEndMacro")));
}

}  // namespace
}  // namespace keyloom::testing
