#include "forms/main/exchange/exchange_file_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <system_error>

#include "core/files/path_text.h"
#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/fileselect/file_select_dialog.h"
#include "platform/dialog_service.h"

namespace keyloom {

QStringList JsonFilesIn(const std::filesystem::path& folder) {
    QStringList names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const QString name = QString::fromStdString(Utf8Of(it->path().filename()));
        if (name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

ExchangeFileDialog::ExchangeFileDialog(ChooserMode mode, const QString& proposedFileName,
                                       const std::filesystem::path& folder, DialogService& dialogs,
                                       QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    const bool exporting = mode == ChooserMode::Save;
    setObjectName(QStringLiteral("frmExchangeFile"));
    setWindowTitle(exporting ? ExchangeFileDialog::tr("Export") : ExchangeFileDialog::tr("Import"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(7935), TwipsToPixels(4095));
    setModal(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
    const QFont font = KoreanFont(QStringLiteral("굴림"), 9);

    m_lstFile = new QListWidget(this);
    m_lstFile->setObjectName(QStringLiteral("lstFile"));
    m_lstFile->setAccessibleName(ExchangeFileDialog::tr("JSON files"));
    m_lstFile->setGeometry(TwipsRect(120, 120, 7695, 2760));
    m_lstFile->setFont(font);
    m_lstFile->addItems(JsonFilesIn(folder));

    m_txtSelectFile = new QLineEdit(proposedFileName, this);
    m_txtSelectFile->setObjectName(QStringLiteral("txtSelectFile"));
    m_txtSelectFile->setAccessibleName(ExchangeFileDialog::tr("File name"));
    m_txtSelectFile->setGeometry(TwipsRect(120, 3000, 7695, 285));
    m_txtSelectFile->setFont(font);

    auto* run = new QPushButton(
        exporting ? ExchangeFileDialog::tr("E&xport") : ExchangeFileDialog::tr("&Import"), this);
    run->setObjectName(QStringLiteral("cmdRun"));
    run->setGeometry(TwipsRect(4320, 3480, 1695, 495));
    auto* cancel = new QPushButton(ExchangeFileDialog::tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(TwipsRect(6120, 3480, 1695, 495));
    // Enter is handled by the box, the list and the buttons themselves (the event filter),
    // never by a default button.
    for (QPushButton* b : {run, cancel}) {
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    m_lstFile->installEventFilter(this);

    connect(run, &QPushButton::clicked, this, &ExchangeFileDialog::OnRun);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_txtSelectFile, &QLineEdit::returnPressed, this, &ExchangeFileDialog::OnRun);
    connect(m_lstFile, &QListWidget::currentTextChanged, m_txtSelectFile, &QLineEdit::setText);
    connect(m_lstFile, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_txtSelectFile->setText(item->text());
        OnRun();
    });
    // No entry is current until the user picks one, so that the list taking the focus puts
    // no name into the box.
    {
        const QSignalBlocker keepProposal(m_lstFile);
        m_lstFile->setCurrentIndex(QModelIndex());
    }
    if (exporting) {
        m_txtSelectFile->setFocus();
        m_txtSelectFile->selectAll();
    } else {
        m_lstFile->setFocus();
    }
}

void ExchangeFileDialog::OnRun() {
    m_chosen = m_txtSelectFile->text().trimmed();
    if (m_chosen.isEmpty()) {
        m_dialogs.Inform(QStringLiteral("file not select"), kProgramTitle, DialogIcon::None);
        reject();
        return;
    }
    accept();
}

bool ExchangeFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (HandleChooserEnter(watched, event, m_lstFile, [this] { OnRun(); })) return true;
    return QDialog::eventFilter(watched, event);
}

QString ExchangeFileDialog::Run() {
    m_chosen.clear();
    return exec() == QDialog::Accepted ? m_chosen : QString();
}

QString ExchangeFileChooser::Choose(ChooserMode mode, const QString& proposedFileName) {
    ExchangeFileDialog dialog(mode, proposedFileName, m_folder(), m_dialogs, m_parent);
    return dialog.Run();
}

}  // namespace keyloom
