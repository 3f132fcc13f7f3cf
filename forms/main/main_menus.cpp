#include "forms/main/main_menus.h"

#include <QCoreApplication>
#include <initializer_list>
#include <vector>

namespace keyloom {

namespace {

enum class Kind { Menu, SubMenu, Entry, Check, Heading, Separator, End };

struct MenuRow {
    Kind kind;
    const char* name;
    const char* caption;
};

// The menu bar, top to bottom. Menu and SubMenu open a level that End closes. Headings are
// inert captions; Check entries carry a check mark.
const MenuRow kMenuRows[] = {
    {Kind::Menu, "mnuFile", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&File")},
    {Kind::SubMenu, "mnuNew", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&New")},
    {Kind::Separator, "mnuNewSepTop", ""},
    {Kind::Heading, "mnuNewOriginalHeading",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "> Original Firmware")},
    {Kind::Entry, "mnuFileSetOrvane", "&Orvane v0.9"},
    {Kind::Entry, "mnuFileSetGorskV2", "&Gorsk v1.7"},
    {Kind::Entry, "mnuFileSetTessit", "&Tessit v1.9a"},
    {Kind::Entry, "mnuFileSetNubra", "Nu&bra v1.12"},
    {Kind::Separator, "mnuNewSepYrkBefore", ""},
    {Kind::Heading, "mnuNewYrkCustomHeading",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "> Yrk Custom Firmware")},
    {Kind::Separator, "mnuNewSepYrkAfter", ""},
    {Kind::Entry, "mnuFileSetOrvaneCustom", "Yrk Orvane Custom v1.x"},
    {Kind::Entry, "mnuFileSetGorskCustom", "Yrk Gorsk Custom v1.x"},
    {Kind::Entry, "mnuFileSetTessitCustom", "Yrk Tessit Custom v1.x"},
    {Kind::Entry, "mnuFileSetHeskCustom", "Yrk Hesk Custom v1.x"},
    {Kind::Entry, "mnuFileSetBanthCirroCustom", "Yrk Banth/Cirro Custom v1.x"},
    {Kind::Entry, "mnuFileSetWrellCustom", "Yrk Wrell Custom v1.x"},
    {Kind::End, "", ""},
    {Kind::Entry, "mnuOpen", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Open")},
    {Kind::SubMenu, "mnuOpenRecent", QT_TRANSLATE_NOOP("keyloom::MainMenus", "최근 파일 열기(&R)")},
    {Kind::End, "", ""},
    {Kind::Entry, "mnuSave", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Save")},
    {Kind::Separator, "mnuFileSepUpload", ""},
    {Kind::Entry, "mnuFirmwareUpload", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Firmware Upload")},
    {Kind::Separator, "mnuFileSepDataLoad", ""},
    {Kind::Entry, "mnuLoadKeymap",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Data Load - Keymap and Macro ")},
    {Kind::Entry, "mnuRestoreKeymap",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Restore - Keymap and Macro")},
    {Kind::Separator, "mnuFileSepExchange", ""},
    {Kind::Entry, "mnuExport", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Ex&port...")},
    {Kind::Entry, "mnuImport", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Import...")},
    {Kind::Separator, "mnuFileSepSheets", ""},
    {Kind::Entry, "mnuPrint", QT_TRANSLATE_NOOP("keyloom::MainMenus", "인쇄(&P)...")},
    {Kind::Entry, "mnuExportPicture",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "그림으로 내보내기(&G)...")},
    {Kind::Entry, "mnuCompare", QT_TRANSLATE_NOOP("keyloom::MainMenus", "다른 파일과 비교(&C)...")},
    {Kind::Separator, "mnuFileSepExit", ""},
    {Kind::Entry, "mnuExit", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Exit")},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuEdit", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Edit")},
    {Kind::Entry, "mnuUndo", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Undo")},
    {Kind::Entry, "mnuRedo", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Redo")},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuLayer", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Layer")},
    {Kind::Entry, "mnuLayerNormal", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Normal")},
    {Kind::Entry, "mnuLayerFn", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&FN")},
    {Kind::Entry, "mnuLayerFn2", QT_TRANSLATE_NOOP("keyloom::MainMenus", "FN2 (&Beyond FN)")},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuFirmwareType", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Firmware &Type")},
    {Kind::Check, "mnuAddressOrvane", "&Orvane"},
    {Kind::Check, "mnuAddressGorskV2", "&Gorsk/Velin"},
    {Kind::Check, "mnuAddressTessit", "&Tessit"},
    {Kind::Check, "mnuAddressNubra", "Nu&bra"},
    {Kind::Separator, "mnuAddressSep", ""},
    {Kind::Check, "mnuAddressYrkCustom", "Yrk Custom"},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuLayout", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Layout")},
    {Kind::Check, "mnuLayoutOrvane", "&Orvane"},
    {Kind::Check, "mnuLayoutGorsk", "&Gorsk"},
    {Kind::Check, "mnuLayoutTessit", "&Tessit"},
    {Kind::Check, "mnuLayoutNubra", "Nu&bra"},
    {Kind::Separator, "mnuLayoutSep", ""},
    {Kind::Check, "mnuLayoutTessitCustom", "Tessit Custom"},
    {Kind::Check, "mnuLayoutHeskCustom", "Hesk Custom"},
    {Kind::Check, "mnuLayoutBanthCirroCustom", "Banth/Cirro Custom"},
    {Kind::Check, "mnuLayoutGorskCustom", "Gorsk Custom"},
    {Kind::Check, "mnuLayoutWrellCustom", "Wrell Custom"},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuTools", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Tools")},
    {Kind::Entry, "mnuMacroEditor", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Macro Editor")},
    {Kind::Entry, "mnuStaticMacroEditor",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Static Macro Editor")},
    {Kind::Entry, "mnuRGBColorPreset",
     QT_TRANSLATE_NOOP("keyloom::MainMenus", "&RGB Color Preset")},
    {Kind::Separator, "mnuToolsSep", ""},
    {Kind::Entry, "mnuKeyTester", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Key Tester")},
    {Kind::Entry, "mnuDebounceTester", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Debounce Tester")},
    {Kind::End, "", ""},

    {Kind::Menu, "mnuHelp", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Help")},
    {Kind::Entry, "mnuHelpHowToUse", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&How to use")},
    // Each language in its own words, in every language.
    {Kind::SubMenu, "mnuLanguage", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Language")},
    {Kind::Check, "mnuLanguageKorean", "한국어"},
    {Kind::Check, "mnuLanguageEnglish", "English"},
    {Kind::End, "", ""},
    {Kind::Separator, "mnuHelpSep", ""},
    {Kind::Entry, "mnuHelpAbout", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&About")},
    {Kind::End, "", ""},
};

// Menus that no firmware has reached yet: the status refresh enables them.
const char* const kDisabledAtStart[] = {"mnuLayer", "mnuFirmwareType", "mnuLayout", "mnuTools"};

// What each edition switch hides when it is off.
struct HideGroup {
    bool FeatureFlags::*flag;
    std::initializer_list<const char*> names;
};

QString Caption(const MenuRow& row) {
    // Firmware and layout names are not in the catalogue and come back as they are.
    return QCoreApplication::translate("keyloom::MainMenus", row.caption);
}

}  // namespace

MainMenus::MainMenus(QMenuBar* bar) {
    std::vector<QMenu*> open;
    for (const MenuRow& row : kMenuRows) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = Caption(row);
        switch (row.kind) {
            case Kind::Menu:
            case Kind::SubMenu: {
                QMenu* menu = open.empty() ? bar->addMenu(caption) : open.back()->addMenu(caption);
                menu->setObjectName(name);
                menu->menuAction()->setObjectName(name);
                m_menus.insert(name, menu);
                m_actions.insert(name, menu->menuAction());
                open.push_back(menu);
                break;
            }
            case Kind::End:
                open.pop_back();
                break;
            case Kind::Separator: {
                QAction* sep = open.back()->addSeparator();
                sep->setObjectName(name);
                m_actions.insert(name, sep);
                break;
            }
            case Kind::Entry:
            case Kind::Check:
            case Kind::Heading: {
                QAction* action = open.back()->addAction(caption);
                action->setObjectName(name);
                if (row.kind == Kind::Heading) action->setEnabled(false);
                if (row.kind == Kind::Check) {
                    action->setCheckable(true);
                    // Qt toggles a checkable entry when it is chosen; undo that first, so the
                    // mark shows only what the program sets.
                    QObject::connect(action, &QAction::triggered, action,
                                     [action](bool checked) { action->setChecked(!checked); });
                }
                m_actions.insert(name, action);
                break;
            }
        }
    }
    // Through the menu's entry in the bar, which the status refresh enables again: disabling the
    // popup itself would leave its entries deaf to clicks once the bar shows it enabled.
    for (const char* name : kDisabledAtStart) action(QString::fromUtf8(name))->setEnabled(false);
}

void MainMenus::Retranslate() {
    for (const MenuRow& row : kMenuRows) {
        if (row.kind == Kind::Separator || row.kind == Kind::End) continue;
        if (QAction* entry = action(QString::fromUtf8(row.name))) entry->setText(Caption(row));
    }
}

QAction* MainMenus::action(const QString& objectName) const {
    return m_actions.value(objectName, nullptr);
}

QMenu* MainMenus::menu(const QString& objectName) const {
    return m_menus.value(objectName, nullptr);
}

void MainMenus::ApplyFeatureFlags(FeatureFlags& flags) {
    auto show = [this](const char* name, bool visible) {
        action(QString::fromUtf8(name))->setVisible(visible);
    };
    show("mnuMacroEditor", flags.EnableMacroEditor);
    show("mnuStaticMacroEditor", flags.EnableStaticMacroEditor);

    const HideGroup groups[] = {
        {&FeatureFlags::EnableOriginalFirmwares,
         {"mnuFileSetGorskV2", "mnuNewSepTop", "mnuAddressGorskV2", "mnuLayoutSep",
          "mnuLayoutGorsk"}},
        {&FeatureFlags::EnableYrkCustom,
         {"mnuHelpSep", "mnuNewSepYrkBefore", "mnuNewSepYrkAfter", "mnuFileSepDataLoad",
          "mnuNewYrkCustomHeading", "mnuLoadKeymap", "mnuRestoreKeymap", "mnuLayoutTessitCustom",
          "mnuLayoutHeskCustom", "mnuLayoutBanthCirroCustom", "mnuLayoutGorskCustom",
          "mnuLayoutWrellCustom", "mnuStaticMacroEditor"}},
        {&FeatureFlags::EnableGorskCustom, {"mnuLayoutGorskCustom", "mnuFileSetGorskCustom"}},
        {&FeatureFlags::EnableHeskCustom, {"mnuLayoutHeskCustom", "mnuFileSetHeskCustom"}},
        {&FeatureFlags::EnableBanthCirroCustom,
         {"mnuLayoutBanthCirroCustom", "mnuFileSetBanthCirroCustom"}},
        {&FeatureFlags::EnableWrellCustom, {"mnuLayoutWrellCustom", "mnuFileSetWrellCustom"}},
        {&FeatureFlags::EnableOrvaneCustom, {"mnuFileSetOrvaneCustom"}},
    };
    for (const HideGroup& group : groups) {
        if (flags.*group.flag) continue;
        for (const char* name : group.names) show(name, false);
        if (group.flag == &FeatureFlags::EnableYrkCustom) flags.EnableStaticMacroEditor = false;
    }
    show("mnuRGBColorPreset", flags.RgbBuild);
    show("mnuFileSepUpload", flags.EnableFirmwareUpload);
    show("mnuFirmwareUpload", flags.EnableFirmwareUpload);
}

}  // namespace keyloom
