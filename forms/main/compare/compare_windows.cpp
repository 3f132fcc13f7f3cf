#include "forms/main/compare/compare_windows.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/layouts/layer_sets.h"

namespace keyloom {

namespace {

constexpr int kFirmwareColumn = 3;
constexpr int kKeysColumn = 4;

QTreeWidget* MakeList(QWidget* parent, const char* name, const QString& accessibleName,
                      const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(accessibleName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setHeaderLabels(columns);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

// The column as wide as resizeColumnToContents makes it, measuring one row instead of all: the
// widest text of a column (every cell plain text in the list's font) is the widest cell. Fitting
// five columns of a hundred rows the long way took 3 ms at each opening.
void FitColumn(QTreeWidget* list, int column) {
    const QFontMetricsF metrics(list->font());
    QTreeWidgetItem* widest = nullptr;
    qreal widestAdvance = -1;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (const qreal advance = metrics.horizontalAdvance(item->text(column));
            advance > widestAdvance) {
            widest = item;
            widestAdvance = advance;
        }
    }
    QHeaderView* header = list->header();
    const int contents =
        widest ? list->sizeHintForIndex(list->indexFromItem(widest, column)).width() : 0;
    header->resizeSection(
        column, std::max(contents, header->isHidden() ? 0 : header->sectionSizeHint(column)));
}

QPushButton* AddButton(QDialogButtonBox* box, const QString& text, const char* name,
                       QDialogButtonBox::ButtonRole role) {
    QPushButton* b = box->addButton(text, role);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(text);
    return b;
}

}  // namespace

CompareWithDialog::CompareWithDialog(const std::vector<CompareCandidate>& candidates,
                                     CandidateReader read, QWidget* parent)
    : QDialog(parent), m_candidates(candidates), m_read(std::move(read)) {
    setObjectName(QStringLiteral("frmCompareWith"));
    setWindowTitle(tr("다른 파일과 비교"));
    setModal(true);
    m_lstCompareFiles = MakeList(this, "lstCompareFiles", tr("비교할 파일"),
                                 {tr("파일"), tr("종류"), tr("날짜"), tr("펌웨어"), tr("다른 키")});
    for (const CompareCandidate& c : candidates) {
        const QString kind = c.kind == CompareCandidate::Kind::File     ? tr("파일")
                             : c.kind == CompareCandidate::Kind::Backup ? tr("백업")
                                                                        : tr("올린 이미지");
        auto* item = new QTreeWidgetItem(m_lstCompareFiles,
                                         QStringList{c.shownName, kind, c.date} + ReadColumns(c));
        item->setTextAlignment(kKeysColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The columns fit what they hold once, now that the list is filled: a column sized to its
    // contents measures every row again at each layout pass, and with a hundred kept copies the
    // window took longer than a frame to open. The firmware and key columns fit again once every
    // file is read.
    m_lstCompareFiles->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < m_lstCompareFiles->columnCount(); ++column)
        FitColumn(m_lstCompareFiles, column);
    m_firmwareWidth = m_lstCompareFiles->header()->sectionSize(kFirmwareColumn);
    if (!candidates.empty()) m_lstCompareFiles->setCurrentItem(m_lstCompareFiles->topLevelItem(0));
    auto* buttons = new QDialogButtonBox(this);
    AddButton(buttons, tr("비교"), "cmdCompare", QDialogButtonBox::AcceptRole);
    AddButton(buttons, tr("취소"), "cmdCancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_lstCompareFiles, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstCompareFiles);
    layout->addWidget(buttons);
    resize(760, 360);
    // Started by the first paint, stopped when every row is read or the window is hidden: an
    // idle program is not woken by it.
    m_reading = new QTimer(this);
    m_reading->setObjectName(QStringLiteral("readingTimer"));
    m_reading->setInterval(0);
    connect(m_reading, &QTimer::timeout, this, &CompareWithDialog::ReadSome);
    SkipKnown();
}

std::optional<std::filesystem::path> CompareWithDialog::chosen() const {
    const int row = m_lstCompareFiles->indexOfTopLevelItem(m_lstCompareFiles->currentItem());
    if (row < 0 || row >= static_cast<int>(m_candidates.size())) return std::nullopt;
    return m_candidates[static_cast<size_t>(row)].path;
}

void CompareWithDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_read && !filled() && !m_reading->isActive()) m_reading->start();
}

void CompareWithDialog::hideEvent(QHideEvent* event) {
    m_reading->stop();
    QDialog::hideEvent(event);
}

QStringList CompareWithDialog::ReadColumns(const CompareCandidate& c) {
    if (c.pending) return {tr("…"), tr("…")};
    return {c.firmware, c.firmware.isEmpty() ? tr("읽을 수 없음")
                        : !c.sameFirmware    ? tr("다른 펌웨어")
                                             : QString::number(c.differingKeys)};
}

void CompareWithDialog::SkipKnown() {
    while (m_next < m_candidates.size() && !m_candidates[m_next].pending) ++m_next;
}

void CompareWithDialog::ReadSome() {
    QElapsedTimer turn;
    turn.start();
    while (!filled()) {
        CompareCandidate& c = m_candidates[m_next];
        m_read(c);
        c.pending = false;
        QTreeWidgetItem* item = m_lstCompareFiles->topLevelItem(static_cast<int>(m_next));
        const QStringList columns = ReadColumns(c);
        item->setText(kFirmwareColumn, columns[0]);
        item->setText(kKeysColumn, columns[1]);
        ++m_next;
        SkipKnown();
        if (std::chrono::nanoseconds(turn.nsecsElapsed()) >= m_slice) break;
    }
    if (!filled()) return;
    m_reading->stop();
    // A firmware column the user has widened or narrowed meanwhile keeps its width.
    QHeaderView* header = m_lstCompareFiles->header();
    if (header->sectionSize(kFirmwareColumn) == m_firmwareWidth)
        FitColumn(m_lstCompareFiles, kFirmwareColumn);
    FitColumn(m_lstCompareFiles, kKeysColumn);
    emit listFilled();
}

std::optional<std::filesystem::path> CompareWithDialogChooser::Choose(
    const std::vector<CompareCandidate>& candidates, const CandidateReader& read) {
    CompareWithDialog dialog(candidates, read, m_parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

CompareWindow::CompareWindow(const QString& comparedName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("비교: %1").arg(comparedName));
    setModal(false);
    m_lblCompared = new QLabel(
        tr("%1과(와) 비교하고 있습니다. 지금 레이어에서 다른 키는 파란 테두리로 표시됩니다.")
            .arg(comparedName),
        this);
    m_lblCompared->setObjectName(QStringLiteral("lblCompared"));
    m_lblCompared->setAccessibleName(m_lblCompared->text());
    m_lblCompared->setWordWrap(true);
    m_lblCompared->setTextFormat(Qt::PlainText);
    m_lstDifferences =
        MakeList(this, "lstDifferences", tr("다른 점"),
                 {tr("구분"), tr("레이어"), tr("위치"), tr("이 파일"), tr("비교한 파일")});
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* end =
        AddButton(buttons, tr("비교 끝내기"), "cmdEndCompare", QDialogButtonBox::RejectRole);
    connect(end, &QPushButton::clicked, this, &CompareWindow::endRequested);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblCompared);
    layout->addWidget(m_lstDifferences);
    layout->addWidget(buttons);
    resize(640, 420);
}

void CompareWindow::ShowRows(const std::vector<DifferenceRow>& rows, FirmwareType firmwareType) {
    if (m_rows == rows) return;
    m_rows = rows;
    m_lstDifferences->clear();
    const auto layers = LayerNamesOf(firmwareType);
    const auto text = [](const std::string& s) {
        return s.empty() ? tr("(없음)") : QString::fromStdString(s);
    };
    for (const DifferenceRow& row : rows) {
        QString part, layer, item = row.item >= 0 ? QString::number(row.item) : QString();
        switch (row.part) {
            case DifferenceRow::Part::Firmware:
                part = tr("펌웨어");
                break;
            case DifferenceRow::Part::Stamp:
                part = tr("버전");
                break;
            case DifferenceRow::Part::Key:
                part = tr("키");
                break;
            case DifferenceRow::Part::Macro:
                part = tr("매크로");
                item = QStringLiteral("Macro %1").arg(row.item);
                break;
            case DifferenceRow::Part::StaticMacro:
                part = tr("정적 매크로");
                item = QStringLiteral("SM %1").arg(row.item);
                break;
            case DifferenceRow::Part::RgbPreset:
                part = tr("RGB 프리셋");
                break;
        }
        if (row.layer >= 0 && row.layer < static_cast<int>(layers.size()))
            layer = QString::fromStdString(std::string(layers[static_cast<size_t>(row.layer)]));
        new QTreeWidgetItem(m_lstDifferences, {part, layer, item, text(row.a), text(row.b)});
    }
    if (rows.empty()) new QTreeWidgetItem(m_lstDifferences, {tr("다른 점이 없습니다.")});
}

void CompareWindow::reject() {
    emit endRequested();  // Escape
}

void CompareWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit endRequested();
}

}  // namespace keyloom
