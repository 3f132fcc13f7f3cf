#include "forms/restore/restore_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>
#include <algorithm>
#include <string>

#include "core/keymap/keymap_codec.h"
#include "core/restore/restore_progress.h"
#include "core/restore/restore_text.h"
#include "forms/common/form_look.h"
#include "forms/common/twips.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/keymap_display.h"
#include "forms/shared/status_control.h"
#include "forms/shared/step_names.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

QString Title() {
    return RestoreWindow::tr("Restore");
}

// The window is 6495 x 2895 twips; the progress row under the info line adds 360.
constexpr int kWidthTwips = 6495;
constexpr int kProgressRowTwips = 360;
constexpr int kHeightTwips = 2895 + kProgressRowTwips;

QString Hex4(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// The message of a refused Apply, or empty for a text that was accepted.
QString RefusalText(const RestoreResult& r) {
    switch (r.status) {
        case RestoreStatus::Applied:
            return {};
        case RestoreStatus::Empty:
            return RestoreWindow::tr("복원할 데이터가 없습니다.");
        case RestoreStatus::WrongLength:
            return RestoreWindow::tr("데이터 확인에 실패하였습니다.");
        case RestoreStatus::NotHex:
            return RestoreWindow::tr(
                       "데이터 확인에 실패하였습니다.\r\n\r\n"
                       "16진수가 아닌 글자가 있습니다: %1번째 바이트 (주소 0x%2).\r\n"
                       "아무것도 쓰지 않았습니다.")
                .arg(r.value.badPair + 1)
                .arg(Hex4(kRestoreFirst + r.value.badPair));
        case RestoreStatus::ImageIncomplete:
            return RestoreWindow::tr(
                "복원할 수 없습니다. 지금 펌웨어에는 0x5800..0x6FFF 영역이 없습니다.\r\n\r\n"
                "먼저 File > New 또는 Open으로 Yrk Custom 펌웨어를 준비하십시오.\r\n"
                "아무것도 쓰지 않았습니다.");
        case RestoreStatus::NotCustomImage:
            return RestoreWindow::tr(
                "복원할 수 없습니다. 지금 펌웨어는 Yrk Custom 펌웨어가 아닙니다.\r\n\r\n"
                "이 펌웨어의 0x5800..0x6FFF에는 프로그램 코드가 있어 덮어쓰지 않습니다.\r\n"
                "아무것도 쓰지 않았습니다.");
    }
    return {};
}

}  // namespace

RestoreWindow::RestoreWindow(DocumentEditor& document, DialogService& dialogs,
                             KeymapDisplay& display, StatusControl& status, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_dialogs(dialogs),
      m_display(display),
      m_status(status) {
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(RestoreWindow::tr("Restore - Keymap and Macro"));
    // Fixed border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    SetColours(this, ColourOfBgr(0x808080));

    const QFont infoFont = KoreanFontPoints(QStringLiteral("굴림"), 9);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(TwipsRect(120, 180, 3615, 495));
    m_lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblInfo->setFont(infoFont);
    QPalette yellow = m_lblInfo->palette();
    yellow.setColor(QPalette::WindowText, ColourOfBgr(0x00FFFF));
    m_lblInfo->setPalette(yellow);
    m_lblInfo->setText(RestoreWindow::tr("※ 컨트롤 모드 진입 후 B+A+K+Enter 입력\n약 30초 소요"));
    m_lblInfo->setAccessibleName(m_lblInfo->text());

    const QFont buttonFont = KoreanFontPoints(QStringLiteral("굴림"), 9.75);
    m_cmdApply = new QPushButton(RestoreWindow::tr("Apply"), this);
    m_cmdApply->setObjectName(QStringLiteral("cmdApply"));
    m_cmdApply->setGeometry(TwipsRect(3840, 120, 1455, 495));
    m_cmdExit = new QPushButton(RestoreWindow::tr("Exit"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setGeometry(TwipsRect(5400, 120, 975, 495));
    for (QPushButton* b : {m_cmdApply, m_cmdExit}) {
        b->setFont(buttonFont);
        PaintButton(b, ColourOfBgr(0xFFC0C0));
        b->setAccessibleName(b->text());
        // Enter in the text box is a line break of the typed block, never a button press.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    m_lblDigits = new QLabel(this);
    m_lblDigits->setObjectName(QStringLiteral("lblDigits"));
    m_lblDigits->setGeometry(TwipsRect(120, 720, 2400, 255));
    m_lblDigits->setFont(infoFont);
    QPalette white = m_lblDigits->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_lblDigits->setPalette(white);
    m_prgDigits = new QProgressBar(this);
    m_prgDigits->setObjectName(QStringLiteral("prgDigits"));
    m_prgDigits->setGeometry(TwipsRect(2640, 735, 3735, 225));
    m_prgDigits->setRange(0, kRestoreDigits);
    m_prgDigits->setTextVisible(false);
    m_prgDigits->setAccessibleName(RestoreWindow::tr("복원 데이터 수신"));

    m_txtData = new QPlainTextEdit(this);
    m_txtData->setObjectName(QStringLiteral("txtData"));
    m_txtData->setTabChangesFocus(true);  // the block is hex digits: Tab moves on to the buttons
    m_txtData->setGeometry(TwipsRect(120, 720 + kProgressRowTwips, 6255, 2055));
    m_txtData->setFont(KoreanFontPoints(QStringLiteral("굴림체"), 8.25));
    m_txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtData->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_txtData->setAccessibleName(RestoreWindow::tr("복원 데이터"));
    SetBoxColours(m_txtData, Qt::white, Qt::black);

    connect(m_cmdApply, &QPushButton::clicked, this, &RestoreWindow::Apply);
    connect(m_cmdExit, &QPushButton::clicked, this, &RestoreWindow::close);
    connect(m_txtData, &QPlainTextEdit::textChanged, this, &RestoreWindow::UpdateProgress);
    UpdateProgress();
    m_txtData->setFocus();
}

void RestoreWindow::keyPressEvent(QKeyEvent* event) {
    // The window closes by Exit only: Esc must not throw away a block that took half a minute
    // to type.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RestoreWindow::UpdateProgress() {
    const QByteArray text = m_txtData->toPlainText().toUtf8();
    const RestoreProgress p =
        CountRestoreDigits(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    m_prgDigits->setValue(std::min(p.digits, kRestoreDigits));
    QString shown = QStringLiteral("%1 / %2").arg(p.digits).arg(kRestoreDigits);
    if (p.ready) shown += RestoreWindow::tr("  ready");
    m_lblDigits->setText(shown);
    m_lblDigits->setAccessibleName(shown);
}

void RestoreWindow::SelectPair(int pair) {
    // Walk the box as the restore text is built: blanks at the start skipped, line breaks not
    // counted, every other character by its UTF-8 length.
    const QString text = m_txtData->toPlainText();
    const qsizetype wanted = 2 * static_cast<qsizetype>(pair);
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    qsizetype counted = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) continue;
        if (counted >= wanted) break;
        counted += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    QTextCursor cursor(m_txtData->document());
    cursor.setPosition(static_cast<int>(std::min(i, text.size())));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    m_txtData->setTextCursor(cursor);
    m_txtData->setFocus();
}

void RestoreWindow::Apply() {
    EditorState& s = m_document.state();
    DialogService& dialogs = m_dialogs;
    const std::string text = m_txtData->toPlainText().toStdString();
    // The checks of the text and of the image come first, on a copy: a text that is refused
    // asks nothing about unsaved changes.
    FirmwareImage trial = s.image();
    if (const RestoreResult check = WriteRestoreBlock(trial, text);
        check.status != RestoreStatus::Applied) {
        dialogs.Inform(RefusalText(check), Title(), DialogIcon::Exclamation);
        if (check.status == RestoreStatus::WrongLength) m_txtData->clear();
        if (check.status == RestoreStatus::NotHex) SelectPair(check.value.badPair);
        return;
    }
    if ((s.keymapDirty() || s.macroDirty()) &&
        !dialogs.AskYesNo(RestoreWindow::tr("변경된 데이터가 있습니다.\r\n\r\n진행하시겠습니까?"),
                          Title()))
        return;

    // What is written, with the redraw after it, is one undo step.
    auto edit = m_document.BeginDocumentEdit(StepName(steps::kRestore));
    RestoreResult result = s.WriteRestoreBlock(text);
    if (result.status != RestoreStatus::Applied) return;  // checked above

    // Recognition and key map follow the image, whose firmware ID was not touched.
    m_display.FinishKeymapRead(s.ReadKeymapFromImage(s.flags));
    // No key is shown selected afterwards, the Yrk Custom palette's target included (the redraw
    // shows that target).
    m_display.ClearSelection();
    m_display.RefreshSourceView();
    // Macros of a block typed in the older layout are converted to the table layout.
    s.ConvertRestoredMacros(result);
    edit.reset();
    m_status.RefreshStatus();

    if (!result.value.macrosRead.value.dropped.empty()) {
        QStringList names;
        for (int i : result.value.macrosRead.value.dropped)
            names << QStringLiteral("SM %1").arg(i + 1);
        dialogs.Inform(
            RestoreWindow::tr(
                "매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.\r\n\r\n") +
                names.join(QStringLiteral(", ")),
            Title(), DialogIcon::Exclamation);
    }
    if (dialogs.AskYesNo(
            RestoreWindow::tr("복원이 완료되었습니다.\r\n\r\n복원창을 닫으시겠습니까?"), Title()))
        close();
}

RestoreWindow* ShowRestoreWindow(DocumentEditor& document, DialogService& dialogs,
                                 KeymapDisplay& display, StatusControl& status, QWidget* parent) {
    auto* window = new RestoreWindow(document, dialogs, display, status, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    if (parent) window->setWindowIcon(parent->windowIcon());
    CentreOnScreen(window, parent);
    window->show();
    return window;
}

}  // namespace keyloom
