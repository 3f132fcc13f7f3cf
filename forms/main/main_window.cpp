#include "forms/main/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/main/main_menus.h"
#include "forms/main/null_main_views.h"
#include "forms/main/status_names.h"

namespace keyloom {

namespace {

// Frames: grey with white captions; their children are placed in twips from the frame's corner.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 11055;
constexpr int kSourceTop = 120;

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFlat(true);
    frame->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { background-color: #808080; border: 1px solid #606060;"
                       " margin: 0px; padding: 0px; }"
                       "QGroupBox#%1::title { subcontrol-origin: padding;"
                       " subcontrol-position: top left; left: 6px; top: 0px;"
                       " color: white; background-color: #808080; }")
            .arg(QString::fromUtf8(name)));
    return frame;
}

QWidget* MakeStrip(QWidget* parent, const char* name, QRect twipsRect) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QString::fromUtf8(name));
    strip->setAutoFillBackground(true);
    strip->setGeometry(twipsRect);
    return strip;
}

template <typename W>
W* Place(W* widget, const char* name, QRect twipsRect) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(twipsRect);
    return widget;
}

}  // namespace

MainWindow::MainWindow(EditorState& state, DialogService& dialogs, ViewsFactory viewsFactory,
                       QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(KoreanFont(QStringLiteral("굴림"), 9));

    m_menus = std::make_unique<MainMenus>(menuBar());
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    BuildFrames(central);

    // The developer aids of the original window (click recorder, address-range box and the
    // never-shown "HexToDimArray" menu) serve no user and are not built.

    // Window caption from the program version.
    m_state.windowTitle = m_state.BaseWindowTitle();
    setWindowTitle(QString::fromStdString(m_state.windowTitle));

    SetFileLocation(QString());

    // Initial editor state. Layer 7 of the key map is left as it is.
    for (auto& position : m_state.keymap)
        for (int layer = 0; layer <= 6; ++layer) position[layer] = 0;
    m_state.lastSeenFirmwareType = 255;
    m_state.firmwareType = firmware::kNone;
    m_state.lastSeenLayoutId = 255;
    m_state.layoutId = layout::kNone;
    m_state.currentLayer = -1;

    m_menus->ApplyFeatureFlags(m_state.flags);

    m_state.keymapDirty = false;
    m_state.keymapLoaded = false;
    m_state.rgbDirty = false;

    if (viewsFactory) m_views = viewsFactory(m_parts, m_state, m_dialogs);
    if (!m_views) m_views = std::make_unique<NullMainViews>(m_state);
    m_views->InitViews();

    ConnectCommands();
    ResizeFrames();

    m_tmrStatus = new QTimer(this);
    m_tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    m_tmrStatus->setInterval(kStatusIntervalMs);
    connect(m_tmrStatus, &QTimer::timeout, this, &MainWindow::RefreshStatus);
    m_tmrStatus->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildFrames(QWidget* central) {
    m_fraSource = MakeFrame(central, "fraSource", " Source ");
    m_fraSource->setGeometry(TwipsRect(kFrameLeft, kSourceTop, kFrameWidth, 1220));

    QWidget* statusStrip = MakeStrip(m_fraSource, "picStatus", TwipsRect(120, 240, 10815, 375));
    m_lblStatus = Place(new QLabel(statusStrip), "lblStatus", TwipsRect(60, 45, 10695, 285));

    QWidget* applyStrip =
        MakeStrip(m_fraSource, "picApplyAllLayer", TwipsRect(1200, 720, 2655, 375));
    m_parts.chkApplyAllLayer =
        Place(new QCheckBox(QStringLiteral("Apply to all layer"), applyStrip), "chkApplyAllLayer",
              TwipsRect(105, 30, 2490, 315));

    QWidget* layerStrip = MakeStrip(m_fraSource, "picLayer", TwipsRect(3960, 720, 5895, 375));
    Place(new QLabel(QStringLiteral("Layer : "), layerStrip), "lblLayer",
          TwipsRect(75, 45, 630, 285));
    m_parts.cboLayer = Place(new QComboBox(layerStrip), "cboLayer", TwipsRect(705, 15, 1800, 345));
    Place(new QLabel(QStringLiteral("to"), layerStrip), "lblToLayer",
          TwipsRect(2580, 45, 225, 285));
    m_parts.cboToLayer =
        Place(new QComboBox(layerStrip), "cboToLayer", TwipsRect(2820, 15, 1800, 345));
    m_parts.cmdLayerCopy = Place(new QPushButton(QStringLiteral("Copy Layer"), layerStrip),
                                 "cmdLayerCopy", TwipsRect(4680, 15, 1185, 345));
    for (QComboBox* list : {m_parts.cboLayer, m_parts.cboToLayer}) list->setEditable(true);

    m_fraChooseKeys = MakeFrame(central, "fraChooseKeys", " Choose Keys ");
    m_fraChooseKeys->setGeometry(TwipsRect(kFrameLeft, 3840, kFrameWidth, 1205));

    m_lblFileLocation = Place(new QLabel(QStringLiteral("File : "), central), "lblFileLocation",
                              TwipsRect(kFrameLeft, 0, 600, 315));
    m_txtFileLocation =
        Place(new QLineEdit(central), "txtFileLocation", TwipsRect(720, 0, 10455, 315));
    m_txtFileLocation->setReadOnly(true);

    m_parts.sourceFrame = m_fraSource;
    m_parts.chooseKeysFrame = m_fraChooseKeys;
    m_parts.mnuLayerNormal = action(QStringLiteral("mnuLayerNormal"));
    m_parts.mnuLayerFn = action(QStringLiteral("mnuLayerFn"));
    m_parts.mnuLayerFn2 = action(QStringLiteral("mnuLayerFn2"));
}

QAction* MainWindow::action(const QString& objectName) const {
    return m_menus->action(objectName);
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

bool MainWindow::ConfirmDiscardChanges(const QString& title) {
    if (m_state.keymapDirty || m_state.macroDirty || m_state.rgbDirty) {
        const DialogAnswer answer =
            m_dialogs.Show(QStringLiteral("변경된 내용이 있습니다!\r\n진행하시겠습니까?"), title,
                           DialogIcon::Exclamation, DialogButtons::YesNo, DialogAnswer::No);
        if (answer != DialogAnswer::Yes) return false;
    }
    m_state.keymapDirty = false;
    return true;
}

void MainWindow::Exit() {
    if (!ConfirmDiscardChanges(QStringLiteral("프로그램 종료"))) return;
    // The secondary windows (macro editor, help, about) go first; one that refuses to close
    // does not stop the exit.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->isWindow() &&
            !qobject_cast<QMenu*>(window))
            window->close();
    close();
}

void MainWindow::PauseStatusRefresh() {
    if (m_statusPauses++ == 0) m_tmrStatus->stop();
}

void MainWindow::ResumeStatusRefresh() {
    if (m_statusPauses == 0 || --m_statusPauses > 0) return;
    RefreshStatus();
    if (isVisible()) m_tmrStatus->start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program without a question, as Exit does after its question.
    m_tmrStatus->stop();
    event->accept();
    emit closed();
}

}  // namespace keyloom
