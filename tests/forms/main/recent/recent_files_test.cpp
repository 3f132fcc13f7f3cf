#include "forms/main/recent/recent_files.h"
#include "support/document_flags.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "forms/main/undo/edit_window.h"

namespace keyloom::testing {
namespace {

struct RecentWindow : EditWindow {
    RecentFilesMenu* recent = nullptr;
    QString settings = QString::fromStdString((folder / "settings.ini").string());

    RecentWindow() { recent = &AttachRecentFiles(*window, *fileCommands, settings); }

    void WriteFirmware(const std::string& name, const char* key) {
        EditorState scratch;
        NewFirmware(scratch, *ChoiceByKey(key));
        folder.Write(name, ImageText(scratch.image()));
    }
    void Open(const QString& name) {
        Choose(name);
        Trigger("mnuOpen");
    }
    // The entries of File > Open Recent as the menu shows them (before it opens, it rebuilds).
    QStringList Shown() const {
        QMenu* menu = window->menu(QStringLiteral("mnuOpenRecent"));
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith("mnuRecentFile_")) texts << a->text();
        return texts;
    }
    QAction* MenuEntry(const QString& name) const {
        for (QAction* a : window->menu(QStringLiteral("mnuOpenRecent"))->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    }
};

// Opened and saved files come first, with their firmware; the oldest beyond eight drop out.
TEST(RecentFiles, ListsTheLastEightOpenedOrSavedNewestFirst) {
    RecentWindow w;
    EXPECT_TRUE(w.Shown().isEmpty());
    ASSERT_NE(w.MenuEntry("mnuRecentNone"), nullptr);
    EXPECT_FALSE(w.MenuEntry("mnuRecentNone")->isEnabled());
    EXPECT_FALSE(w.MenuEntry("mnuRecentClear")->isEnabled());

    w.WriteFirmware("gorsk.hex", "gorsk");
    w.Open("gorsk.hex");
    w.New("tessit-custom");
    w.Choose("saved.hex");
    w.Trigger("mnuSave");
    EXPECT_EQ(w.Shown(), (QStringList{"&1  saved.hex    (Yrk Custom, Tessit Custom)",
                                      "&2  gorsk.hex    (Gorsk v1.7)"}));
    for (int i = 0; i < 8; ++i) {
        const std::string name = "f&" + std::to_string(i) + ".hex";
        w.WriteFirmware(name, "nubra");
        w.Open(QString::fromStdString(name));
    }
    const QStringList shown = w.Shown();
    ASSERT_EQ(shown.size(), RecentFiles::kKept);
    EXPECT_EQ(shown.front(), "&1  f&&7.hex    (Nubra v1.12)");  // "&" shown as itself
    EXPECT_FALSE(shown.join('|').contains("gorsk.hex"));
    // Another copy of the program over the same settings sees the same list.
    EXPECT_EQ(
        RecentFiles(w.settings).Entries(QString::fromStdString(w.folder.path().string())).size(),
        RecentFiles::kKept);
    // Each program folder has its own list.
    EXPECT_TRUE(RecentFiles(w.settings).Entries(QStringLiteral("/elsewhere")).isEmpty());
}

// Choosing an entry goes through Open's question and checks; a file that is gone is said and
// removed, and the document stays; "Clear list" empties the menu.
TEST(RecentFiles, OpensThroughOpenAndDropsVanishedFiles) {
    RecentWindow w;
    w.WriteFirmware("a.hex", "orvane");
    w.WriteFirmware("b.hex", "hesk-custom");
    w.Open("a.hex");
    w.Open("b.hex");
    SetKeymapDirty(w.state, true);
    w.dialogs.Answer(DialogAnswer::Yes);  // "변경된 내용이 있습니다!"
    w.MenuEntry("mnuRecentFile_2")->trigger();
    EXPECT_EQ(w.state.currentFileName(), "a.hex");
    EXPECT_TRUE(w.dialogs.AllAnswered());
    EXPECT_TRUE(w.Shown().front().contains("a.hex"));

    std::filesystem::remove(w.folder / "b.hex");
    const Document before = w.state;
    w.dialogs.shown.clear();
    w.MenuEntry("mnuRecentFile_2")->trigger();
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.Last().text, "b.hex 파일이 없어 최근 파일 목록에서 지웠습니다.");
    EXPECT_EQ(w.dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(w.state.image(), before.image());
    EXPECT_EQ(w.state.currentFileName(), "a.hex");
    EXPECT_EQ(w.Shown().size(), 1);

    w.MenuEntry("mnuRecentClear")->trigger();
    EXPECT_TRUE(w.Shown().isEmpty());
    EXPECT_NE(w.MenuEntry("mnuRecentNone"), nullptr);
}

}  // namespace
}  // namespace keyloom::testing
