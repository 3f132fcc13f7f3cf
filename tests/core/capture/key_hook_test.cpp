/*
 * Exercises KeyHookProc, which takes one key event, the capture state, the key name and
 * virtual-key tables and a window, and answers whether the event is passed on or swallowed.
 * RecordingConsumer stands in for the window: it keeps every label colour, log line, macro item,
 * selection and indicator the hook sets, so each test reads results straight from its fields. Rig
 * loads one family of tables, owns the state and the window, and feeds events through Down, Up,
 * Tap and Send. The tests cover key numbering, the key tester, the debounce tester, the static and
 * macro editors, and which of them wins when several apply.
 */
#include "core/capture/key_hook.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/layout_ids.h"

namespace keyloom {
namespace {

using keyflag::kAltDown;
using keyflag::kExtended;
using keyflag::kReleased;

// Starting label colour of the key tester. It lies outside the debounce cycle, so the debounce
// tester leaves it as it is.
constexpr BgrColour kTesterStart = 0xE0E0E0;
// White is where the debounce cycle starts. Repeated presses of one key then climb green, yellow,
// orange and red.
constexpr BgrColour kWhite = 0xFFFFFF, kGreen = 0x00FF00, kYellow = 0x00FFFF, kOrange = 0x0080FF,
                    kRed = 0x0000FF;

// A window as the hook sees it: labels for the given key numbers, a log, a macro list and the
// eight indicators.
class RecordingConsumer final : public CaptureConsumer {
  public:
    // Only the listed key numbers get a label, each starting at the given colour; every other key
    // reads as unlabelled.
    explicit RecordingConsumer(std::vector<int> labelled = {}, BgrColour start = kTesterStart) {
        for (int k : labelled) labels[k] = start;
    }
    // nullopt tells the hook that the window has no label for this key number.
    std::optional<BgrColour> KeyLabelColour(int k) const override {
        const auto it = labels.find(k);
        return it == labels.end() ? std::nullopt : std::optional(it->second);
    }
    // Painting an unlabelled key is ignored, so the map never grows and tests can check that
    // unlabelled keys stay unpainted.
    void PaintKeyLabel(int k, BgrColour colour) override {
        if (labels.count(k)) labels[k] = colour;
    }
    void AppendLogLine(const std::string& line) override { log.push_back(line); }
    int MacroItemCount() const override { return static_cast<int>(items.size()); }
    int SelectedMacroItem() const override { return selected; }
    // index must lie in 0..items.size(). Tests check where the hook inserts by comparing the whole
    // list.
    void InsertMacroItem(int index, const std::string& text) override {
        items.insert(items.begin() + index, text);
    }
    void SelectMacroItem(int index) override { selected = index; }
    // An indicator that was never set reads as off. at() is used so that a query does not add an
    // entry.
    bool IndicatorOn(int bit) const override { return indicators.count(bit) && indicators.at(bit); }
    void SetIndicator(int bit, bool on) override { indicators[bit] = on; }

    std::map<int, BgrColour> labels;
    std::vector<std::string> log;
    std::vector<std::string> items;
    // -1 stands for no selection, which makes both editors insert at the top.
    int selected = -1;
    std::map<int, bool> indicators;
};

// A window of one kind with its tables, driven by key events.
struct Rig {
    // true loads the Yrk Custom key name and virtual-key tables, false the capture ones. Names are
    // always loaded with default feature flags and the Tessit Custom layout.
    explicit Rig(bool yrk = false)
        : names(LoadKeyNames(yrk ? KeyTableVariant::YrkCustom : KeyTableVariant::Capture,
                             FeatureFlags{}, layout::kTessitCustom)),
          vk(LoadVkTable(yrk ? VkTableVariant::YrkCustom : VkTableVariant::Capture)) {}

    // Every call reuses the same state and window, so lastHookKey, indicators and paint carry over
    // from one event to the next.
    HookResult Send(int message, int vkCode, std::uint32_t flags = 0) {
        return KeyHookProc(state, {message, vkCode, flags}, {names, vk}, window);
    }
    HookResult Down(int vkCode, std::uint32_t flags = 0) {
        return Send(keymsg::kKeyDown, vkCode, flags);
    }
    HookResult Up(int vkCode, std::uint32_t flags = 0) {
        // The released flag is added here, so callers pass only the extended or Alt bits.
        return Send(keymsg::kKeyUp, vkCode, flags | kReleased);
    }
    void Tap(int vkCode) {
        Down(vkCode);
        Up(vkCode);
    }

    KeyNameTable names;
    VkTable vk;
    CaptureState state;
    RecordingConsumer window;
};

constexpr int kVkA = 65, kVkB = 66, kVkEnter = 13, kVkLShift = 160, kVkRShift = 161, kVkLCtrl = 162,
              kVkHangul = 21, kVkHanja = 25, kVkSleep = 95;

// Main Enter and keypad Enter share one virtual key. The extended bit or a held Alt turns it into
// key number 108 in both directions. Other keys keep their virtual key even when extended.
TEST(KeyHook, KeyNumberKeepsEnterApartFromTheKeypadEnter) {
    const struct {
        int vk;
        std::uint32_t flags;
        int number;
    } cases[] = {
        {kVkEnter, 0, 13},                       // main Enter down
        {kVkEnter, kReleased, 13},               // main Enter up
        {kVkEnter, kExtended, 108},              // keypad Enter down
        {kVkEnter, kExtended | kReleased, 108},  // keypad Enter up
        {kVkEnter, kAltDown, 108},               // main Enter with Alt held
        {kVkEnter, kAltDown | kReleased, 108},
        {kVkA, kExtended, kVkA},
        {108, 0, 108},
    };
    // Streaming the row's key and flags names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(KeyNumberOf(c.vk, c.flags), c.number) << c.vk << " flags " << c.flags;
}

TEST(KeyHook, KeyTesterPaintsDownYellowUpGreenAndLogsEachDown) {
    Rig r;
    // Labels exist for A, main Enter (13) and keypad Enter (108), all starting at the tester
    // colour.
    r.window = RecordingConsumer({kVkA, 13, 108});
    r.state.keyTesterActive = true;
    r.Down(kVkA);
    EXPECT_EQ(r.window.labels[kVkA], kYellow);
    r.Down(kVkA);  // auto-repeat: one line per key-down
    r.Up(kVkA);
    EXPECT_EQ(r.window.labels[kVkA], kGreen);
    // The extended Enter paints 108 only; main Enter's label keeps its starting colour.
    r.Down(kVkEnter, kExtended);
    EXPECT_EQ(r.window.labels[108], kYellow);
    EXPECT_EQ(r.window.labels[13], kTesterStart);
    r.Up(kVkEnter, kExtended);
    EXPECT_EQ(r.window.labels[108], kGreen);
    // This down is logged under 108 as the second "PE, 108" line. The plain Enter tap after it
    // logs "Enter, 13" and turns 13 green.
    r.Send(keymsg::kSysKeyDown, kVkEnter, kAltDown);  // Enter with Alt: the keypad number
    r.Tap(kVkEnter);
    EXPECT_EQ(r.window.labels[13], kGreen);
    // A key without a label still logs its line; one outside the tables logs nothing.
    r.Down(200);
    // 300 is outside the tables and gives no line. 200 is in the tables but unlabelled, and gives
    // " , 200" with a blank name.
    r.Down(300);
    // Six lines: two for A (the press and its repeat), two keypad-number lines, one Enter and the
    // unlabelled 200.
    EXPECT_EQ(r.window.log, (std::vector<std::string>{"A, 65", "A, 65", "PE, 108", "PE, 108",
                                                      "Enter, 13", " , 200"}));
}

// With no tester active, or only the debounce tester, events pass on. Once the key tester is on,
// every message is swallowed, whatever else is set.
TEST(KeyHook, OnlyTheKeyTesterSwallowsAndItSwallowsEverything) {
    Rig r;
    EXPECT_EQ(r.Down(kVkA), HookResult::Pass);
    r.state.debounceTesterActive = true;
    EXPECT_EQ(r.Down(kVkA), HookResult::Pass);
    r.state.keyTesterActive = true;
    EXPECT_EQ(r.Down(kVkA), HookResult::Swallow);
    EXPECT_EQ(r.Send(keymsg::kSysKeyUp, kVkA, kReleased), HookResult::Swallow);
    // A message the hook does not examine changes nothing but is swallowed all the same.
    const auto before = r.window.log;
    EXPECT_EQ(r.Send(0x0100 + 9, kVkA), HookResult::Swallow);
    EXPECT_EQ(r.window.log, before);
}

// Priority order is the key tester, then the debounce tester, then the static editor. Only the
// first that applies handles the key.
TEST(KeyHook, RoutesToTheFirstConsumerThatApplies) {
    Rig r;
    r.window = RecordingConsumer({kVkA});
    r.state.keyTesterActive = r.state.debounceTesterActive = true;
    r.state.captureTarget = kCaptureTargetStatic;
    r.Down(kVkA);
    EXPECT_EQ(r.window.labels[kVkA], kYellow);  // key tester, not debounce (green)
    // The key tester does not record lastHookKey, and the static editor is never reached, so no
    // item appears.
    EXPECT_EQ(r.state.lastHookKey, 0);
    EXPECT_TRUE(r.window.items.empty());
    r.state.keyTesterActive = false;
    r.Down(kVkA);
    EXPECT_EQ(r.state.lastHookKey, kVkA);  // debounce remembers the virtual key
    EXPECT_TRUE(r.window.items.empty());
}

TEST(KeyHook, DebounceClimbsTheColourCycleAndRedStays) {
    Rig r;
    // Labels for A and B start white, at the beginning of the cycle.
    r.window = RecordingConsumer({kVkA, kVkB}, kWhite);
    r.state.debounceTesterActive = true;
    const BgrColour expected[] = {kGreen, kYellow, kOrange, kRed, kRed};
    for (BgrColour colour : expected) {
        r.Tap(kVkA);  // up events change nothing
        EXPECT_EQ(r.window.labels[kVkA], colour);
    }
    // Every down is logged once, so five taps give five lines.
    EXPECT_EQ(r.window.log.size(), 5u);
    EXPECT_EQ(r.window.log.back(), "A, 65");

    r.Tap(kVkB);
    // A differs from the remembered key B, so its label restarts at green instead of climbing.
    r.Tap(kVkA);  // another key in between: A starts again at green
    EXPECT_EQ(r.window.labels[kVkB], kGreen);
    EXPECT_EQ(r.window.labels[kVkA], kGreen);

    // Clear repaints white but keeps the remembered key: its next press is green.
    for (auto& [k, colour] : r.window.labels) colour = kWhite;
    // A is the remembered key, but its label is white, so it turns green rather than yellow.
    r.Tap(kVkA);
    EXPECT_EQ(r.window.labels[kVkA], kGreen);
    EXPECT_EQ(r.state.lastHookKey, kVkA);
}

TEST(KeyHook, DebounceLeavesColoursOutsideTheCycleAndRemembersUnlabelledKeys) {
    Rig r;
    r.window = RecordingConsumer({kVkA}, kTesterStart);
    r.state.debounceTesterActive = true;
    // With A remembered, this press would climb the cycle. The tester colour is not part of the
    // cycle, so it stays.
    r.state.lastHookKey = kVkA;
    r.Down(kVkA);
    EXPECT_EQ(r.window.labels[kVkA], kTesterStart);
    r.Down(200);  // no label: nothing painted, but remembered and logged
    EXPECT_EQ(r.state.lastHookKey, 200);
    EXPECT_EQ(r.window.log.back(), " , 200");
}

// In the static editor a key is recorded once per press, and auto-repeat is ignored. Modifiers add
// an item both when pressed and when released. With the Yrk tables, Hangul records as Alt/R and
// Hanja as Ctrl/R. A key of code 0 records nothing on its own, but " " while Shift is held.
TEST(KeyHook, StaticEditorRecordsPressesOnceAndModifiersAtPressAndRelease) {
    const struct {
        const char* name;
        std::vector<std::pair<bool, int>> keys;  // (down, virtual key)
        std::vector<std::string> items;
    } cases[] = {
        {"Shift tapped, then A",
         {{true, kVkLShift}, {false, kVkLShift}, {true, kVkA}, {false, kVkA}},
         {"Shift/L", "Shift/L", "A"}},
        {"Shift held over A",
         {{true, kVkLShift}, {true, kVkA}, {false, kVkA}, {false, kVkLShift}},
         {"Shift/L", "A", "Shift/L"}},
        {"A held (auto-repeat)", {{true, kVkA}, {true, kVkA}, {true, kVkA}, {false, kVkA}}, {"A"}},
        {"Hangul", {{true, kVkHangul}, {false, kVkHangul}}, {"Alt/R", "Alt/R"}},
        {"Hanja", {{true, kVkHanja}, {false, kVkHanja}}, {"Ctrl/R", "Ctrl/R"}},
        {"KeyCode 0 alone", {{true, kVkSleep}, {false, kVkSleep}}, {}},
        {"KeyCode 0 while Shift is held",
         {{true, kVkRShift}, {true, kVkSleep}, {false, kVkSleep}, {false, kVkRShift}},
         {"Shift/R", " ", "Shift/R"}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh Rig with the Yrk Custom tables, so no state leaks between cases.
        Rig r(true);
        r.state.captureTarget = kCaptureTargetStatic;
        for (auto [down, vk] : c.keys) {
            if (down)
                r.Down(vk);
            else
                r.Up(vk);
        }
        EXPECT_EQ(r.window.items, c.items) << c.name;
        // Each insertion selects the inserted item, and every case starts from an empty list, so
        // the last item ends up selected.
        if (!c.items.empty()) {
            EXPECT_EQ(r.window.selected, int(c.items.size()) - 1) << c.name;
        }
    }
}

// With nothing selected the editor inserts at index 0; otherwise it inserts after the selection,
// and the new item becomes selected. With selection 1 in {A, X, Y}, B goes to index 2.
TEST(KeyHook, StaticEditorInsertsAfterTheSelectionOrAtTheTop) {
    Rig r(true);
    r.state.captureTarget = kCaptureTargetStatic;
    r.window.items = {"X", "Y"};
    r.Tap(kVkA);  // nothing selected: to the top
    EXPECT_EQ(r.window.items, (std::vector<std::string>{"A", "X", "Y"}));
    EXPECT_EQ(r.window.selected, 0);
    r.window.selected = 1;
    r.Tap(kVkB);
    EXPECT_EQ(r.window.items, (std::vector<std::string>{"A", "X", "B", "Y"}));
    EXPECT_EQ(r.window.selected, 2);  // the inserted item
    // The static editor does not touch lastHookKey.
    EXPECT_EQ(r.state.lastHookKey, 0);
}

// The macro editor lights an indicator for each held modifier (bit 2 for left Shift here). It
// writes every held modifier, comma-joined in press order, before the key. Every down of a
// non-modifier adds an item, repeats included.
TEST(KeyHook, MacroEditorWritesHeldModifiersIntoTheKeysItem) {
    Rig r;
    r.state.captureTarget = kCaptureTargetMacro;
    r.Down(kVkLShift);
    EXPECT_TRUE(r.window.IndicatorOn(2));
    r.Down(kVkLCtrl);
    r.Down(kVkA);
    r.Down(kVkA);  // every auto-repeat adds an item
    r.Up(kVkA);
    r.Up(kVkLCtrl);
    r.Down(kVkA);
    r.Up(kVkLShift);
    EXPECT_FALSE(r.window.IndicatorOn(2));
    r.Tap(kVkA);
    // Four items: two with Shift and Ctrl, one after Ctrl is released and one after Shift is
    // released.
    EXPECT_EQ(r.window.items,
              (std::vector<std::string>{"Shift/L,Ctrl/L,A", "Shift/L,Ctrl/L,A", "Shift/L,A", "A"}));
    EXPECT_EQ(r.state.lastHookKey, 0);
}

// The capture target is left at its default here, and the hook acts as the macro editor. Hangul
// lights bit 64 and adds no item of its own, and A pressed meanwhile is written with Alt/R.
TEST(KeyHook, MacroEditorHangulLightsAltRUntilItsUpEvent) {
    Rig r;
    r.Down(kVkHangul);
    EXPECT_TRUE(r.window.IndicatorOn(64));
    EXPECT_TRUE(r.window.items.empty());
    r.Tap(kVkA);
    r.Up(kVkHangul);
    EXPECT_FALSE(r.window.IndicatorOn(64));
    EXPECT_EQ(r.window.items, (std::vector<std::string>{"Alt/R,A"}));
}

// Unlike the static editor, the macro editor selects the last item after each insertion: index 3
// of four items, then 4 of five.
TEST(KeyHook, MacroEditorInsertsAfterTheSelectionThenSelectsTheLastItem) {
    Rig r;
    r.window.items = {"X", "Y", "Z"};
    r.Tap(kVkA);  // nothing selected: to the top
    EXPECT_EQ(r.window.items.front(), "A");
    EXPECT_EQ(r.window.selected, 3);
    r.window.selected = 1;
    r.Tap(kVkB);
    EXPECT_EQ(r.window.items, (std::vector<std::string>{"A", "X", "B", "Y", "Z"}));
    EXPECT_EQ(r.window.selected, 4);
    // Keys outside 4..99 that are no modifier add nothing.
    r.Tap(kVkSleep);
    EXPECT_EQ(r.window.items.size(), 5u);
}

}  // namespace
}  // namespace keyloom
