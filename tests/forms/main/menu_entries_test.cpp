// The menus are built from the catalogue's rows and one table; every entry the code names must
// exist.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "forms/fake_dialogs.h"
#include "forms/main/exchange/exchange_commands.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "support/null_main_views.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;

std::vector<std::string> EntryNames(const QMenu* menu) {
    std::vector<std::string> names;
    for (const QAction* a : menu->actions()) names.push_back(a->objectName().toStdString());
    return names;
}

struct MenuEntriesTest : ::testing::Test {
    void SetUp() override {
        window = std::make_unique<MainWindow>(
            state, dialogs, [](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<NullMainViews>(s);
            });
        window->statusTimer()->stop();
    }
    MainState state;
    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MenuEntriesTest, NewFirmwareTypeAndLayoutListTheRowsInTheProgramsOrder) {
    EXPECT_EQ(EntryNames(window->menu("mnuNew")),
              (std::vector<std::string>{
                  "mnuNewSepTop", "mnuNewOriginalHeading", "mnuFileSetOrvane", "mnuFileSetGorskV2",
                  "mnuFileSetTessit", "mnuFileSetNubra", "mnuNewSepYrkBefore",
                  "mnuNewYrkCustomHeading", "mnuNewSepYrkAfter", "mnuFileSetOrvaneCustom",
                  "mnuFileSetGorskCustom", "mnuFileSetTessitCustom", "mnuFileSetHeskCustom",
                  "mnuFileSetBanthCirroCustom", "mnuFileSetWrellCustom"}));
    EXPECT_EQ(EntryNames(window->menu("mnuFirmwareType")),
              (std::vector<std::string>{"mnuAddressOrvane", "mnuAddressGorskV2",
                                        "mnuAddressTessit", "mnuAddressNubra", "mnuAddressSep",
                                        "mnuAddressYrkCustom"}));
    EXPECT_EQ(EntryNames(window->menu("mnuLayout")),
              (std::vector<std::string>{
                  "mnuLayoutOrvane", "mnuLayoutGorsk", "mnuLayoutTessit", "mnuLayoutNubra",
                  "mnuLayoutSep", "mnuLayoutTessitCustom", "mnuLayoutHeskCustom",
                  "mnuLayoutBanthCirroCustom", "mnuLayoutGorskCustom", "mnuLayoutWrellCustom"}));
    for (const FirmwareChoice& row : FirmwareChoices()) {
        if (row.layoutMenuControl.empty()) continue;
        EXPECT_EQ(window->action(QString::fromStdString(row.layoutMenuControl))->text(),
                  QString::fromStdString(row.layoutMenuCaption))
            << row.key;
    }
    for (const FirmwareFacts& f : FirmwareFactsTable())
        EXPECT_EQ(window->action(QString::fromUtf8(f.typeMenuEntry))->text(),
                  QString::fromUtf8(f.typeMenuCaption));
}

TEST_F(MenuEntriesTest, EveryEntryTheCommandsNameExists) {
    AttachFileCommands(*window);
    AttachExchangeCommands(*window);
    AttachToolCommands(*window, ToolServices{});
    // The status refresh names the entries of each firmware type and layout.
    for (const FirmwareChoice& row : FirmwareChoices()) {
        window->action(QString::fromStdString(row.newMenuControl))->trigger();
        window->RefreshStatus();
    }
    EXPECT_TRUE(window->missingMenuEntries().isEmpty())
        << window->missingMenuEntries().join(' ').toStdString();
}

TEST_F(MenuEntriesTest, AMissingEntryIsNamedNotNull) {
    QAction* entry = window->action(QStringLiteral("mnuNoSuchEntry"));
    ASSERT_NE(entry, nullptr);
    entry->setEnabled(false);  // what the commands do with an entry must not crash
    EXPECT_EQ(window->missingMenuEntries(), QStringList{QStringLiteral("mnuNoSuchEntry")});
}

}  // namespace
}  // namespace keyloom
