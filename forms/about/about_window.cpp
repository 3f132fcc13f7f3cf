#include "forms/about/about_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "forms/about/about_texts.h"
#include "forms/common/form_look.h"
#include "forms/common/twips.h"

namespace keyloom {

namespace {

// Places (twips).
constexpr int kWidthTwips = 6255;
constexpr int kHeightTwips = 5055;
constexpr int kLeft = 240;
constexpr int kInnerWidth = kWidthTwips - 2 * kLeft;

QLabel* MakeLine(QWidget* parent, const char* name, const QString& text, QRect place,
                 const QFont& font, const QColor& colour, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAccessibleName(text);
    return label;
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(place);
    box->setFrameShape(QFrame::NoFrame);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setFont(KoreanFontPoints(QStringLiteral("굴림"), 9));
    SetBoxColours(box, ColourOfBgr(0x808080), SystemMenuColour());
    box->viewport()->setCursor(Qt::ArrowCursor);
    box->setPlainText(text);
    box->setAccessibleName(text.section(QStringLiteral("\r\n"), 0, 0));
    return box;
}

}  // namespace

AboutWindow::AboutWindow(const ProgramVersion& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("프로그램 정보"));
    // Fixed dialog border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    SetColours(this, ColourOfBgr(0x808080));

    const AboutTexts t = MakeAboutTexts(version);
    const QFont small = KoreanFontPoints(QStringLiteral("굴림"), 9);
    MakeLine(this, "lblTitle", t.title, TwipsRect(kLeft, 240, kInnerWidth, 375),
             KoreanFontPoints(QStringLiteral("굴림체"), 12, true), Qt::white, Qt::AlignLeft);
    MakeLine(this, "lblVersion", t.author, TwipsRect(kLeft, 720, kInnerWidth, 255), small,
             Qt::white, Qt::AlignLeft);
    MakeLine(this, "lblContact", t.contact, TwipsRect(kLeft, 975, kInnerWidth, 255), small,
             Qt::white, Qt::AlignLeft);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("linRule"));
    rule->setGeometry(TwipsRect(kLeft, 1335, kInnerWidth, 15));
    SetColours(rule, Qt::white);

    QPlainTextEdit* terms =
        MakeTextBox(this, "txtLicense", t.terms, TwipsRect(kLeft, 1455, kInnerWidth, 975));
    QPlainTextEdit* warning =
        MakeTextBox(this, "txtWarning", t.warning, TwipsRect(kLeft, 2520, kInnerWidth, 1215));

    MakeLine(this, "lblClosing1", t.closing1, TwipsRect(kLeft, 3840, kInnerWidth, 255), small,
             ColourOfBgr(0x80FF80), Qt::AlignHCenter);
    MakeLine(this, "lblClosing2", t.closing2, TwipsRect(kLeft, 4095, kInnerWidth, 255), small,
             ColourOfBgr(0xFFC0C0), Qt::AlignHCenter);

    m_cmdOK = new QPushButton(tr("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setAccessibleName(m_cmdOK->text());
    m_cmdOK->setGeometry(TwipsRect((kWidthTwips - 1215) / 2, 4440, 1215, 375));
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &AboutWindow::accept);

    // Enter and Esc in the text boxes reach OK too (a text box would keep them).
    for (QPlainTextEdit* box : {terms, warning}) box->installEventFilter(this);
    m_cmdOK->setFocus();
}

void AboutWindow::reject() {
    m_cmdOK->click();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_cmdOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

AboutWindow* ShowAboutWindow(QWidget* mainWindow, const ProgramVersion& version) {
    auto* window = new AboutWindow(version, mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    if (mainWindow) window->setWindowIcon(mainWindow->windowIcon());
    CentreOnScreen(window, mainWindow);
    window->show();
    return window;
}

}  // namespace keyloom
