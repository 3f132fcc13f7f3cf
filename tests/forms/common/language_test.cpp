#include "forms/common/language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include "forms/help/how_to_use_window.h"
#include "forms/tool_window_harness.h"
#include "support/hangul.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::TempFolder;
using testing::HasHangul;
using testing::ToolWindowHarness;

// The user's settings go to a scratch folder, and the program is Korean again afterwards.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_config.path().string()));
    }
    void TearDown() override { ApplyLanguage(UiLanguage::Korean); }

  private:
    TempFolder m_config;
};

TEST(LanguageOfLocale, KoreanForKoreanAndTheCLocaleEnglishOtherwise) {
    const struct {
        QStringList uiLanguages;
        UiLanguage expected;
    } cases[] = {
        {{"ko-KR"}, UiLanguage::Korean},
        {{"ko"}, UiLanguage::Korean},
        {{"C"}, UiLanguage::Korean},
        {{}, UiLanguage::Korean},
        {{"en-US"}, UiLanguage::English},
        {{"de-DE", "ko-KR"}, UiLanguage::English},  // the first wanted language decides
        {{"ja-JP"}, UiLanguage::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageForUiLanguages(c.uiLanguages), c.expected)
            << c.uiLanguages.join(',').toStdString();
}

TEST(LanguageCode, OnlyKoAndEn) {
    EXPECT_EQ(ParseLanguageCode("ko"), UiLanguage::Korean);
    EXPECT_EQ(ParseLanguageCode("en"), UiLanguage::English);
    for (const char* bad : {"", "EN", "english", "ko_KR", "fr"})
        EXPECT_EQ(ParseLanguageCode(QString::fromUtf8(bad)), std::nullopt) << bad;
    for (UiLanguage l : {UiLanguage::Korean, UiLanguage::English})
        EXPECT_EQ(ParseLanguageCode(LanguageCode(l)), l);
}

TEST_F(LanguageTest, TheCommandLineWinsOverTheSavedChoice) {
    EXPECT_EQ(SavedLanguage(), std::nullopt);
    SaveLanguage(UiLanguage::English);
    EXPECT_EQ(SavedLanguage(), UiLanguage::English);
    EXPECT_EQ(ChooseStartLanguage(std::nullopt), UiLanguage::English);
    EXPECT_EQ(ChooseStartLanguage(UiLanguage::Korean), UiLanguage::Korean);
    SaveLanguage(UiLanguage::Korean);
    EXPECT_EQ(ChooseStartLanguage(std::nullopt), UiLanguage::Korean);
}

TEST_F(LanguageTest, TheLanguageMenuSwitchesAnOpenWindowAtOnceAndIsRemembered) {
    ToolWindowHarness h;
    QPointer<HowToUseWindow> help = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
    ASSERT_FALSE(help.isNull());
    auto* text = h.Find<QPlainTextEdit>(help, "txtHowToUse");
    const QString koreanGuide = text->toPlainText();
    EXPECT_EQ(help->windowTitle(), "프로그램 사용 방법");
    EXPECT_TRUE(h.window->action("mnuLanguageKorean")->isChecked());

    h.Trigger("mnuLanguageEnglish");
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->windowTitle() == "How to Use"; }));
    EXPECT_FALSE(HasHangul(text->toPlainText()));
    EXPECT_EQ(text->toPlainText().count('\n'), koreanGuide.count('\n'));
    EXPECT_EQ(text->accessibleName(), "How to Use");
    EXPECT_TRUE(h.window->action("mnuLanguageEnglish")->isChecked());
    EXPECT_FALSE(h.window->action("mnuLanguageKorean")->isChecked());
    EXPECT_EQ(SavedLanguage(), UiLanguage::English);

    h.Trigger("mnuLanguageKorean");
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->windowTitle() == "프로그램 사용 방법"; }));
    EXPECT_EQ(text->toPlainText(), koreanGuide);
    EXPECT_TRUE(h.window->action("mnuLanguageKorean")->isChecked());
    EXPECT_EQ(SavedLanguage(), UiLanguage::Korean);
}

}  // namespace
}  // namespace keyloom
