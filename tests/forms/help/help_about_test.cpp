#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "forms/about/about_texts.h"
#include "forms/about/about_window.h"
#include "forms/common/twips.h"
#include "forms/help/help_text.h"
#include "forms/help/how_to_use_window.h"
#include "forms/tool_window_harness.h"

namespace keyloom {
namespace {

using testing::ToolWindowHarness;

// The guide stands over the main window's right side, inside the screen even where the main
// window reaches beyond its edge.
TEST(HelpWindow, StandsOverTheMainWindowsRightSideAndEscClosesIt) {
    ToolWindowHarness h;
    QPointer<HowToUseWindow> w = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "프로그램 사용 방법");
    const QRect main = h.window->frameGeometry();
    EXPECT_EQ(w->frameGeometry().topRight(), main.topRight());
    EXPECT_EQ(w->size(), QSize(TwipsToPixels(7780), TwipsToPixels(7200)));
    w->close();
    ToolWindowHarness::Settle();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    h.window->move(screen.right() - 100, 40);
    w = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->frameGeometry().right(), screen.right());
    EXPECT_EQ(w->frameGeometry().top(), h.window->frameGeometry().top());

    // Opening it again shows the same window.
    h.Trigger("mnuHelpHowToUse");
    EXPECT_EQ(h.window->findChildren<HowToUseWindow*>().size(), 1);

    // Esc in the text box closes it; so does Esc on the window itself.
    QTest::keyClick(h.Find<QPlainTextEdit>(w, "txtHowToUse"), Qt::Key_Escape);
    ToolWindowHarness::Settle();
    EXPECT_TRUE(w.isNull());
    w = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
    QTest::keyClick(w, Qt::Key_Escape);
    ToolWindowHarness::Settle();
    EXPECT_TRUE(w.isNull());
}

// While the guide is open the pixmap cache keeps nothing (the style's pixmaps of its scroll bar
// would outlive it); a modal window over the main window meanwhile pauses it too, and the
// cache's limit comes back only when both have gone, in either order.
TEST(HelpWindow, PausesThePixmapCacheWhileOpenTogetherWithModalWindows) {
    ToolWindowHarness h;
    const int limit = QPixmapCache::cacheLimit();
    ASSERT_GT(limit, 0);
    const auto block = [&](bool blocked) {
        QEvent event(blocked ? QEvent::WindowBlocked : QEvent::WindowUnblocked);
        QCoreApplication::sendEvent(h.window.get(), &event);
    };
    for (const bool guideClosesFirst : {true, false}) {
        QPointer<HowToUseWindow> w = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(QPixmapCache::cacheLimit(), 0);
        block(true);
        if (guideClosesFirst) {
            w->close();
            ToolWindowHarness::Settle();
            ASSERT_TRUE(w.isNull());
            EXPECT_EQ(QPixmapCache::cacheLimit(), 0) << "the modal window is still open";
            block(false);
        } else {
            block(false);
            EXPECT_EQ(QPixmapCache::cacheLimit(), 0) << "the guide is still open";
            w->close();
            ToolWindowHarness::Settle();
            ASSERT_TRUE(w.isNull());
        }
        EXPECT_EQ(QPixmapCache::cacheLimit(), limit) << guideClosesFirst;
    }
}

TEST(HelpWindow, GuideHasItsHeadingsInOrderAndTheTips) {
    ToolWindowHarness h;
    auto* w = h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse");
    ASSERT_NE(w, nullptr);
    const QStringList lines =
        h.Find<QPlainTextEdit>(w, "txtHowToUse")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(HelpText().count(QStringLiteral("\r\n")), lines.size() - 1);
    EXPECT_EQ(lines[0], "※ ESC 키를 누르면 이 화면이 닫힙니다.");
    EXPECT_EQ(lines[1], "");
    const char* const headings[] = {
        "1. 시작",
        "    1.1 새로 작성",
        "    1.2 파일 불러오기",
        "2. 키 변경",
        "    2.1 [Source]에서 변경하고자 하는 키를 클릭합니다.",
        "    2.2 [Choose Keys]에서 적용하고자 하는 키를 클릭합니다.",
        "    2.3 다음 키 위치를 확인합니다.",
        "3. 레이어 복사",
        "4. 매크로 작성",
        "5. 키입력 테스트",
        "6. 저장",
        "7. 종료",
        "8. 이 프로그램에서 더한 기능",
        "추가 정보",
        "──────────────────────────────────────",
    };
    qsizetype at = 0;
    for (const char* heading : headings) {
        const qsizetype found = lines.indexOf(QString::fromUtf8(heading), at);
        EXPECT_GE(found, at) << heading;
        at = found + 1;
    }
    // Tips follow the rule; the closing pointer names the README.
    EXPECT_TRUE(lines.mid(at).join("").contains("Flip"));
    // What this program adds: undo, the layer buttons, exchange, the templates folder, the tool,
    // the driver that flashing on Windows needs.
    const QString added = lines.join("");
    for (const char* word : {"Undo", "Swap", "Clear", "Export", "Import", "templates", "대체 코드",
                             "keyloom-cli", "WinUSB", "03eb:2ff4"})
        EXPECT_TRUE(added.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(lines.last().trimmed(), "README.md");
    w->close();
}

TEST(AboutWindow, ShowsTheProgramVersionAndClosesWithOkEnterOrEsc) {
    EXPECT_EQ(AboutTitle(ProgramVersion{2, 0, 17}), "Yrk Keyloom (v2.0.17)");

    ToolWindowHarness h;
    struct Case {
        const char* target;  // "" for the window itself
        Qt::Key key;
    };
    const Case cases[] = {{"", Qt::Key_Escape},
                          {"", Qt::Key_Return},
                          {"txtLicense", Qt::Key_Escape},
                          {"txtWarning", Qt::Key_Return},
                          {"cmdOK", Qt::Key_Escape}};
    for (const Case& c : cases) {
        QPointer<AboutWindow> w = h.Open<AboutWindow>("mnuHelpAbout", "frmAbout");
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible() && w->isModal());
        EXPECT_EQ(w->windowTitle(), "프로그램 정보");
        EXPECT_EQ(h.Find<QLabel>(w, "lblTitle")->text(),
                  QString::fromStdString("Yrk Keyloom (v" + kProgramVersion.Text() + ")"));
        EXPECT_TRUE(h.Find<QPushButton>(w, "cmdOK")->isDefault());
        for (const char* box : {"txtLicense", "txtWarning"}) {
            const QString text = h.Find<QPlainTextEdit>(w, box)->toPlainText();
            EXPECT_FALSE(text.isEmpty()) << box;
            EXPECT_FALSE(text.endsWith('\n')) << box;
        }
        QWidget* target = *c.target ? h.Find<QWidget>(w, c.target) : w.data();
        QTest::keyClick(target, c.key);
        ToolWindowHarness::Settle();
        EXPECT_TRUE(w.isNull()) << c.target << " " << c.key;
    }
    QPointer<AboutWindow> w = h.Open<AboutWindow>("mnuHelpAbout", "frmAbout");
    h.Find<QPushButton>(w, "cmdOK")->click();
    ToolWindowHarness::Settle();
    EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace keyloom
