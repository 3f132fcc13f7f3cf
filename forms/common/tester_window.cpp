#include "forms/common/tester_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

#include "forms/common/fonts.h"
#include "forms/common/form_look.h"
#include "forms/common/twips.h"
#include "forms/shared/cell_label.h"
#include "forms/shared/key_board.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr int kWidthTwips = 12495;
constexpr int kHeightTwips = 3015;
constexpr int kNoteHeightTwips = 300;
constexpr BgrColour kWindowBack = 0xC0C0C0;
constexpr BgrColour kLogBack = 0xFFC0C0;
constexpr BgrColour kButtonBack = 0xFF8080;

// A bordered, centred label with a back colour; text in the given colour.
CellLabel* BorderedLabel(QWidget* parent, const char* name, const QString& caption, QRect twips,
                         BgrColour back, const QColor& text, const QFont& font) {
    auto* label = new CellLabel(0, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(caption);
    label->SetCaption(caption);
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->SetColours(ColourOfBgr(back), text);
    label->setFont(font);
    return label;
}

}  // namespace

TesterWindow::TesterWindow(const QString& objectName, const QString& caption, BgrColour startColour,
                           KeyCaptureContext& context, DialogService& dialogs, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_dialogs(dialogs),
      m_startColour(startColour),
      m_session(context, {m_names, m_vk}, *this) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAccessibleName(caption);
    // Fixed tool window: a title, no close, minimise or maximise box, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, ColourOfBgr(kWindowBack));
    setPalette(grey);
    setAutoFillBackground(true);

    const QFont keyFont = KoreanFont(QStringLiteral("돋움체"), 9);
    for (const KeyBoardKey& key : TesterKeyBoard()) {
        auto* label = new CellLabel(key.vk, this);
        label->setObjectName(QStringLiteral("lblScanCode_%1").arg(key.vk));
        label->setFont(keyFont);
        label->setFocusPolicy(Qt::NoFocus);
        const QRect& t = key.twips;
        label->setGeometry(TwipsRect(t.x(), t.y(), t.width(), t.height()));
        m_keys[static_cast<size_t>(key.vk)] = label;
    }

    const QFont listFont = KoreanFont(QStringLiteral("굴림"), 9);
    auto* heading = new QLabel(TesterWindow::tr(" Log >"), this);
    heading->setObjectName(QStringLiteral("lblLogHeading"));
    heading->setAccessibleName(TesterWindow::tr("Log"));
    heading->setGeometry(TwipsRect(11040, 600, 1335, 255));
    heading->setFont(listFont);
    heading->setFrameShape(QFrame::Box);
    heading->setLineWidth(1);
    heading->setAutoFillBackground(true);
    QPalette headingPalette = heading->palette();
    headingPalette.setColor(QPalette::Window, ColourOfBgr(kLogBack));
    headingPalette.setColor(QPalette::WindowText, Qt::black);
    heading->setPalette(headingPalette);
    m_lstKeyList = new QListWidget(this);
    m_lstKeyList->setObjectName(QStringLiteral("lstKeyList"));
    m_lstKeyList->setAccessibleName(TesterWindow::tr("Log"));
    m_lstKeyList->setGeometry(TwipsRect(11040, 840, 1335, 1470));
    m_lstKeyList->setFont(listFont);
    m_lstKeyList->setFocusPolicy(Qt::NoFocus);
    QPalette logPalette = m_lstKeyList->palette();
    logPalette.setColor(QPalette::Base, ColourOfBgr(kLogBack));
    m_lstKeyList->setPalette(logPalette);

    QFont buttonFont = KoreanFont(QStringLiteral("굴림"), 10);
    buttonFont.setPointSizeF(9.75);
    const QColor menuText = QApplication::palette("QMenu").color(QPalette::ButtonText);
    auto* clear = BorderedLabel(this, "lblClear", TesterWindow::tr("Clear"),
                                QRect(10320, 120, 1095, 375), kButtonBack, menuText, buttonFont);
    auto* exit = BorderedLabel(this, "lblExit", TesterWindow::tr("Exit"),
                               QRect(11400, 120, 975, 375), kButtonBack, menuText, buttonFont);
    connect(clear, &CellLabel::clicked, this, &TesterWindow::OnClear);
    connect(exit, &CellLabel::clicked, this, &TesterWindow::OnExit);

    m_lblNote = new QLabel(this);
    m_lblNote->setObjectName(QStringLiteral("lblCaptureNote"));
    m_lblNote->setGeometry(TwipsRect(120, kHeightTwips - 60, kWidthTwips - 240, 255));
    m_lblNote->setFont(listFont);
    QPalette notePalette = m_lblNote->palette();
    notePalette.setColor(QPalette::WindowText, QColor(0xA0, 0, 0));
    m_lblNote->setPalette(notePalette);
    m_lblNote->hide();

    // The window stands in the middle of the screen.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

TesterWindow::~TesterWindow() = default;

std::optional<BgrColour> TesterWindow::KeyLabelColour(int k) const {
    if (!keyLabel(k)) return std::nullopt;
    return m_colours[static_cast<size_t>(k)];
}

void TesterWindow::PaintKeyLabel(int k, BgrColour colour) {
    CellLabel* label = keyLabel(k);
    if (!label) return;
    m_colours[static_cast<size_t>(k)] = colour;
    label->SetColours(ColourOfBgr(colour), Qt::black);
}

void TesterWindow::AppendLogLine(const std::string& line) {
    m_lstKeyList->addItem(QString::fromStdString(line));
    m_lstKeyList->setCurrentRow(m_lstKeyList->count() - 1);
}

CellLabel* TesterWindow::keyLabel(int k) const {
    return k >= 0 && k < 256 ? m_keys[static_cast<size_t>(k)] : nullptr;
}

QString TesterWindow::note() const {
    return m_lblNote->isVisible() ? m_lblNote->text() : QString();
}

void TesterWindow::OnClear() {
    m_lstKeyList->clear();
    PaintAllKeys(m_startColour);
}

void TesterWindow::OnExit() {
    close();
}

void TesterWindow::PaintAllKeys(BgrColour colour) {
    for (int k = 0; k < 256; ++k) PaintKeyLabel(k, colour);
}

void TesterWindow::LoadCaptureTables() {
    m_names = LoadKeyNames(KeyTableVariant::Capture, FeatureFlags{}, layout::kNone);
    m_vk = LoadVkTable(VkTableVariant::Capture);
}

void TesterWindow::CaptionKeys() {
    for (int v = 0; v < 256; ++v) {
        if (CellLabel* label = keyLabel(v)) {
            const QString name = QString::fromStdString(m_names[static_cast<size_t>(m_vk[v])]);
            label->SetCaption(name);
            label->setAccessibleName(name);
        }
    }
}

void TesterWindow::InstallCapture() {
    const KeySourceStatus status = m_session.Start();
    AddNote(CaptureReachLine(status));
    ReportCaptureProblemOnce(m_context, status, m_dialogs, windowTitle());
}

void TesterWindow::RemoveCapture() {
    m_session.Stop();
}

void TesterWindow::AddNote(const QString& line) {
    if (line.isEmpty()) return;
    const QString text = m_lblNote->text().isEmpty() ? line : m_lblNote->text() + "  " + line;
    m_lblNote->setText(text);
    m_lblNote->setToolTip(text);
    m_lblNote->setAccessibleName(text);
    if (m_lblNote->isHidden()) {
        setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips + kNoteHeightTwips));
        m_lblNote->show();
    }
}

void TesterWindow::done(int result) {
    Unload();
    QDialog::done(result);
}

void TesterWindow::closeEvent(QCloseEvent* event) {
    // The window has no close box, so a close from the window manager is the keyboard's
    // (Alt+F4): it goes through as Exit does.
    Unload();
    event->accept();
}

void TesterWindow::keyPressEvent(QKeyEvent* event) {
    // Keys are what the window tests, so none does anything here but Alt+F4, the keyboard's
    // way to close a window, for when the window manager does not take it first.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    event->accept();
}

void TesterWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

}  // namespace keyloom
