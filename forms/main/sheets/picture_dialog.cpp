#include "forms/main/sheets/picture_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom {

QString PictureSuffix(PictureFormat format) {
    switch (format) {
        case PictureFormat::Pdf:
            return QStringLiteral(".pdf");
        case PictureFormat::Svg:
            return QStringLiteral(".svg");
        case PictureFormat::Png:
            return QStringLiteral(".png");
    }
    return {};
}

PictureDialog::PictureDialog(const QString& baseName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExportPicture"));
    setWindowTitle(tr("그림으로 내보내기"));
    setModal(true);
    m_txtPictureName = new QLineEdit(baseName + PictureSuffix(PictureFormat::Pdf), this);
    m_txtPictureName->setObjectName(QStringLiteral("txtPictureName"));
    m_txtPictureName->setAccessibleName(tr("파일 이름"));
    // The proposed name (file name, date and time) shows whole.
    m_txtPictureName->setMinimumWidth(
        m_txtPictureName->fontMetrics().horizontalAdvance(m_txtPictureName->text() + "MMMM"));
    m_cboPictureFormat = new QComboBox(this);
    m_cboPictureFormat->setObjectName(QStringLiteral("cboPictureFormat"));
    m_cboPictureFormat->setAccessibleName(tr("형식"));
    m_cboPictureFormat->addItem(tr("PDF: 레이어마다 한 쪽"), static_cast<int>(PictureFormat::Pdf));
    m_cboPictureFormat->addItem(tr("SVG: 지금 레이어"), static_cast<int>(PictureFormat::Svg));
    m_cboPictureFormat->addItem(tr("PNG: 지금 레이어"), static_cast<int>(PictureFormat::Png));
    connect(m_cboPictureFormat, &QComboBox::currentIndexChanged, this,
            &PictureDialog::OnFormatChanged);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* run = buttons->addButton(tr("내보내기"), QDialogButtonBox::AcceptRole);
    run->setObjectName(QStringLiteral("cmdExportPicture"));
    run->setAccessibleName(run->text());
    QPushButton* cancel = buttons->addButton(tr("취소"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(cancel->text());
    // A name is needed: Export waits for one.
    connect(m_txtPictureName, &QLineEdit::textChanged, run,
            [run](const QString& text) { run->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("파일 이름"), m_txtPictureName);
    form->addRow(tr("형식"), m_cboPictureFormat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_txtPictureName->setFocus();
    m_txtPictureName->selectAll();
}

PictureChoice PictureDialog::choice() const {
    return {m_txtPictureName->text().trimmed(),
            static_cast<PictureFormat>(m_cboPictureFormat->currentData().toInt())};
}

void PictureDialog::OnFormatChanged() {
    // The name follows the format where it still ends with one of the formats' endings.
    QString name = m_txtPictureName->text();
    for (PictureFormat f : {PictureFormat::Pdf, PictureFormat::Svg, PictureFormat::Png})
        if (name.endsWith(PictureSuffix(f), Qt::CaseInsensitive)) {
            name.chop(PictureSuffix(f).size());
            m_txtPictureName->setText(name + PictureSuffix(choice().format));
            return;
        }
}

std::optional<PictureChoice> PictureDialogChooser::Choose(const QString& baseName) {
    PictureDialog dialog(baseName, m_parent);
    if (dialog.exec() != QDialog::Accepted || dialog.choice().name.isEmpty()) return std::nullopt;
    return dialog.choice();
}

}  // namespace keyloom
