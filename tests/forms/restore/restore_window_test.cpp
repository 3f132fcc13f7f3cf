/*
 * Drives the modal restore window through the tool-window harness: each test opens it from its
 * menu entry, puts text in the box, presses Apply and then checks the one dialog shown, the
 * document image, the dirty flags and the log of view redraws. The fixture creates a new document
 * from one template in SetUp and keeps that image, so each case can reset the state to it before
 * opening the window again. The helpers build the typed text from an image's block: as hex digits,
 * cut into lines and in lower case. Windows closed earlier must be settled before the next open so
 * the new one is the one found by name.
 */
#include "forms/restore/restore_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/keymap/keymap_codec.h"
#include "core/restore/restore_text.h"
#include "forms/keyboard_focus.h"
#include "forms/tool_window_harness.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::ToolWindowHarness;

// Exact dialog texts; the tests compare them whole, line breaks included.
const QString kClose = QStringLiteral("복원이 완료되었습니다.\r\n\r\n복원창을 닫으시겠습니까?");
const QString kFailed = QStringLiteral("데이터 확인에 실패하였습니다.");
const QString kNothing = QStringLiteral("복원할 데이터가 없습니다.");
const QString kUnsaved = QStringLiteral("변경된 데이터가 있습니다.\r\n\r\n진행하시겠습니까?");

// The block 0x5800..0x6FFF of an image as the keyboard types it.
std::string BlockText(const FirmwareImage& image) {
    // Two hex digits per byte: the 0x1800 bytes of the block give the 12288 digits the progress
    // label counts towards.
    return image.ReadImageBytes(kRestoreFirst, kRestoreLast - kRestoreFirst + 1);
}

std::string Wrapped(const std::string& text, size_t width) {
    std::string out;
    // Each piece of at most width characters ends with CRLF, and the last piece may be shorter;
    // 12288 digits at width 64 give 192 lines, and empty text gives an empty string.
    for (size_t i = 0; i < text.size(); i += width) out += text.substr(i, width) + "\r\n";
    return out;
}

std::string Lower(std::string text) {
    // The cast keeps characters above 0x7F from reaching tolower as negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every line outside the block is as before, and of the ID record line only the macro-region
// marker at 0x57FF may differ.
void ExpectOnlyBlockAndMarkerChanged(const FirmwareImage& before, const FirmwareImage& after) {
    // Lines hold 16 bytes each, so a line's number is its first address divided by 16.
    ASSERT_EQ(before.LineCount(), after.LineCount());
    for (int line = 0; line < before.LineCount(); ++line) {
        if (line >= kRestoreFirst / 16 && line <= kRestoreLast / 16) continue;
        if (line == 0x57F0 / 16)
            EXPECT_EQ(before.ReadImageBytes(0x57F0, 15), after.ReadImageBytes(0x57F0, 15));
        else
            EXPECT_EQ(before.Line(line), after.Line(line)) << "line " << line;
    }
}

class RestoreWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The template's image is kept so every case starts again from the same bytes.
        h.New("tessit-custom");
        m_fresh = h.state.image();
    }
    RestoreWindow* Open() {
        // Without this, a window closed by the previous case could still be found under the same
        // object name.
        ToolWindowHarness::Settle();  // windows closed before are gone
        auto* w = h.Open<RestoreWindow>("mnuRestoreKeymap", "frmRestore");
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible() && w->isModal());
        return w;
    }
    QPlainTextEdit* Box(RestoreWindow* w) { return h.Find<QPlainTextEdit>(w, "txtData"); }
    void Type(RestoreWindow* w, const std::string& text) {
        // The whole text replaces the box in one go; typing key by key is tested separately.
        Box(w)->setPlainText(QString::fromStdString(text));
    }
    void Apply(RestoreWindow* w) { h.Find<QPushButton>(w, "cmdApply")->click(); }

    // The keyboard's data: the template's with two static macros and a changed key map.
    FirmwareImage Keyboard() const {
        FirmwareImage image = m_fresh;
        StaticMacroStore store;
        // Two static macros go into entries 0 and 9; the other entries stay as the default store
        // has them.
        store.entries[0] = {{151, 4, 151, 5}, 12, 1};
        store.entries[9] = {{144, 6, 7}, 0, 0};
        WriteStaticMacros(image, store);
        // A changed key map: for example k = 0 writes 4, k = 1 writes 11 and k = 13 writes 4 + 91
        // % 90 = 5, so every byte lies between 4 and 93.
        for (int k = 0; k < 0x300; ++k) image.WriteImageByte(0x6C00 + k, 4 + (k * 7) % 90);
        return image;
    }

    ToolWindowHarness h;
    FirmwareImage m_fresh;
};

TEST_F(RestoreWindowTest, TypedBlockInEitherCaseIsRestoredThenRedrawnAndMarkedUnsaved) {
    const FirmwareImage keyboard = Keyboard();
    EditorState expected;
    testing::SetImage(expected, keyboard);
    ASSERT_EQ(expected.ReadKeymapFromImage(expected.flags), KeymapReadStatus::Recognised);
    const std::string block = BlockText(keyboard);
    // The block of a current-layout image starts with this table mark; the older-layout test
    // checks that its block does not.
    ASSERT_TRUE(block.starts_with("5878"));

    // The same block is tried upper case at width 64 and lower case at width 100 after two leading
    // blanks; both must be taken.
    for (const std::string& typed : {Wrapped(block, 64), "  " + Wrapped(Lower(block), 100)}) {
        testing::SetImage(h.state, m_fresh);
        // Only the key map and macro flags are cleared; the RGB flag keeps whatever it had.
        SetDirty(h.state, false, false, h.state.rgbDirty());
        h.state.selectedPosition = 5;  // the Yrk Custom palette's target, shown selected
        h.log.clear();
        h.dialogs.shown.clear();
        RestoreWindow* w = Open();
        Type(w, typed);
        // Answering No to the closing question keeps the window and its text, so both can be
        // checked.
        h.dialogs.Answer(DialogAnswer::No);  // keep the window open
        Apply(w);

        ASSERT_EQ(h.dialogs.shown.size(), 1u) << h.dialogs.Last().text.toStdString();
        EXPECT_EQ(h.dialogs.Last().text, kClose);
        EXPECT_EQ(h.dialogs.Last().title, "Restore");
        EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Question);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(Box(w)->toPlainText().isEmpty());  // No keeps the window with its text

        EXPECT_EQ(h.state.image(), keyboard);
        ExpectOnlyBlockAndMarkerChanged(m_fresh, h.state.image());
        EXPECT_EQ(h.state.keymap(), expected.keymap());
        EXPECT_EQ(h.state.firmwareType(), firmware::kYrkCustom);
        EXPECT_EQ(h.state.layoutId(), layout::kTessitCustom);
        EXPECT_EQ(h.state.staticMacros().entries[0], (StaticMacro{{151, 4, 151, 5}, 12, 1}));
        EXPECT_EQ(h.state.staticMacros().entries[9], (StaticMacro{{144, 6, 7}, 0, 0}));
        EXPECT_TRUE(h.state.keymapDirty() && h.state.macroDirty());
        EXPECT_EQ(h.state.selectedPosition, -1);  // no key shown selected
        // The first four log entries must be these redraws, in this order.
        const std::vector<std::string> redraws = {"FillLayerList 7", "PreparePalette",
                                                  "HighlightPosition -1", "RefreshSourceView"};
        ASSERT_GE(h.log.size(), redraws.size());
        EXPECT_EQ(std::vector<std::string>(h.log.begin(), h.log.begin() + 4), redraws);
        w->close();
    }
}

TEST_F(RestoreWindowTest, OlderLayoutBlockIsConvertedAndYesClosesTheWindow) {
    // An older keyboard: twenty 256-byte slots, SM 3 holding delay 9 and the keys A, B.
    FirmwareImage keyboard = m_fresh;
    // From the start of the block to the end of the static data every byte is 0xFF, so the only
    // data left is the one slot.
    for (int a = kRestoreFirst; a <= kStaticDataLast; ++a) keyboard.WriteImageByte(a, 0xFF);
    // Slot index 2 is the third slot, which the check below reads back as entries[2].
    const int slot = kStaticTableAddress + 2 * kOlderSlotSize;
    keyboard.WriteImageByte(slot, 9);
    keyboard.WriteImageByte(slot + 1, 0x04);
    keyboard.WriteImageByte(slot + 2, 0x05);
    const std::string block = BlockText(keyboard);
    ASSERT_FALSE(block.starts_with("5878"));

    // The marker is set to 0xFF in the open document first; after the restore it must hold the
    // current value.
    testing::EditImage(
        h.state, [&](FirmwareImage& image) { image.WriteImageByte(kStaticMarkerAddress, 0xFF); });
    const FirmwareImage before = h.state.image();
    QPointer<RestoreWindow> w = Open();
    Type(w, Wrapped(block, 64));
    h.dialogs.Answer(DialogAnswer::Yes);
    Apply(w);

    EXPECT_EQ(h.state.staticMacros().entries[2], (StaticMacro{{0x04, 0x05}, 9, 0}));
    // Written back in the table layout, with the marker set.
    EXPECT_EQ(h.state.image().ReadImageBytes(kStaticTableAddress, 4), "58785878");
    EXPECT_EQ(h.state.image().ReadByte(kStaticMarkerAddress), kStaticMarkerCurrent);
    ExpectOnlyBlockAndMarkerChanged(before, h.state.image());
    // The key map part of the block comes over unchanged, 0x400 bytes from 0x6C00.
    EXPECT_EQ(h.state.image().ReadImageBytes(0x6C00, 0x400),
              keyboard.ReadImageBytes(0x6C00, 0x400));
    ToolWindowHarness::Settle();
    // Yes to the closing question closes the window, so after settling the guarded pointer is
    // null.
    EXPECT_TRUE(w.isNull());
}

TEST_F(RestoreWindowTest, RefusedTextsChangeNothing) {
    const std::string block = BlockText(Keyboard());
    std::string notHex = block;
    // Byte 2000 counted from zero has its digits at 4000 and 4001, so the letter lies at address
    // 0x5800 + 0x7D0 = 0x5FD0, the 2001st byte that the message names.
    notHex[4001] = 'G';
    struct Case {
        const char* name;
        std::string typed;
        bool dirty;
        QString message;
        bool emptied;
    };
    // emptied tells whether the refusal also clears the box; a letter that is no digit keeps the
    // text so the bad pair can be selected.
    const Case cases[] = {
        {"blank inside", block.substr(0, 6000) + " " + block.substr(6000), false, kFailed, true},
        {"12287 characters", block.substr(1), false, kFailed, true},
        {"12289 characters", block + "0", false, kFailed, true},
        {"blanks only", "   \r\n  ", false, kNothing, false},
        {"unsaved changes kept", Wrapped(block, 64), true, kUnsaved, false},
        // A text that is refused asks nothing about unsaved changes.
        {"refused with unsaved changes", block.substr(1), true, kFailed, true},
        {"letter that is no digit", Wrapped(notHex, 64), false,
         kFailed + QStringLiteral("\r\n\r\n16진수가 아닌 글자가 있습니다: 2001번째 바이트 (주소 "
                                  "0x5FD0).\r\n아무것도 쓰지 않았습니다."),
         false},
    };
    for (const Case& c : cases) {
        testing::SetImage(h.state, m_fresh);
        SetKeymapDirty(h.state, c.dirty);
        h.dialogs.shown.clear();
        RestoreWindow* w = Open();
        Type(w, c.typed);
        // Only the unsaved-changes case shows a question, and No leaves the document untouched;
        // every other case shows an exclamation.
        const bool asked = c.message == kUnsaved;
        if (asked) h.dialogs.Answer(DialogAnswer::No);
        Apply(w);

        ASSERT_EQ(h.dialogs.shown.size(), 1u) << c.name;
        EXPECT_EQ(h.dialogs.Last().text, c.message) << c.name;
        EXPECT_EQ(h.dialogs.Last().title, "Restore") << c.name;
        EXPECT_EQ(h.dialogs.Last().icon, asked ? DialogIcon::Question : DialogIcon::Exclamation)
            << c.name;
        EXPECT_EQ(Box(w)->toPlainText().isEmpty(), c.emptied) << c.name;
        // A refused or declined text leaves the image and the key map flag as they were set before
        // opening.
        EXPECT_EQ(h.state.image(), m_fresh) << c.name;
        EXPECT_EQ(h.state.keymapDirty(), c.dirty) << c.name;
        EXPECT_FALSE(h.state.macroDirty()) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        w->close();
    }
    // The pair that is not hexadecimal is selected in the box (2000 digits and 62 line breaks
    // before it).
    RestoreWindow* w = Open();
    Type(w, Wrapped(notHex, 64));
    Apply(w);
    // 4000 digits at 64 a line make 62 full lines, so the selection starts after 62 line breaks
    // and covers the two characters at 4000 and 4001.
    EXPECT_EQ(Box(w)->textCursor().selectedText().toStdString(), notHex.substr(4000, 2));
    w->close();
}

TEST_F(RestoreWindowTest, ImagesWithoutUserDataAreRefused) {
    const std::string block = BlockText(Keyboard());
    struct Case {
        const char* name;
        FirmwareImage image;
        const char* says;
    };
    // One image is too short to reach the block, the other reaches it but holds other bytes there;
    // each message is checked only for the part that names the reason.
    const Case cases[] = {
        {"original firmware, ends below the block", testing::FilledImage(1288),
         "0x5800..0x6FFF 영역이 없습니다"},
        {"original firmware long enough, program code there", testing::FilledImage(2048, 0x3C),
         "Yrk Custom 펌웨어가 아닙니다"},
    };
    for (const Case& c : cases) {
        testing::SetImage(h.state, c.image);
        h.dialogs.shown.clear();
        RestoreWindow* w = Open();
        Type(w, block);
        Apply(w);
        ASSERT_EQ(h.dialogs.shown.size(), 1u) << c.name;
        EXPECT_TRUE(h.dialogs.Last().text.contains(QString::fromUtf8(c.says))) << c.name;
        // A refused image stays as set and no dirty flag is raised.
        EXPECT_EQ(h.state.image(), c.image) << c.name;
        EXPECT_FALSE(h.state.keymapDirty() || h.state.macroDirty()) << c.name;
        w->close();
    }
}

TEST_F(RestoreWindowTest, ProgressCountsTheDigitsThatHaveArrived) {
    const std::string block = BlockText(Keyboard());
    RestoreWindow* w = Open();
    auto* digits = h.Find<QLabel>(w, "lblDigits");
    auto* bar = h.Find<QProgressBar>(w, "prgDigits");
    EXPECT_EQ(digits->text(), "0 / 12288");

    // Typed key by key, as the keyboard does.
    QTest::keyClicks(Box(w), "0A1b");
    QTest::keyClick(Box(w), Qt::Key_Return);
    QTest::keyClicks(Box(w), "ff");
    // Return is not counted: four digits, then two, give 6.
    EXPECT_EQ(digits->text(), "6 / 12288");
    EXPECT_EQ(bar->value(), 6);

    struct Case {
        std::string typed;
        const char* shown;
        int bar;
    };
    const Case cases[] = {
        {Wrapped(block, 64), "12288 / 12288  ready", 12288},
        // Appended, not " " + a temporary: MinGW's GCC 12 takes that for an overlapping copy.
        {std::string(" ").append(Lower(block)).append(" "), "12288 / 12288  ready", 12288},
        {block + "0", "12289 / 12288", 12288},
        {block.substr(0, 6000) + " " + block.substr(6000), "12288 / 12288", 12288},
        {"   ", "0 / 12288", 0},
    };
    for (const Case& c : cases) {
        Type(w, c.typed);
        EXPECT_EQ(digits->text(), c.shown);
        EXPECT_EQ(bar->value(), c.bar) << c.shown;
    }
    // Only Exit closes the window: Esc keeps the typed block.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    QPointer<RestoreWindow> guard = w;
    h.Find<QPushButton>(w, "cmdExit")->click();
    ToolWindowHarness::Settle();
    EXPECT_TRUE(guard.isNull());
}

// Escape keeps a typed block (it took long to type); Exit is reached with Tab, which moves on
// from the text box rather than typing a tab into it.
TEST_F(RestoreWindowTest, EscapeKeepsTheTextAndTabReachesExit) {
    RestoreWindow* w = Open();
    Type(w, "0102");
    Box(w)->setFocus();
    // Escape in the text box neither closes the window nor clears what was typed.
    QTest::keyClick(Box(w), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // Tab has to move the focus out of the box and on to Exit instead of entering a tab character.
    EXPECT_TRUE(testing::TabReaches(w, QStringLiteral("cmdExit")));
    EXPECT_EQ(Box(w)->toPlainText(), "0102");
    h.Find<QPushButton>(w, "cmdExit")->click();
}

}  // namespace
}  // namespace keyloom
