/*
 * Tests the RGB colour preset tool window through ToolWindowHarness. The harness opens the window
 * from its menu entry, finds the code boxes, delay boxes and sample frames by object name, records
 * every dialog, and holds the image state. The fixture injects a colour chooser that records the
 * colour it was offered and returns m_chosen, so a test can drive sample clicks. The tests check
 * that only Apply writes presets into the image and marks it RGB-dirty, that Load reads them
 * again, that the boxes keep their input rules, that bad images and bad delays are refused, and
 * that Save carries applied presets to disk.
 */
#include "forms/rgb/rgb_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/files/image_file.h"
#include "forms/keyboard_focus.h"
#include "forms/main/file_commands.h"
#include "forms/tool_window_harness.h"
#include "support/document_moments.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::ToolWindowHarness;

// Title the window's message boxes are expected to carry.
const QString kTitle = QStringLiteral("RGB Color Preset");

// Saves under one fixed name.
class FixedNameChooser final : public FileChooser {
  public:
    // Ignores mode and suggestion so Save always lands on a name the test can reload from the
    // harness folder.
    QString Choose(ChooserMode, const QString&) override { return QStringLiteral("rgb.hex"); }
};

class RgbWindowTest : public ::testing::Test {
  protected:
    // h is built from Services(), whose lambda captures this; it only reads m_chooserInitial and
    // m_chosen when called, after construction has finished.
    RgbWindowTest() : h(Services()) {}

    ToolServices Services() {
        ToolServices s;
        // An empty m_chosen is how a test makes the chooser report a cancel.
        s.colorChooser = [this](const QColor& initial, QWidget*) {
            m_chooserInitial = initial;
            return m_chosen;
        };
        return s;
    }
    // Every test starts from a new "wrell-custom" document.
    void SetUp() override { h.New("wrell-custom"); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    RgbWindow* Open() {
        ToolWindowHarness::Settle();
        auto* w = h.Open<RgbWindow>("mnuRGBColorPreset", "frmRGB");
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible() && w->isModal());
        return w;
    }
    // Index n is zero-based and matches the numeric suffix of the widget names.
    QLineEdit* Code(RgbWindow* w, int n) {
        return h.Find<QLineEdit>(w, QStringLiteral("txtRGB_Code_%1").arg(n));
    }
    QLineEdit* Delay(RgbWindow* w, int n) {
        return h.Find<QLineEdit>(w, QStringLiteral("txtRGB_Delay_%1").arg(n));
    }
    // The sample colour is whatever the frame's Window palette role holds.
    QColor Sample(RgbWindow* w, int n) {
        return h.Find<QFrame>(w, QStringLiteral("picRGB_%1").arg(n))
            ->palette()
            .color(QPalette::Window);
    }
    void Click(RgbWindow* w, const char* button) { h.Find<QPushButton>(w, button)->click(); }

    ToolWindowHarness h;
    QColor m_chooserInitial;
    std::optional<QColor> m_chosen;
};

// The window opens with the image's presets; Load reads them again and says so.
TEST_F(RgbWindowTest, OpensWithTheImagesPresetsAndLoadReadsThemAgain) {
    // Factory presets expected after opening and after Load, each with delay 50.
    const char* const defaults[kRgbPresetCount] = {
        "FF0000", "FF6400", "FF9A00", "FACC00", "FFEF00", "C0FF00", "00FF00", "00FFC8",
        "00CCFF", "0064FF", "0000FF", "6400FF", "9A00FF", "DC00FF", "FF20CF", "FF0084"};
    const auto expectDefaults = [&](RgbWindow* w) {
        for (int n = 0; n < kRgbPresetCount; ++n) {
            EXPECT_EQ(Code(w, n)->text(), defaults[n]);
            EXPECT_EQ(Delay(w, n)->text(), "50");
            // QColor::name() gives lowercase "#ff6400", so it is upper-cased to compare with
            // "FF6400".
            EXPECT_EQ(Sample(w, n).name().toUpper(), QStringLiteral("#") + defaults[n]);
        }
    };
    RgbWindow* w = Open();
    // Accessible names are one-based: label 0 is "No.1" and label 15 is "No.16".
    for (int n = 0; n < kRgbPresetCount; ++n)
        EXPECT_EQ(h.Find<QWidget>(w, QStringLiteral("llblLabelRGB_%1").arg(n))->accessibleName(),
                  QStringLiteral("No.%1").arg(n + 1));
    expectDefaults(w);
    // Opening shows no message box.
    EXPECT_TRUE(h.dialogs.shown.empty());

    // Disturbs box 3 so Load's reread can be seen putting "FACC00" back.
    Code(w, 3)->setText("123456");
    Click(w, "cmdLoad");
    expectDefaults(w);
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.Last().text, "프리셋을 로드하였습니다.");
    EXPECT_EQ(h.dialogs.Last().title, kTitle);
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Information);
}

// Apply right after opening changes only the preset the user set.
TEST_F(RgbWindowTest, ApplyWithoutLoadKeepsThePresetsNotTouched) {
    // Snapshot taken before opening, to prove untouched presets survive Apply.
    const RgbPresets before = ReadRgbPresets(h.state.image());
    RgbWindow* w = Open();
    Code(w, 2)->setText("282374");
    Click(w, "cmdApply");
    EXPECT_EQ(h.dialogs.Last().text, "설정된 프리셋이 적용되었습니다.");
    RgbPresets expected = before;
    // "282374" splits into bytes 0x28, 0x23, 0x74, and the delay stays at the value the box
    // showed.
    expected[2] = {0x28, 0x23, 0x74, before[2].delay};
    EXPECT_EQ(ReadRgbPresets(h.state.image()), expected);
}

TEST_F(RgbWindowTest, BoxesKeepTheirRules) {
    RgbWindow* w = Open();
    // Typed text paired with what the box keeps: over 255 clamps to 255, and non-numbers or empty
    // text become "0".
    const std::pair<const char*, const char*> delays[] = {
        {"1000", "255"}, {"256", "255"}, {"x", "0"}, {"", "0"}, {"12", "12"}};
    for (const auto& [typed, kept] : delays) {
        Delay(w, 3)->setText(QString::fromUtf8(typed));
        EXPECT_EQ(Delay(w, 3)->text(), kept) << typed;
    }
    // Pasted with a leading "#": six digits and an orange sample.
    Code(w, 5)->setText("#FF8000");
    EXPECT_EQ(Code(w, 5)->text(), "FF8000");
    EXPECT_EQ(Sample(w, 5), QColor(0xFF, 0x80, 0x00));
    // "#123456" typed key by key keeps every digit.
    Code(w, 4)->clear();
    QTest::keyClicks(Code(w, 4), "#123456");
    EXPECT_EQ(Code(w, 4)->text(), "123456");
    // A seventh digit typed drops the first.
    Code(w, 5)->end(false);
    QTest::keyClicks(Code(w, 5), "1");
    EXPECT_EQ(Code(w, 5)->text(), "F80001");
    // Six characters that are no colour empty the box; fewer paint the sample white.
    Code(w, 5)->setText("GG0000");
    EXPECT_EQ(Code(w, 5)->text(), "");
    EXPECT_EQ(Sample(w, 5), QColor(Qt::white));
    Code(w, 6)->setText("12345");
    EXPECT_EQ(Sample(w, 6), QColor(Qt::white));
    // Releasing the mouse over a box selects its whole text.
    QTest::mouseClick(Code(w, 6), Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(Code(w, 6)->selectedText(), "12345");
}

// A sample click seeds the chooser from its box and writes the chosen colour back into the box and
// the sample, but never into the image.
TEST_F(RgbWindowTest, SampleClickChoosesTheColourFromTheBoxColour) {
    const FirmwareImage before = h.state.image();
    RgbWindow* w = Open();
    Code(w, 2)->setText("282374");
    m_chosen = QColor(0x12, 0xAB, 0x0F);
    QTest::mouseClick(h.Find<QFrame>(w, "picRGB_2"), Qt::LeftButton);
    // The offered colour comes from the box text "282374", not from the sample's previous colour.
    EXPECT_EQ(m_chooserInitial, QColor(0x28, 0x23, 0x74));
    EXPECT_EQ(Code(w, 2)->text(), "12AB0F");
    EXPECT_EQ(Sample(w, 2), QColor(0x12, 0xAB, 0x0F));
    // Cancelled: the box stays; an empty box offers white.
    m_chosen.reset();
    Code(w, 7)->clear();
    QTest::mouseClick(h.Find<QFrame>(w, "picRGB_7"), Qt::LeftButton);
    EXPECT_EQ(m_chooserInitial, QColor(Qt::white));
    EXPECT_EQ(Code(w, 7)->text(), "");
    EXPECT_EQ(h.state.image(), before);  // only Apply writes
}

TEST_F(RgbWindowTest, ApplyWritesEveryPresetAndSaveCarriesThem) {
    // A fixed file name and save moment make Save run without prompting and write to a known path.
    AttachFileCommands(*h.window, std::make_unique<FixedNameChooser>(),
                       [] { return SaveMoment{2015, 3, 21, 14, 30, 5}; });
    RgbWindow* w = Open();
    Click(w, "cmdLoad");
    Code(w, 0)->setText("12345");  // five digits: emptied by Apply, written as 000000
    // The leading "#" is stripped, leaving six digits for Apply.
    Code(w, 1)->setText("#282374");
    Delay(w, 1)->setText("7");
    // Load already showed its own message, so the log is cleared to count only Apply's.
    h.dialogs.shown.clear();
    Click(w, "cmdApply");

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.Last().text, "설정된 프리셋이 적용되었습니다.");
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Information);
    EXPECT_EQ(Code(w, 0)->text(), "");
    // Apply marks the RGB part dirty; the Save below must clear it.
    EXPECT_TRUE(h.state.rgbDirty());
    const RgbPresets applied = ReadRgbPresets(h.state.image());
    // The five-digit code is written as zeros, while its delay keeps the loaded 50.
    EXPECT_EQ(applied[0], (RgbPreset{0, 0, 0, 50}));
    EXPECT_EQ(applied[1], (RgbPreset{0x28, 0x23, 0x74, 7}));
    // Untouched preset 15 still holds its default code.
    EXPECT_EQ(RgbCodeText(applied[15]), "FF0084");

    Click(w, "cmdClose");
    h.Trigger("mnuSave");
    FirmwareImage saved;
    // Reloads the saved file from disk so the comparison goes through a real write and read.
    ASSERT_TRUE(LoadImageFile(h.folder / "rgb.hex", saved).ok());
    EXPECT_EQ(ReadRgbPresets(saved), applied);
    EXPECT_FALSE(h.state.rgbDirty());
}

TEST_F(RgbWindowTest, CloseWithoutApplyAndRefusedApplyChangeNothing) {
    const FirmwareImage before = h.state.image();
    // QPointer lets the test see the window deleted once Close has been handled.
    QPointer<RgbWindow> w = Open();
    Click(w, "cmdLoad");
    Code(w, 4)->setText("000000");
    Click(w, "cmdClose");
    ToolWindowHarness::Settle();
    // Close destroys the window rather than hiding it.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(h.state.image(), before);
    EXPECT_FALSE(h.state.rgbDirty());

    // A delay outside 0..255 (the box keeps a negative number) names the box; nothing written.
    w = Open();
    // Three digits: like the five-digit box above, this box is emptied once Apply reaches it.
    Code(w, 3)->setText("123");
    Code(w, 9)->setText("1");
    // A negative delay survives the box rules, so Apply is the one that refuses it.
    Delay(w, 6)->setText("-1");
    h.dialogs.shown.clear();
    Click(w, "cmdApply");
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    // The error names the box one-based: delay index 6 is reported as "No.7".
    EXPECT_EQ(h.dialogs.Last().text,
              "error: delay value\r\n\r\nNo.7 Delay: 0에서 255 사이의 값을 입력하십시오.");
    // The refusal box carries no icon, unlike the Information boxes for Load and Apply.
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::None);
    EXPECT_EQ(Code(w, 3)->text(), "");   // before the refused box: emptied
    EXPECT_EQ(Code(w, 9)->text(), "1");  // after it: as typed
    EXPECT_EQ(h.state.image(), before);
    EXPECT_FALSE(h.state.rgbDirty());
    // The refused window stays open and must be closed by the test.
    w->close();
}

// Both cases expect Apply to be refused with a message and the image left as it was: "gorsk" for
// lacking the preset range, and a custom image filled with program bytes for not being recognised.
TEST(RgbWindowImages, ImagesWithoutPresetLinesAreRefused) {
    FeatureFlags rgb;
    rgb.RgbBuild = true;  // the menu entry is offered for every firmware
    struct Case {
        const char* key;
        const char* says;
    };
    const Case cases[] = {{"gorsk", "RGB 프리셋 영역(0x6FC0..0x6FFF)이 없습니다"},
                          {"tessit-custom", nullptr}};
    for (const Case& c : cases) {
        // A new harness per case, built with the RGB flag so the menu entry exists.
        ToolWindowHarness h({}, rgb);
        h.New(c.key);
        if (!c.says) {  // a long image without the ID record: program code there
            testing::SetImage(h.state, testing::FilledImage(2048, 0x3C));
        }
        const FirmwareImage before = h.state.image();
        auto* w = h.Open<RgbWindow>("mnuRGBColorPreset", "frmRGB");
        ASSERT_NE(w, nullptr) << c.key;
        h.Find<QPushButton>(w, "cmdApply")->click();
        ASSERT_EQ(h.dialogs.shown.size(), 1u) << c.key;
        // A null says means the not-a-custom-firmware message is expected instead.
        EXPECT_TRUE(h.dialogs.Last().text.contains(
            QString::fromUtf8(c.says ? c.says : "Yrk Custom 펌웨어가 아닙니다")))
            << c.key;
        EXPECT_EQ(h.state.image(), before) << c.key;
        EXPECT_FALSE(h.state.rgbDirty()) << c.key;
    }
}

// Checks that keyboard Tab navigation can get to the Close button.
TEST_F(RgbWindowTest, TabReachesClose) {
    RgbWindow* w = Open();
    EXPECT_TRUE(testing::TabReaches(w, QStringLiteral("cmdClose")));
    // Closes the modal window so nothing is left open after the test.
    Click(w, "cmdClose");
}

}  // namespace
}  // namespace keyloom
