// Every custom layout of the catalogue, as a user meets it: File > New assembles its image, the
// Layout menu switches to another layout and back, Save writes a file that Open recognises.
// scripts/check-new-layout.sh runs this for a layout it adds to a scratch copy of the tree.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/image/version_stamp.h"
#include "core/layouts/layout_table.h"
#include "forms/fake_dialogs.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "support/scripted_chooser.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::ScriptedChooser;
using testing::TempFolder;

std::vector<std::string> CustomLayoutKeys() {
    std::vector<std::string> keys;
    for (const FirmwareChoice& row : FirmwareChoices())
        if (IsCustomLayout(row.layoutId)) keys.push_back(row.key);
    return keys;
}

class LayoutRowTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        m_state.programFolder = m_folder.path();
        m_window = std::make_unique<MainWindow>(m_state, m_dialogs, CreateMainViews);
        m_window->statusTimer()->stop();
        AttachFileCommands(*m_window, std::make_unique<ScriptedChooser>(m_names, m_calls),
                           [] { return SaveMoment{2024, 5, 6, 7, 8, 9}; });
        m_window->RefreshStatus();
    }

    void Trigger(const std::string& name) {
        QAction* entry = m_window->action(QString::fromStdString(name));
        ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << name;
        entry->trigger();
        m_window->RefreshStatus();
    }
    // The two bytes of the ID record, "0201", ...
    std::string FirmwareId() const { return m_state.image().ReadImageBytes(kIdRecordAddress, 2); }
    void ExpectShows(const FirmwareChoice& row) {
        EXPECT_EQ(m_state.firmwareType(), firmware::kYrkCustom);
        EXPECT_EQ(m_state.layoutId(), row.layoutId);
        EXPECT_TRUE(m_state.keymapLoaded());
        EXPECT_EQ(FirmwareId(), row.firmwareId);
        EXPECT_TRUE(m_window->statusText().contains(QString::fromUtf8(row.statusName)))
            << m_window->statusText().toStdString();
        if (!row.layoutMenuControl.empty()) {
            EXPECT_TRUE(
                m_window->action(QString::fromStdString(row.layoutMenuControl))->isChecked());
        }
        // Its picture is the one shown.
        const LayoutView* view = LayoutViewOf(row.layoutId);
        ASSERT_NE(view, nullptr) << row.picture;
        const auto* picture = m_window->findChild<QWidget*>(QString::fromStdString(view->picture));
        ASSERT_NE(picture, nullptr) << view->picture;
        EXPECT_FALSE(picture->isHidden()) << view->picture;
    }

    TempFolder m_folder;
    MainState m_state;
    FakeDialogs m_dialogs;
    std::deque<QString> m_names;
    std::vector<ScriptedChooser::Call> m_calls;
    std::unique_ptr<MainWindow> m_window;
};

TEST_P(LayoutRowTest, NewSwitchSaveAndOpen) {
    const FirmwareChoice& row = *ChoiceByKey(GetParam());

    // File > New assembles the layout's image: the template, its ID record, its key map.
    Trigger(row.newMenuControl);
    ExpectShows(row);
    EXPECT_EQ(m_state.image().LineCount(), row.templateLineCount);
    EXPECT_TRUE(m_dialogs.shown.empty());

    // The Layout menu switches to another custom layout and back.
    const FirmwareChoice* other = nullptr;
    for (const FirmwareChoice& c : FirmwareChoices())
        if (IsCustomLayout(c.layoutId) && c.key != row.key && !c.layoutMenuControl.empty())
            other = other ? other : &c;
    ASSERT_NE(other, nullptr);
    if (!row.layoutMenuControl.empty()) {
        Trigger(other->layoutMenuControl);
        ExpectShows(*other);
        Trigger(row.layoutMenuControl);
        ExpectShows(row);
    }

    // Save writes a file that Open recognises as the layout, after another layout was shown.
    m_names = {QStringLiteral("layout.hex")};
    Trigger("mnuSave");
    ASSERT_TRUE(std::filesystem::exists(m_folder / "layout.hex"));
    Trigger(other->newMenuControl);
    ExpectShows(*other);
    m_dialogs.shown.clear();
    m_names = {QStringLiteral("layout.hex")};
    Trigger("mnuOpen");
    ExpectShows(row);
    EXPECT_TRUE(m_window->missingMenuEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LayoutRowTest, ::testing::ValuesIn(CustomLayoutKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace keyloom
