#include "forms/main/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include "forms/common/fonts.h"
#include "forms/common/language.h"
#include "forms/common/pixmap_cache.h"
#include "forms/common/twips.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_menus.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/status_names.h"
#include "forms/main/undo/undo_history.h"

namespace keyloom {

namespace {

// The main window as its undo history sees it.
class HistoryWindow final : public UndoWindow {
  public:
    explicit HistoryWindow(MainWindow& window) : m_window(window) {}
    MainState& state() override { return m_window.state(); }
    MainViews& views() override { return m_window.views(); }
    QString Caption() const override { return m_window.windowTitle(); }
    QString FileLocation() const override { return m_window.FileLocation(); }
    void SetCaption(const QString& caption) override { m_window.SetCaption(caption); }
    void SetFileLocation(const QString& text) override { m_window.SetFileLocation(text); }
    void RefreshStatus() override { m_window.RefreshStatus(); }

  private:
    MainWindow& m_window;
};

}  // namespace

MainWindow::MainWindow(MainState& state, DialogService& dialogs, ViewsFactory viewsFactory,
                       QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(ProgramFont());

    m_menus = std::make_unique<MainMenus>(menuBar());
    m_history = new UndoHistory(std::make_unique<HistoryWindow>(*this), this);
    m_history->Attach(action(QStringLiteral("mnuUndo")), action(QStringLiteral("mnuRedo")));
    // Ctrl+N opens File > New where the File menu would show it.
    auto* newMenu = new QAction(this);
    newMenu->setObjectName(QStringLiteral("actNewMenu"));
    newMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction(newMenu);
    connect(newMenu, &QAction::triggered, this, [this] {
        QMenu* file = menu(QStringLiteral("mnuFile"));
        const QRect place = menuBar()->actionGeometry(file->menuAction());
        menu(QStringLiteral("mnuNew"))->popup(menuBar()->mapToGlobal(place.bottomLeft()));
    });
    // The frames lie on a client area of their own size inside a scroll area, which scrolls
    // only where the screen is lower than the window would be.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrMain"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls, not to the area
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("frmMainClient"));
    m_scroll->setWidget(central);
    setCentralWidget(m_scroll);
    BuildFrames(central);
    // A window of fixed size: no maximise button that could do nothing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The developer aids of the original window (click recorder, address-range box and the
    // never-shown "HexToDimArray" menu) serve no user and are not built.

    // Window caption from the program version.
    m_state.windowTitle = m_state.BaseWindowTitle();
    setWindowTitle(QString::fromStdString(m_state.windowTitle));

    SetFileLocation(QString());

    // Initial editor state: no document (layer 7 of the key map is left as it is).
    m_state.currentLayer = -1;

    m_menus->ApplyFeatureFlags(m_state.flags);

    m_state.Reset();

    if (viewsFactory) m_views = viewsFactory(m_parts, m_state, m_dialogs);
    if (!m_views) m_views = CreateMainViews(m_parts, m_state, m_dialogs);
    m_views->InitViews();

    ConnectCommands();
    ResizeFrames();
    SetChecked("mnuLanguageKorean", CurrentLanguage() == UiLanguage::Korean);
    SetChecked("mnuLanguageEnglish", CurrentLanguage() == UiLanguage::English);

    // Not started here: see UpdateSafetyTick.
    m_tmrStatus = new QTimer(this);
    m_tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    m_tmrStatus->setInterval(kStatusIntervalMs);
    connect(m_tmrStatus, &QTimer::timeout, this, &MainWindow::OnStatusTick);

    // Catch-all: whatever a menu entry did (the tool windows' entries too), the window follows
    // as soon as the command has returned, ahead of any repaint the command asked for. Most
    // commands of this window also refresh as they end, so that this one finds nothing to do.
    for (QAction* entry : m_menus->actions())
        connect(entry, &QAction::triggered, this, &MainWindow::PostStatusRefresh);

    // The document tells what its operations changed (a tool window's Apply included); the
    // window follows as soon as the operation's command has returned. A paused refresh runs
    // when the pause ends.
    m_documentListener = m_state.Listen([this](DocumentChange change) {
        m_firmwareToDraw = m_firmwareToDraw || Touches(change, DocumentChange::Firmware);
        m_layoutToDraw = m_layoutToDraw || Touches(change, DocumentChange::Layout);
        emit documentChanged(static_cast<unsigned>(change));
    });
    connect(this, &MainWindow::documentChanged, this, [this] {
        if (m_statusPauses == 0) PostStatusRefresh();
    });
}

void MainWindow::PostStatusRefresh() {
    if (m_refreshPosted) return;
    m_refreshPosted = true;
    QCoreApplication::postEvent(this, new QEvent(RefreshEventType()), Qt::HighEventPriority);
}

QEvent::Type MainWindow::RefreshEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MainWindow::~MainWindow() {
    m_state.StopListening(m_documentListener);
    if (m_blocked) ResumePixmapCache();
}

void MainWindow::BuildFrames(QWidget* central) {
    MainFrames frames = BuildMainFrames(central);
    m_fraSource = frames.source;
    m_fraChooseKeys = frames.chooseKeys;
    m_lblStatus = frames.lblStatus;
    m_lblStandIn = frames.lblStandIn;
    m_txtFileLocation = frames.txtFileLocation;
    m_lblFileLocation = frames.lblFileLocation;
    m_lblEmptyHint = frames.lblEmptyHint;
    m_parts = frames.parts;
    m_parts.mnuLayerNormal = action(QStringLiteral("mnuLayerNormal"));
    m_parts.mnuLayerFn = action(QStringLiteral("mnuLayerFn"));
    m_parts.mnuLayerFn2 = action(QStringLiteral("mnuLayerFn2"));
    m_parts.recordChange = [this](const QString& text, const std::function<void()>& change) {
        RecordDocumentChange(text, change);
    };
    // The combo box hands the key to its text part itself, past the text part's filters.
    for (QComboBox* list : {m_parts.cboLayer, m_parts.cboToLayer}) {
        m_history->RouteShortcutsFrom(list);
        if (list) m_history->RouteShortcutsFrom(list->lineEdit());
    }
}

QAction* MainWindow::action(const QString& objectName) const {
    return m_menus->action(objectName);
}
QStringList MainWindow::missingMenuEntries() const {
    return m_menus->missing();
}

QMenu* MainWindow::menu(const QString& objectName) const {
    return m_menus->menu(objectName);
}
QString MainWindow::statusText() const {
    return m_lblStatus->text();
}

void MainWindow::SetFileLocation(const QString& text) {
    m_txtFileLocation->setText(text);
}
void MainWindow::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}
QString MainWindow::FileLocation() const {
    return m_txtFileLocation->text();
}

void MainWindow::RecordDocumentChange(const QString& text, const std::function<void()>& change) {
    m_history->Record(text, change);
}

bool MainWindow::ConfirmDiscardChanges(const QString& title) {
    if (m_state.AnyDirty()) {
        const DialogAnswer answer =
            m_dialogs.Show(tr("변경된 내용이 있습니다!\r\n진행하시겠습니까?"), title,
                           DialogIcon::Exclamation, DialogButtons::YesNo, DialogAnswer::No);
        if (answer != DialogAnswer::Yes) return false;
    }
    m_state.ChangesDiscarded();
    return true;
}

void MainWindow::Exit() {
    // The close box and Alt+F4 take the same way: see closeEvent.
    close();
}

void MainWindow::PauseStatusRefresh() {
    ++m_statusPauses;
    UpdateSafetyTick();
}

void MainWindow::ResumeStatusRefresh() {
    if (m_statusPauses == 0 || --m_statusPauses > 0) return;
    RefreshStatus();
    m_settling = true;
    UpdateSafetyTick();
}

void MainWindow::OnStatusTick() {
    RefreshStatus();
    // The tick after a tool window closed catches what its command did after closing it;
    // then the timer stops unless a modal window is still open.
    m_settling = false;
    UpdateSafetyTick();
}

void MainWindow::UpdateSafetyTick() {
    const bool armed = (m_blocked || m_settling) && m_statusPauses == 0 && isVisible();
    if (armed && !m_tmrStatus->isActive())
        m_tmrStatus->start();
    else if (!armed && m_tmrStatus->isActive())
        m_tmrStatus->stop();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == RefreshEventType()) {
        m_refreshPosted = false;
        RefreshStatus();
        return true;
    }
    switch (event->type()) {
        case QEvent::Paint:
            // Once the window is on the screen, the program prepares the first New in the
            // pass of the event loop that follows this paint: one pass, then nothing more.
            if (!m_preparedAhead) {
                m_preparedAhead = true;
                QTimer::singleShot(0, this, &MainWindow::PrepareAhead);
            }
            break;
        case QEvent::WindowBlocked:
            // The style would keep the pixmaps of the modal window's buttons, frames and
            // scroll bars, keyed by that window's own palettes, which never come back: every
            // opening of a tool window would leave up to 130 kB behind, until the cache is
            // full. Emptying the cache afterwards is not enough: Qt 6.4 keeps the name of every
            // pixmap it ever dropped (a few kB per opening). So nothing is cached while a modal
            // window is open (its paints take no longer for it).
            if (!m_blocked) PausePixmapCache();
            m_blocked = true;
            UpdateSafetyTick();
            break;
        case QEvent::WindowUnblocked:
            if (m_blocked) ResumePixmapCache();
            m_blocked = false;
            // Whatever the modal window changed shows at once.
            if (m_statusPauses == 0) {
                RefreshStatus();
                m_settling = true;
            }
            UpdateSafetyTick();
            break;
        default:
            break;
    }
    return QMainWindow::event(event);
}

void MainWindow::PrepareAhead() {
    // The paint that brought this here reaches the screen first.
    QGuiApplication::sync();
    // The templates are left to the first New: parsing them there costs it nothing measurable,
    // while parsing them here held 0.5 MB more at start (their lines, and the pages of their
    // text in the program) that a session which only opens files never uses.
    std::vector<LayoutId> layouts;
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        const QAction* entry = action(QString::fromStdString(choice.newMenuControl));
        if (entry && entry->isVisible()) layouts.push_back(choice.layoutId);
    }
    m_views->PrepareAhead(layouts);
}

int MainWindow::NaturalHeight() const {
    return TwipsToPixels(m_sizes.windowHeight);
}

void MainWindow::FitToScreen() {
    const QScreen* s = screen();
    if (!s) {
        FitToRoom(NaturalHeight() + kAssumedFrameHeight);
        return;
    }
    const QRect free = s->availableGeometry();
    FitToRoom(free.height());
    // A window placed while it was low (no firmware yet) grows downwards with File > New: it
    // moves up as far as its bottom edge needs to stay on the screen.
    if (!isVisible()) return;
    QRect frame = frameGeometry();
    if (frame.bottom() > free.bottom()) frame.moveBottom(free.bottom());
    if (frame.top() < free.top()) frame.moveTop(free.top());
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void MainWindow::FitToRoom(int availableHeight) {
    const int natural = NaturalHeight();
    // The menu bar gets the height its layout asks for this width (a pixel more than its size
    // hint in the Windows style).
    const int width = TwipsToPixels(kWindowWidth);
    const int menuHeight = menuBar()->heightForWidth(width);
    m_scroll->widget()->setFixedSize(
        width, natural - (menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height()));
    // The window manager's frame: measured once the window is shown, a usual title bar before.
    const int frame = frameGeometry().height() > height() ? frameGeometry().height() - height()
                                                          : kAssumedFrameHeight;
    const int room = availableHeight - frame;
    const bool scrolls = room < natural;
    // Where the window has its own height the area never scrolls (a menu bar a pixel higher
    // than its size hint would otherwise bring a scroll bar for nothing).
    m_scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    setFixedSize(TwipsToPixels(kWindowWidth) + scrollBar,
                 scrolls ? std::max(room, kSmallestHeight) : natural);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::Retranslate() {
    m_menus->Retranslate();
    SetMainFrameCaptions(centralWidget());
    SetChecked("mnuLanguageKorean", CurrentLanguage() == UiLanguage::Korean);
    SetChecked("mnuLanguageEnglish", CurrentLanguage() == UiLanguage::English);
    // Undo captions and the status line are written again by the refresh.
    m_history->Retranslate();
    RefreshStatus();
}

void MainWindow::showEvent(QShowEvent* event) {
    // The first refresh (and one after each hiding) puts menus, frames and the status line into
    // the state's shape before the window is painted; one tick follows for what start-up queued
    // behind the showing (a file named on the command line, messages).
    RefreshStatus();
    m_settling = true;
    UpdateSafetyTick();
    QMainWindow::showEvent(event);
    if (!m_screenWatched && windowHandle()) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitToScreen(); });
    }
    FitToScreen();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Exit, the close box and Alt+F4 ask the same question, so no edit is lost unasked.
    if (!ConfirmDiscardChanges(tr("프로그램 종료"))) {
        event->ignore();
        return;
    }
    // The secondary windows (macro editor, help, about) go first; one that refuses to close
    // does not stop the exit.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->isWindow() &&
            !qobject_cast<QMenu*>(window))
            window->close();
    m_tmrStatus->stop();
    event->accept();
    emit closed();
}

}  // namespace keyloom
