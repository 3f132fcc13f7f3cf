/*
 * Tests the JSON exchange commands and their file chooser. An EditWindow harness loads a firmware
 * with New, scripts the chooser's answer with Choose and runs menu actions with Trigger. Its fake
 * dialogs record each message and give back scripted answers, and it works in a temporary folder.
 * Export must write exactly what ExportUserDataText gives for the current state and must add no
 * undo step. A refused import must leave the document as it was, and a good import must add one
 * undo step. The dialog tests cover listing the folder's .json files and the Enter key in Open and
 * Save modes.
 */
#include "forms/main/exchange/exchange_commands.h"
#include "support/document_flags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/exchange/user_data_json.h"
#include "forms/fake_dialogs.h"
#include "forms/main/exchange/exchange_file_dialog.h"
#include "forms/main/undo/edit_window.h"

namespace keyloom::testing {
namespace {

using json = nlohmann::ordered_json;

// Both commands stay disabled until New loads a firmware; the ampersand in each text marks its
// mnemonic key.
TEST(ExchangeCommands, OfferedOnlyWithAFirmware) {
    EditWindow w;
    EXPECT_FALSE(w.Action("mnuExport")->isEnabled());
    EXPECT_FALSE(w.Action("mnuImport")->isEnabled());
    w.New("gorsk");
    EXPECT_TRUE(w.Action("mnuExport")->isEnabled());
    EXPECT_TRUE(w.Action("mnuImport")->isEnabled());
    EXPECT_EQ(w.Action("mnuExport")->text(), "Ex&port...");
    EXPECT_EQ(w.Action("mnuImport")->text(), "&Import...");
}

TEST(ExchangeCommands, ExportWritesTheDocumentAsItIsNow) {
    EditWindow w;
    w.New("tessit-custom");
    w.Click("lblMatrix_TessitCustom_35");
    w.Click("lblKeyCode_YrkCustom_41");  // not saved yet
    w.Choose(QStringLiteral("mine"));
    w.Trigger("mnuExport");
    // The proposed name carries the loaded firmware's version and layout; the streamed text shows
    // the name if the check fails.
    EXPECT_TRUE(w.exchangeChooser->lastProposed.startsWith("Yrk_Custom_v1.6.458_Tessit_"))
        << w.exchangeChooser->lastProposed.toStdString();
    EXPECT_TRUE(w.exchangeChooser->lastProposed.endsWith(".json"));
    const std::string written = w.folder.Read("mine.json");
    // A byte-for-byte match with ExportUserDataText, so the exported format is that function's
    // output.
    EXPECT_EQ(written, ExportUserDataText(w.state, w.state.flags));
    // The two clicks gave key 35 on layer 0 the code 41, which is named Esc (see the import
    // below).
    EXPECT_EQ(json::parse(written)["layers"][0]["keys"][35]["name"], "Esc");
    EXPECT_TRUE(w.dialogs.Last().text.startsWith(QStringLiteral("내보냈습니다.")));
    EXPECT_EQ(w.dialogs.Last().title, "Export");
    EXPECT_EQ(w.history().stack().count(), 1) << "export changes nothing";

    // An existing file is replaced only on Yes.
    w.folder.Write("mine.json", "keep");
    // The replace question is answered No, so the file must keep its old text.
    w.dialogs.Answer(DialogAnswer::No);
    w.Choose(QStringLiteral("mine.json"));
    w.Trigger("mnuExport");
    EXPECT_EQ(w.dialogs.Last().text,
              QStringLiteral("mine.json(이)가 이미 있습니다.\r\n바꾸시겠습니까?"));
    EXPECT_EQ(w.folder.Read("mine.json"), "keep");

    // Only names in the program's folder.
    const auto files = w.folder.Names().size();
    // A name that climbs out of the folder is refused with a warning; the check on escape.json
    // shows that the ending would be added.
    w.Choose(QStringLiteral("../escape"));
    w.Trigger("mnuExport");
    EXPECT_EQ(w.dialogs.Last().title, "Export");
    EXPECT_EQ(w.dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(w.folder.Names().size(), files);
    EXPECT_FALSE(std::filesystem::exists(w.folder.path().parent_path() / "escape.json"));
    // Every scripted answer was used, so no question was left unasked.
    EXPECT_TRUE(w.dialogs.AllAnswered());
}

TEST(ExchangeCommands, ARefusedImportNamesTheFieldAndChangesNothing) {
    EditWindow w;
    w.New("nubra");
    json data = ExportUserData(w.state, w.state.flags);
    // 999 is outside 0..255, so the message must name this exact field path.
    data["layers"][1]["keys"][9]["code"] = 999;
    w.folder.Write("bad.json", data.dump());
    // Setting a dirty flag lets the snapshot prove that a refused import keeps it too.
    SetMacroDirty(w.state, true);
    const DocumentState before = DocumentState::Of(*w.window, w.state);

    w.Choose(QStringLiteral("bad.json"));
    w.Trigger("mnuImport");
    ExpectSameDocument(DocumentState::Of(*w.window, w.state), before, "refused import");
    EXPECT_EQ(w.history().stack().count(), 0);
    EXPECT_EQ(w.dialogs.Last().title, "Import");
    EXPECT_TRUE(w.dialogs.Last().text.contains(
        QStringLiteral("bad.json: layers[1].keys[9].code: 999 is outside 0..255")))
        << w.dialogs.Last().text.toStdString();

    // Not JSON, or missing: refused the same way.
    w.folder.Write("text.json", "hello");
    w.Choose(QStringLiteral("text.json"));
    w.Trigger("mnuImport");
    EXPECT_TRUE(w.dialogs.Last().text.contains(QStringLiteral("not JSON")));
    w.Choose(QStringLiteral("missing.json"));
    w.Trigger("mnuImport");
    EXPECT_TRUE(w.dialogs.Last().text.startsWith(QStringLiteral("파일을 읽을 수 없습니다.")));
    ExpectSameDocument(DocumentState::Of(*w.window, w.state), before, "refused imports");

    // A good one: the view shows the imported keys, one undo step.
    data["layers"][1]["keys"][9]["code"] = 41;
    data["layers"][1]["keys"][9]["name"] = "Esc";
    w.folder.Write("good.json", data.dump());
    // The name is given without .json, yet good.json is the file that is read.
    w.Choose(QStringLiteral("good"));  // the ending is added
    w.Trigger("mnuImport");
    EXPECT_EQ(w.dialogs.Last().text, "가져왔습니다.");
    // The keymap is indexed [key][layer], so this is keys[9] of layers[1] in the JSON.
    EXPECT_EQ(w.state.keymap()[9][1], 41);
    EXPECT_TRUE(w.state.keymapDirty());
    EXPECT_EQ(w.history().stack().count(), 1);
}

TEST(ExchangeFileDialog, ListsTheFoldersJsonFilesAndReturnsTheNameInTheBox) {
    TempFolder folder;
    for (const char* name : {"b.json", "A.JSON", "c.hex", "notes.txt"}) folder.Write(name, "{}");
    std::filesystem::create_directory(folder / "dir.json");
    // Only .json files of any case are listed; the .hex and .txt files and the dir.json folder are
    // skipped.
    EXPECT_EQ(JsonFilesIn(folder.path()), (QStringList{"A.JSON", "b.json"}));

    FakeDialogs dialogs;
    ExchangeFileDialog dialog(ChooserMode::Save, QStringLiteral("proposed.json"), folder.path(),
                              dialogs);
    EXPECT_EQ(dialog.windowTitle(), "Export");
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtSelectFile"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFile"));
    ASSERT_TRUE(box && list);
    EXPECT_EQ(box->text(), "proposed.json");
    EXPECT_EQ(list->count(), 2);
    // Choosing row 1 copies its name, b.json, into the box.
    list->setCurrentRow(1);
    EXPECT_EQ(box->text(), "b.json");
    box->setText(QStringLiteral("  typed.json "));
    // OnRun trims the spaces around the typed name and accepts the dialog.
    dialog.OnRun();
    EXPECT_EQ(dialog.chosenFileName(), "typed.json");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Keys work as in the File Open window: Import starts on the list, where the arrows choose and
// Enter imports; Enter with no name says so and closes. Export starts in the box, its proposed
// name selected, so a typed name replaces it.
TEST(ExchangeFileDialog, EnterWorksAsInTheOpenWindow) {
    TempFolder folder;
    for (const char* name : {"a.json", "b.json"}) folder.Write(name, "{}");
    const auto press = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); };
    struct Case {
        const char* name;
        std::function<void(QListWidget*, QLineEdit*)> keys;
        QString chosen;
        bool told;  // "file not select"
    };
    const Case cases[] = {
        {"arrow and Enter",
         [&](QListWidget* l, QLineEdit*) {
             // Two Down presses leave b.json, the second row, current.
             QTest::keyClick(l, Qt::Key_Down);
             QTest::keyClick(l, Qt::Key_Down);
             press(l);
         },
         "b.json", false},
        {"Enter on nothing", [&](QListWidget* l, QLineEdit*) { press(l); }, "", true},
        {"Enter in the box",
         [&](QListWidget*, QLineEdit* b) {
             QTest::keyClicks(b, "a.json");
             press(b);
         },
         "a.json", false},
    };
    for (const Case& c : cases) {
        FakeDialogs dialogs;
        // Open mode with no proposed name: focus starts on the list and the box is empty.
        ExchangeFileDialog dialog(ChooserMode::Open, QString(), folder.path(), dialogs);
        dialog.show();
        // The wait lets the key clicks reach the focused widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFile"));
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtSelectFile"));
        EXPECT_EQ(QApplication::focusWidget(), list) << c.name;
        EXPECT_EQ(box->text(), "") << c.name;
        c.keys(list, box);
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        // The dialog is accepted exactly when a name is expected.
        EXPECT_EQ(dialog.result(), c.chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted)
            << c.name;
        EXPECT_EQ(dialog.chosenFileName(), c.chosen) << c.name;
        // ASSERT, so Last() is never read from an empty record.
        ASSERT_EQ(dialogs.shown.size(), c.told ? 1u : 0u) << c.name;
        if (c.told) {
            EXPECT_EQ(dialogs.Last().text, "file not select");
        }
    }

    FakeDialogs dialogs;
    ExchangeFileDialog exporting(ChooserMode::Save, QStringLiteral("proposed.json"), folder.path(),
                                 dialogs);
    exporting.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&exporting));
    auto* box = exporting.findChild<QLineEdit*>(QStringLiteral("txtSelectFile"));
    // In Save mode focus starts in the box with the proposal selected, so the typed name replaces
    // it whole.
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, "mine.json");
    press(box);
    EXPECT_EQ(exporting.chosenFileName(), "mine.json");
}

}  // namespace
}  // namespace keyloom::testing
