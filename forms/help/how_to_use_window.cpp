#include "forms/help/how_to_use_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

#include "forms/common/form_look.h"
#include "forms/common/pixmap_cache.h"
#include "forms/common/twips.h"
#include "forms/help/help_text.h"

namespace keyloom {

namespace {

constexpr int kWidthTwips = 7780;
constexpr int kHeightTwips = 7200;

}  // namespace

HowToUseWindow::HowToUseWindow(QWidget* parent) : QDialog(parent) {
    // The style's pixmaps of its scroll bar, keyed by this window's palette, would be of no use
    // once it is gone: nothing is cached while it is open (as while a modal window is).
    PausePixmapCache();
    setObjectName(QStringLiteral("frmHowToUse"));
    // Fixed dialog border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    const QColor back = ColourOfBgr(0xE0E0E0);
    SetColours(this, back);

    m_txtHowToUse = new QPlainTextEdit(this);
    m_txtHowToUse->setObjectName(QStringLiteral("txtHowToUse"));
    m_txtHowToUse->setGeometry(rect());
    m_txtHowToUse->setFrameShape(QFrame::NoFrame);
    m_txtHowToUse->setReadOnly(true);
    m_txtHowToUse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHowToUse->setFont(KoreanFontPoints(QStringLiteral("굴림"), 9));
    SetBoxColours(m_txtHowToUse, back, Qt::black);
    m_txtHowToUse->installEventFilter(this);
    Retranslate();
    m_txtHowToUse->setFocus();
}

HowToUseWindow::~HowToUseWindow() {
    ResumePixmapCache();
}

void HowToUseWindow::Retranslate() {
    setWindowTitle(tr("프로그램 사용 방법"));
    m_txtHowToUse->setAccessibleName(windowTitle());
    m_txtHowToUse->setPlainText(HelpText());
}

void HowToUseWindow::changeEvent(QEvent* event) {
    // The one window open beside the main window follows Help > Language at once.
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void HowToUseWindow::PlaceOver(const QWidget* mainWindow) {
    const QRect main = mainWindow->frameGeometry();
    // Before its first showing this window knows no frame: it gets one as wide as the main
    // window's.
    const QSize frame =
        isVisible() ? frameGeometry().size() : size() + main.size() - mainWindow->size();
    QRect place(QPoint(main.right() + 1 - frame.width(), main.y()), frame);
    // Inside the screen's free area where it fits: a main window near an edge does not push the
    // guide off the screen.
    if (const QScreen* screen = mainWindow->screen()) {
        const QRect free = screen->availableGeometry();
        place.moveRight(std::min(place.right(), free.right()));
        place.moveBottom(std::min(place.bottom(), free.bottom()));
        place.moveLeft(std::max(place.left(), free.left()));
        place.moveTop(std::max(place.top(), free.top()));
    }
    move(place.topLeft());
}

bool HowToUseWindow::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the text box closes the window like Esc on the window itself.
    if (watched == m_txtHowToUse && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

HowToUseWindow* ShowHowToUseWindow(QWidget* mainWindow) {
    auto* window = mainWindow ? mainWindow->findChild<HowToUseWindow*>(
                                    QStringLiteral("frmHowToUse"), Qt::FindDirectChildrenOnly)
                              : nullptr;
    // A window closed a moment ago waits for its deletion: a new one takes its place.
    if (!window || !window->isVisible()) {
        window = new HowToUseWindow(mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::NonModal);
        if (mainWindow) window->setWindowIcon(mainWindow->windowIcon());
    }
    if (mainWindow) window->PlaceOver(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace keyloom
