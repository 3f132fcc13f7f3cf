#pragma once

#include <QDialog>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/exchange/diff_rows.h"
#include "forms/main/compare/compare_candidates.h"

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace keyloom {

// Reads a candidate listed pending (CompareCandidateLister::Read).
using CandidateReader = std::function<void(CompareCandidate&)>;

// Picks the file File > Compare With compares with; tests answer in place of the window.
class CompareChooser {
  public:
    virtual ~CompareChooser() = default;
    // The chosen file; nullopt when cancelled. Candidates still pending are completed by read
    // when their row is to show them.
    virtual std::optional<std::filesystem::path> Choose(
        const std::vector<CompareCandidate>& candidates, const CandidateReader& read) = 0;
};

// frmCompareWith: the files to compare with, their date, firmware, layout and how many keys
// differ from the document; Compare (or a double click) chooses one. The names show at once;
// the rows of files not read yet show "…" in their firmware and key columns until they are read,
// a few at a time after the window is first painted, between the events of the program.
class CompareWithDialog : public QDialog {
    Q_OBJECT

  public:
    CompareWithDialog(const std::vector<CompareCandidate>& candidates, CandidateReader read,
                      QWidget* parent = nullptr);
    std::optional<std::filesystem::path> chosen() const;
    // Every row shows what its file gave.
    bool filled() const { return m_next >= m_candidates.size(); }
    // How long one turn of reading may take before the program handles its events again.
    void SetReadSlice(std::chrono::microseconds slice) { m_slice = slice; }

  signals:
    void listFilled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The firmware and key columns of a row.
    static QStringList ReadColumns(const CompareCandidate& c);
    // The next row still pending, from m_next on.
    void SkipKnown();
    // Reads pending rows for one slice of time; at the last, stops and fits the columns.
    void ReadSome();

    std::vector<CompareCandidate> m_candidates;
    CandidateReader m_read;
    QTreeWidget* m_lstCompareFiles = nullptr;
    QTimer* m_reading = nullptr;
    size_t m_next = 0;  // the first row that may still be pending
    std::chrono::microseconds m_slice{4000};
    int m_firmwareWidth = 0;  // of the firmware column as first fitted
};

class CompareWithDialogChooser final : public CompareChooser {
  public:
    explicit CompareWithDialogChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<std::filesystem::path> Choose(const std::vector<CompareCandidate>& candidates,
                                                const CandidateReader& read) override;

  private:
    QWidget* m_parent;
};

// frmCompare: beside the main window while a comparison runs, the differences of every layer,
// the macros, static macros and RGB presets; "End comparison" (cmdEndCompare), Escape or
// closing it ends the comparison.
class CompareWindow : public QDialog {
    Q_OBJECT

  public:
    CompareWindow(const QString& comparedName, QWidget* parent = nullptr);

    // Fills the list; firmwareType names the layers. The same rows again change nothing.
    void ShowRows(const std::vector<DifferenceRow>& rows, FirmwareType firmwareType);
    QTreeWidget* list() const { return m_lstDifferences; }

  signals:
    void endRequested();

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* m_lblCompared = nullptr;
    QTreeWidget* m_lstDifferences = nullptr;
    // What the list shows, so that an unchanged difference keeps its scroll and selection.
    std::optional<std::vector<DifferenceRow>> m_rows;
};

}  // namespace keyloom
