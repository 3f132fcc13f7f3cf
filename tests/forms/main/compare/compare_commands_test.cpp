#include "forms/main/compare/compare_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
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

// Picks the candidate whose shown name is given and keeps the list it was offered.
class PickingChooser final : public CompareChooser {
  public:
    std::optional<std::filesystem::path> Choose(
        const std::vector<CompareCandidate>& candidates) override {
        offered = candidates;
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

}  // namespace
}  // namespace keyloom::testing
