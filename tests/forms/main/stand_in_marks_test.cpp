// The main window tells a document made from a bundled stand-in template, and File > New tells
// which of its entries make one.

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/load_template.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_window.h"
#include "support/document_moments.h"
#include "support/layout_ids.h"
#include "support/maker_code.h"
#include "support/null_main_views.h"

namespace keyloom::testing {
namespace {

class StandInMarksTest : public ::testing::Test {
  protected:
    void Start() {
        m_window = std::make_unique<MainWindow>(
            m_state, m_dialogs, [](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<NullMainViews>(s);
            });
        m_window->statusTimer()->stop();
    }
    bool NoteShown() const {
        auto* note = m_window->findChild<QLabel*>(QStringLiteral("lblStandIn"));
        EXPECT_NE(note, nullptr);
        return note && note->isVisibleTo(m_window.get());
    }
    QString EntryText(const FirmwareChoice& c) const {
        return m_window->action(QString::fromStdString(c.newMenuControl))->text();
    }

    MainState m_state;
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(StandInMarksTest, TheStatusLineSaysWhileTheCodeIsAStandIn) {
    Start();
    m_window->RefreshStatus();
    EXPECT_FALSE(NoteShown()) << "no document";
    for (const char* key : {"orvane", "wrell-custom"}) {
        m_window->RunNewCommand(*ChoiceByKey(key));
        EXPECT_TRUE(NoteShown()) << key;
        EXPECT_TRUE(m_window->findChild<QLabel*>(QStringLiteral("lblStandIn"))
                        ->text()
                        .contains("플래시할 수 없는"));
        // The status line itself keeps its text.
        EXPECT_TRUE(m_window->statusText().startsWith("Layout : ")) << key;
    }
    testing::SetImage(m_state, WithMakerCode(m_state.image()));  // as if a maker's file were opened
    m_window->RefreshStatus();
    EXPECT_FALSE(NoteShown());
}

TEST_F(StandInMarksTest, NewEntriesTellStandInsFromTheTemplatesFolder) {
    auto templates = std::make_shared<TemplateSet>();
    const FirmwareChoice& gorsk = *ChoiceByKey("gorsk");
    const FirmwareChoice& hesk = *ChoiceByKey("hesk-custom");
    templates->Replace(std::string(CodeTemplateOf(gorsk, m_state.flags)), {});
    // A custom layout's own program code is its code build, not its overlay.
    templates->Replace(hesk.templateName, {});
    templates->Replace(std::string(CodeTemplateOf(*ChoiceByKey("orvane-custom"), m_state.flags)),
                       {});
    m_state.templates = templates;
    Start();
    for (const FirmwareChoice& c : FirmwareChoices()) {
        const bool own = c.key == "gorsk" || (c.firmwareType == firmware::kYrkCustom &&
                                              c.layoutId != layout::kWrellCustom);
        const QString text = EntryText(c);
        EXPECT_TRUE(text.startsWith(QString::fromStdString(c.newMenuCaption) + '\t')) << c.key;
        EXPECT_EQ(text.endsWith(QStringLiteral("templates 폴더")), own) << c.key;
        EXPECT_EQ(text.endsWith(QStringLiteral("대체 코드")), !own) << c.key;
    }
}

}  // namespace
}  // namespace keyloom::testing
