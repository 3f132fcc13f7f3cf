#include "forms/fileselect/file_select_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "core/files/file_names.h"
#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/fileselect/file_chooser.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr int kWidthTwips = 7935;
constexpr int kHeightTwips = 4095;
constexpr int kFocusDelayMs = 500;

// Leading and trailing spaces removed; other characters stay.
QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

}  // namespace

FileSelectDialog::FileSelectDialog(int mode, const QString& proposedFileName,
                                   const std::filesystem::path& folder, DialogService& dialogs,
                                   QWidget* parent)
    : QDialog(parent), m_mode(mode), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmFileSelect"));
    setWindowTitle(FileSelectDialog::tr("File Select"));
    // Fixed border, no minimise, maximise or close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    setModal(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);

    const QFont listFont = KoreanFont(QStringLiteral("굴림"), 9);
    m_lstFile = new QListWidget(this);
    m_lstFile->setObjectName(QStringLiteral("lstFile"));
    m_lstFile->setGeometry(TwipsRect(120, 120, 7695, 2760));
    m_lstFile->setFont(listFont);
    m_lstFile->installEventFilter(this);

    m_txtSelectFile = new QLineEdit(this);
    m_txtSelectFile->setObjectName(QStringLiteral("txtSelectFile"));
    m_txtSelectFile->setGeometry(TwipsRect(120, 3000, 7695, 285));
    m_txtSelectFile->setFont(listFont);

    m_cmdRun = new QPushButton(this);
    m_cmdRun->setObjectName(QStringLiteral("cmdRun"));
    m_cmdRun->setGeometry(TwipsRect(4320, 3480, 1695, 495));
    m_cmdCancel = new QPushButton(FileSelectDialog::tr("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(TwipsRect(6120, 3480, 1695, 495));
    // Enter is handled by the name box and the list themselves, never twice by a default button;
    // on a button it presses that button (the event filter), as Space does.
    for (QPushButton* b : {m_cmdRun, m_cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }

    m_tmrFocus = new QTimer(this);
    m_tmrFocus->setObjectName(QStringLiteral("tmrFocus"));
    m_tmrFocus->setInterval(kFocusDelayMs);

    connect(m_cmdRun, &QPushButton::clicked, this, &FileSelectDialog::OnRun);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FileSelectDialog::OnCancel);
    connect(m_txtSelectFile, &QLineEdit::returnPressed, this, &FileSelectDialog::OnRun);
    // A click, or moving the selection with the keys, copies the name into the box.
    connect(m_lstFile, &QListWidget::currentTextChanged, m_txtSelectFile, &QLineEdit::setText);
    connect(m_lstFile, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_txtSelectFile->setText(item->text());
        OnRun();
    });
    connect(m_tmrFocus, &QTimer::timeout, this, &FileSelectDialog::OnFocusTick);

    if (m_mode == static_cast<int>(ChooserMode::Open)) {
        setWindowTitle(FileSelectDialog::tr("File Open"));
        m_cmdRun->setText(FileSelectDialog::tr("&Open"));
        m_txtSelectFile->setReadOnly(true);
        m_lstFile->setFocus();
    } else if (m_mode == static_cast<int>(ChooserMode::Save)) {
        setWindowTitle(FileSelectDialog::tr("File Save"));
        m_cmdRun->setText(FileSelectDialog::tr("&Save"));
        m_txtSelectFile->setReadOnly(false);
        m_txtSelectFile->setText(proposedFileName);
        m_cmdRun->setFocus();
    } else {
        m_dialogs.Inform(FileSelectDialog::tr("type unknown"), kProgramTitle, DialogIcon::None);
        return;
    }
    FillList(folder);
    // No entry is current until the user picks one; otherwise the list, on taking the focus,
    // would make its first entry current and so put that name into the box.
    m_lstFile->setCurrentIndex(QModelIndex());
    m_tmrFocus->start();
}

void FileSelectDialog::FillList(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    const FileResult listed = ListHexFiles(folder, names);
    // Filling the list must not overwrite a proposed name.
    const QSignalBlocker block(m_lstFile);
    for (const std::string& name : names) m_lstFile->addItem(QString::fromStdString(name));
    if (!listed.ok())
        m_dialogs.Inform(
            tr("파일 목록을 읽을 수 없습니다.\r\n\r\n") + QString::fromStdString(listed.message),
            kProgramTitle, DialogIcon::Exclamation);
}

QString FileSelectDialog::Run(const QString& previous) {
    if (!modeKnown()) return previous;
    m_chosen.clear();
    // The window stands in the middle of the screen, wherever its parent is.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    exec();
    return m_chosen;
}

void FileSelectDialog::OnRun() {
    const QString name = TrimSpaces(m_txtSelectFile->text());
    if (name.isEmpty())
        m_dialogs.Inform(FileSelectDialog::tr("file not select"), kProgramTitle, DialogIcon::None);
    m_chosen = name;
    m_tmrFocus->stop();
    done(name.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void FileSelectDialog::OnCancel() {
    m_chosen.clear();
    m_tmrFocus->stop();
    done(QDialog::Rejected);
}

void FileSelectDialog::reject() {
    OnCancel();
}

void FileSelectDialog::OnFocusTick() {
    if (m_focusPlaced) return;
    if (m_mode == static_cast<int>(ChooserMode::Open))
        m_lstFile->setFocus();
    else
        m_cmdRun->setFocus();
    m_focusPlaced = true;
    m_tmrFocus->stop();
}

bool FileSelectDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter (or keypad Enter) on the list confirms its selected name, as the button
            // does; on a button it presses the button.
            if (watched == m_lstFile) {
                OnRun();
                return true;
            }
            for (QPushButton* button : {m_cmdRun, m_cmdCancel})
                if (watched == button) {
                    button->click();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString FileSelectChooser::Choose(ChooserMode mode, const QString& proposedFileName) {
    FileSelectDialog dialog(static_cast<int>(mode), proposedFileName, m_folder(), m_dialogs,
                            m_parent);
    return dialog.Run();
}

}  // namespace keyloom
