#include "forms/main/compare/compare_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/firmware_files.h"
#include "core/history/kept_files.h"
#include "forms/main/undo/edit_window.h"
#include "forms/shared/cell_label.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

// Picks the candidate whose shown name is given and keeps the list it was offered, with the
// rows still pending read as the list window reads them.
class PickingChooser final : public CompareChooser {
  public:
    std::optional<std::filesystem::path> Choose(const std::vector<CompareCandidate>& candidates,
                                                const CandidateReader& read) override {
        offered = candidates;
        for (CompareCandidate& c : offered)
            if (c.pending) read(c);
        for (const CompareCandidate& c : candidates)
            if (c.shownName == pick) return c.path;
        return std::nullopt;
    }
    QString pick;
    std::vector<CompareCandidate> offered;
};

struct CompareWindowHarness : EditWindow {
    PickingChooser* chooser = nullptr;
    CompareCommands* compare = nullptr;

    CompareWindowHarness() {
        auto c = std::make_unique<PickingChooser>();
        chooser = c.get();
        compare = &AttachCompareCommands(*window, std::move(c));
    }
    void CompareWith(const QString& name) {
        chooser->pick = name;
        Trigger("mnuCompare");
    }
    bool Marked(int position) {
        return Child<CellLabel>(QStringLiteral("lblMatrix_TessitCustom_%1").arg(position))
            ->marked();
    }
    QStringList Rows() {
        QStringList rows;
        QTreeWidget* list = compare->compareWindow()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
            rows << cells.join('|');
        }
        return rows;
    }
};

// The saved file against the edited document: the keys that differ on the shown layer are
// marked and follow a change of layer; the list holds every layer's differences.
TEST(CompareCommands, MarksDifferingKeysAndListsEveryDifference) {
    CompareWindowHarness w;
    w.New("tessit-custom");
    w.Choose("base.hex");
    w.Trigger("mnuSave");
    const auto saved40 = w.state.keymap()[40][2];
    testing::SetKey(w.state, 35, 0, 41);  // Esc on layer 1
    testing::SetKey(w.state, 40, 2, 42);  // Backspace on layer 3
    w.window->views().RefreshSourceView();

    w.CompareWith("base.hex");
    ASSERT_TRUE(w.compare->comparing());
    ASSERT_EQ(w.chooser->offered.size(), 1u);
    EXPECT_EQ(w.chooser->offered[0].differingKeys, 2);
    EXPECT_EQ(w.chooser->offered[0].firmware, "Yrk Custom, Tessit Custom");
    EXPECT_TRUE(w.Marked(35));
    EXPECT_FALSE(w.Marked(40));
    w.Child<QComboBox>("cboLayer")->setCurrentIndex(2);
    EXPECT_FALSE(w.Marked(35));
    EXPECT_TRUE(w.Marked(40));
    const QStringList rows = w.Rows();
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith("키|Layer 1|35|Esc|")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("키|Layer 3|40|B/S|")) << rows[1].toStdString();
    // An edit undone in the window: the list follows at the next status refresh.
    testing::SetKey(w.state, 40, 2, saved40);
    w.window->views().RefreshSourceView();
    w.window->RefreshStatus();
    EXPECT_EQ(w.Rows().size(), 1);
    EXPECT_FALSE(w.Marked(40));

    // Escape in the main window ends it: no marks, no list.
    w.window->show();
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(w.compare->comparing());
    EXPECT_FALSE(w.Marked(40));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !w.window->findChild<CompareWindow*>("frmCompare"); }));

    // A document of another firmware ends a comparison.
    w.CompareWith("base.hex");
    ASSERT_TRUE(w.compare->comparing());
    w.New("gorsk");
    EXPECT_FALSE(w.compare->comparing());
}

// Backups and flashed images are offered too; the button ends a comparison; a file of another
// firmware is not compared and the message says so.
TEST(CompareCommands, OffersKeptCopiesAndRefusesOtherFirmwares) {
    CompareWindowHarness w;
    w.New("tessit-custom");
    // Nothing to compare with yet: said, and no list offered.
    w.CompareWith("mine.hex");
    EXPECT_TRUE(w.chooser->offered.empty());
    EXPECT_EQ(w.dialogs.Last().text, "프로그램 폴더에 비교할 HEX 파일이 없습니다.");
    w.Choose("mine.hex");
    w.Trigger("mnuSave");
    std::filesystem::create_directories(w.folder / "backups");
    std::filesystem::create_directories(w.folder / "flashed");
    std::filesystem::copy_file(w.folder / "mine.hex",
                               w.folder / "backups" / KeptName("mine.hex", {2026, 1, 2, 3, 4, 5}));
    std::filesystem::copy_file(w.folder / "mine.hex",
                               w.folder / "flashed" / KeptName("mine.hex", {2026, 1, 2, 3, 4, 6}));
    std::filesystem::copy_file(w.folder / "mine.hex",
                               w.folder / "flashed" / "mine.20260102-030407.failed.hex");
    EditorState gorsk;
    NewFirmware(gorsk, *ChoiceByKey("gorsk"));
    w.folder.Write("gorsk.hex", ImageText(gorsk.image()));

    w.CompareWith("flashed/mine.20260102-030406.hex");
    QStringList offered;
    for (const CompareCandidate& c : w.chooser->offered)
        offered << c.shownName + "=" +
                       (c.sameFirmware ? QString::number(c.differingKeys) : "other");
    EXPECT_EQ(offered,
              (QStringList{"gorsk.hex=other", "mine.hex=0", "backups/mine.20260102-030405.hex=0",
                           "flashed/mine.20260102-030406.hex=0"}));
    ASSERT_TRUE(w.compare->comparing());
    EXPECT_EQ(w.Rows(), QStringList{"다른 점이 없습니다.||||"});
    w.compare->compareWindow()->findChild<QPushButton*>("cmdEndCompare")->click();
    EXPECT_FALSE(w.compare->comparing());

    w.dialogs.shown.clear();
    w.CompareWith("gorsk.hex");
    EXPECT_FALSE(w.compare->comparing());
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_TRUE(w.dialogs.Last().text.startsWith("펌웨어가 다른 파일이라 비교하지 않았습니다."));
    EXPECT_TRUE(w.dialogs.Last().text.contains("Gorsk v1.7"));
    EXPECT_TRUE(w.dialogs.Last().text.contains("Yrk Custom, Tessit Custom"));
}

// The list remembers what each file gave, yet follows every change: an edit of the document,
// a file replaced by another of the same size, a kept copy removed.
TEST(CompareCommands, ListFollowsTheDocumentAndTheFolder) {
    CompareWindowHarness w;
    w.New("tessit-custom");
    w.Choose("mine.hex");
    w.Trigger("mnuSave");
    std::filesystem::create_directories(w.folder / "backups");
    const auto backup = w.folder / "backups" / KeptName("mine.hex", {2026, 1, 2, 3, 4, 5});
    std::filesystem::copy_file(w.folder / "mine.hex", backup);
    const auto offered = [&] {
        w.CompareWith("none");  // cancelled: only the list is looked at
        QStringList list;
        for (const CompareCandidate& c : w.chooser->offered)
            list << c.shownName + "=" + QString::number(c.differingKeys);
        return list;
    };
    const auto mine = w.folder / "mine.hex";
    // mine.hex rewritten with other keys: the same size, another content.
    const auto rewrite = [&](std::vector<int> positions) {
        EditorState other;
        other.programFolder = w.folder.path();
        NewFirmware(other, *ChoiceByKey("tessit-custom"));
        for (int p : positions) other.AssignKey(p, {0}, 42);
        const auto size = std::filesystem::file_size(mine);
        ASSERT_TRUE(SaveFirmware(other, "mine.hex").ok());
        ASSERT_EQ(std::filesystem::file_size(mine), size);
    };
    EXPECT_EQ(offered(), (QStringList{"mine.hex=0", "backups/mine.20260102-030405.hex=0"}));
    // Written again at once, with the time it had (as a file system with times in whole seconds
    // shows it): a file this new is read again.
    const auto written = std::filesystem::last_write_time(mine);
    rewrite({36});
    std::filesystem::last_write_time(mine, written);
    EXPECT_EQ(offered(), (QStringList{"mine.hex=1", "backups/mine.20260102-030405.hex=0"}));
    rewrite({});

    // Files an hour old: what they gave is kept while their size and time stay.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(mine, hourAgo);
    std::filesystem::last_write_time(backup, hourAgo);
    EXPECT_EQ(offered(), (QStringList{"mine.hex=0", "backups/mine.20260102-030405.hex=0"}));
    EXPECT_EQ(offered(), (QStringList{"mine.hex=0", "backups/mine.20260102-030405.hex=0"}));

    testing::SetKey(w.state, 35, 0, 41);
    EXPECT_EQ(offered(), (QStringList{"mine.hex=1", "backups/mine.20260102-030405.hex=1"}));

    rewrite({36, 37});
    EXPECT_EQ(offered(), (QStringList{"mine.hex=3", "backups/mine.20260102-030405.hex=1"}));

    std::filesystem::remove(backup);
    EXPECT_EQ(offered(), QStringList{"mine.hex=3"});
}

// Runs drive on frmCompareWith when it is shown, before its first paint; what drive queues is
// handled by the window's own loop.
class ChooserWatch final : public QObject {
  public:
    explicit ChooserWatch(std::function<void(CompareWithDialog&)> drive)
        : m_drive(std::move(drive)) {
        qApp->installEventFilter(this);
    }
    ~ChooserWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<CompareWithDialog*>(watched)) m_drive(*dialog);
        return false;
    }

  private:
    std::function<void(CompareWithDialog&)> m_drive;
};

// Name, firmware and key columns of each row of frmCompareWith.
QStringList ListedRows(const CompareWithDialog& dialog) {
    QStringList rows;
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstCompareFiles"));
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << item->text(0) + "|" + item->text(3) + "|" + item->text(4);
    }
    return rows;
}

// The list window shows the names at once and reads the files after its first paint: the rows
// end up as an eager read gives them, the reading stops when the list is full, a file read
// before shows at once, and a row chosen before it is read is the file compared.
TEST(CompareCommands, ListReadsItsFilesAfterItIsShown) {
    EditWindow w;
    CompareCommands& compare = AttachCompareCommands(*w.window);  // frmCompareWith itself
    w.New("tessit-custom");
    w.Choose("mine.hex");
    w.Trigger("mnuSave");
    const auto write = [&](const std::filesystem::path& path, const char* firmware,
                           std::vector<int> positions) {
        EditorState other;
        other.programFolder = path.parent_path();
        std::filesystem::create_directories(other.programFolder);
        NewFirmware(other, *ChoiceByKey(firmware));
        for (int p : positions) other.AssignKey(p, {0}, 42);
        ASSERT_TRUE(SaveFirmware(other, path.filename().string()).ok());
    };
    const auto backup = w.folder / "backups" / KeptName("mine.hex", {2026, 1, 2, 3, 4, 5});
    write(backup, "tessit-custom", {36});
    write(w.folder / "flashed" / KeptName("mine.hex", {2026, 1, 2, 3, 4, 6}), "tessit-custom",
          {36, 37});
    write(w.folder / "gorsk.hex", "gorsk", {});
    w.folder.Write("broken.hex", "not an image\n");
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(w.folder.path()))
        if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), hourAgo);
    const QString backupName = "backups/mine.20260102-030405.hex";
    const QStringList read = {"broken.hex||읽을 수 없음", "gorsk.hex|Gorsk v1.7|다른 펌웨어",
                              "mine.hex|Yrk Custom, Tessit Custom|0",
                              backupName + "|Yrk Custom, Tessit Custom|1",
                              "flashed/mine.20260102-030406.hex|Yrk Custom, Tessit Custom|2"};
    QStringList pending;
    for (const QString& row : read) pending << row.section('|', 0, 0) + "|…|…";

    // First opening: "…" until read, then what each file gave; the reading stops.
    QStringList atShow, filled;
    bool stillReading = true;
    {
        ChooserWatch watch([&](CompareWithDialog& dialog) {
            atShow = ListedRows(dialog);
            dialog.SetReadSlice(std::chrono::microseconds(0));  // a row per turn
            QTimer::singleShot(0, &dialog, [&, d = &dialog] {
                EXPECT_TRUE(QTest::qWaitFor([&] { return d->filled(); }));
                filled = ListedRows(*d);
                stillReading = d->findChild<QTimer*>(QStringLiteral("readingTimer"))->isActive();
                d->reject();
            });
        });
        w.Trigger("mnuCompare");
    }
    EXPECT_EQ(atShow, pending);
    EXPECT_EQ(filled, read);
    EXPECT_FALSE(stillReading);
    EXPECT_FALSE(compare.comparing());

    // Read before: shown at once, with nothing left to read.
    {
        ChooserWatch watch([&](CompareWithDialog& dialog) {
            atShow = ListedRows(dialog);
            EXPECT_TRUE(dialog.filled());
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        });
        w.Trigger("mnuCompare");
    }
    EXPECT_EQ(atShow, read);

    // The document changed: every count is read again, and the backup is chosen (and Compare
    // pressed) before its row is.
    testing::SetKey(w.state, 35, 0, 41);
    w.window->RefreshStatus();
    QString chosenRowAtAccept;
    {
        ChooserWatch watch([&](CompareWithDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstCompareFiles"));
            list->setCurrentItem(list->topLevelItem(3));
            QTimer::singleShot(0, &dialog, [&, d = &dialog] {
                chosenRowAtAccept = ListedRows(*d)[3];
                d->findChild<QPushButton*>(QStringLiteral("cmdCompare"))->click();
            });
        });
        w.Trigger("mnuCompare");
    }
    EXPECT_EQ(chosenRowAtAccept, backupName + "|…|…");
    ASSERT_TRUE(compare.comparing());
    EXPECT_EQ(compare.compareWindow()->windowTitle(), "비교: mine.20260102-030405.hex");
    QTreeWidget* differences = compare.compareWindow()->list();
    QStringList keys;
    for (int i = 0; i < differences->topLevelItemCount(); ++i)
        keys << differences->topLevelItem(i)->text(2);
    EXPECT_EQ(keys, (QStringList{"35", "36"}));  // mine.hex would differ in 35 alone
    compare.End();
}

// Closing the list, or deleting it, while its files are being read stops the reading: nothing is
// read once it is hidden, and nothing is left to run.
TEST(CompareWithDialog, ClosingStopsTheReading) {
    std::vector<CompareCandidate> candidates(6);
    for (size_t i = 0; i < candidates.size(); ++i) {
        candidates[i].shownName = QStringLiteral("f%1.hex").arg(i);
        candidates[i].path = "f" + std::to_string(i) + ".hex";
        candidates[i].pending = true;
    }
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        int reads = 0;
        int readsHidden = 0;
        std::unique_ptr<CompareWithDialog> dialog;
        QPointer<CompareWithDialog> shown;
        dialog = std::make_unique<CompareWithDialog>(candidates, [&](CompareCandidate& c) {
            ++reads;
            if (!shown || !shown->isVisible()) ++readsHidden;
            c.firmware = QStringLiteral("Yrk Custom");
            c.sameFirmware = true;
            c.differingKeys = reads;
            if (reads == 2)  // the user closes it between two turns of reading
                QTimer::singleShot(0, qApp,
                                   [&] { deleted ? dialog.reset() : void(dialog->close()); });
        });
        shown = dialog.get();
        QPointer<QTimer> reading = dialog->findChild<QTimer*>(QStringLiteral("readingTimer"));
        dialog->SetReadSlice(std::chrono::microseconds(0));
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }));
        const int atClose = reads;
        EXPECT_FALSE(QTest::qWaitFor([&] { return reads > atClose; }, 100));
        EXPECT_LT(reads, 6);
        EXPECT_EQ(readsHidden, 0);
        if (deleted) {
            EXPECT_TRUE(reading.isNull());
        } else {
            EXPECT_FALSE(reading->isActive());
            EXPECT_FALSE(dialog->filled());
        }
    }
}

// Each column ends as wide as fitting it to every row makes it (what the list showed when it
// measured every row), once the rows are read: names of unequal widths in Latin, Hangul and
// digits, and cells of one text.
TEST(CompareWithDialog, ColumnsEndFittedToEveryRow) {
    const struct {
        const char* name;
        const char* firmware;
        int keys;
    } rows[] = {
        {"a.hex", "Yrk Custom, Tessit Custom", 0},
        {"backups/WWWWWWWWWW.20260102-030405.hex", "Yrk Custom, Tessit Custom", 12},
        {"backups/iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.20260102-030405.hex", "Gorsk v1.7", -1},
        {"flashed/키맵 한글 이름.20260102-030406.hex", "", -1},
        {"1111111111.hex", "Yrk Custom, Tessit Custom", 1234},
    };
    std::vector<CompareCandidate> candidates;
    for (const auto& row : rows) {
        CompareCandidate& c = candidates.emplace_back();
        c.shownName = QString::fromUtf8(row.name);
        c.date = QStringLiteral("2026-01-02 03:04:05");
        c.pending = true;
    }
    size_t next = 0;
    CompareWithDialog dialog(candidates, [&](CompareCandidate& c) {
        const auto& row = rows[next++];
        c.firmware = QString::fromUtf8(row.firmware);
        c.sameFirmware = row.keys >= 0;
        c.differingKeys = row.keys;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.filled(); }));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstCompareFiles"));
    std::vector<int> shown;
    for (int column = 0; column < list->columnCount(); ++column)
        shown.push_back(list->header()->sectionSize(column));
    std::vector<int> fitted;
    for (int column = 0; column < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
        fitted.push_back(list->header()->sectionSize(column));
    }
    EXPECT_EQ(shown, fitted);
}

}  // namespace
}  // namespace keyloom::testing
