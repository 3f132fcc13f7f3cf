#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/exchange/diff_rows.h"
#include "forms/main/compare/compare_candidates.h"

class QLabel;
class QTreeWidget;

namespace keyloom {

// Picks the file File > Compare With compares with; tests answer in place of the window.
class CompareChooser {
  public:
    virtual ~CompareChooser() = default;
    // The chosen file; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> Choose(
        const std::vector<CompareCandidate>& candidates) = 0;
};

// frmCompareWith: the files to compare with, their date, firmware, layout and how many keys
// differ from the document; Compare (or a double click) chooses one.
class CompareWithDialog : public QDialog {
    Q_OBJECT

  public:
    CompareWithDialog(const std::vector<CompareCandidate>& candidates, QWidget* parent = nullptr);
    std::optional<std::filesystem::path> chosen() const;

  private:
    std::vector<CompareCandidate> m_candidates;
    QTreeWidget* m_lstCompareFiles = nullptr;
};

class CompareWithDialogChooser final : public CompareChooser {
  public:
    explicit CompareWithDialogChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<std::filesystem::path> Choose(
        const std::vector<CompareCandidate>& candidates) override;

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
