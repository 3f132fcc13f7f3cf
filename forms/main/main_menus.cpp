#include "forms/main/main_menus.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

enum class Kind { Menu, SubMenu, Entry, Check, Heading, Separator, End };

struct MenuRow {
    Kind kind;
    const char* name;
    const char* caption;
};

// The menu bar, top to bottom. Menu and SubMenu open a level that End closes. Headings are
// inert captions; Check entries carry a check mark. The entries of File > New, Firmware Type
// and Layout are the catalogue's rows.
std::vector<MenuRow> MenuRows() {
    std::vector<MenuRow> rows;
    const auto add = [&rows](Kind kind, const char* name, const char* caption) {
        rows.push_back({kind, name, caption});
    };
    const auto& layouts = FirmwareChoices();
    std::vector<const FirmwareChoice*> originals, customs;
    for (const FirmwareChoice& row : layouts)
        (IsOriginalFirmware(row.firmwareType) ? originals : customs).push_back(&row);

    add(Kind::Menu, "mnuFile", "&File");
    add(Kind::SubMenu, "mnuNew", "&New");
    add(Kind::Separator, "mnuNewSepTop", "");
    add(Kind::Heading, "mnuNewOriginalHeading", "> Original Firmware");
    for (const FirmwareChoice* row : originals)
        add(Kind::Entry, row->newMenuControl.c_str(), row->newMenuCaption.c_str());
    add(Kind::Separator, "mnuNewSepYrkBefore", "");
    add(Kind::Heading, "mnuNewYrkCustomHeading", "> Yrk Custom Firmware");
    add(Kind::Separator, "mnuNewSepYrkAfter", "");
    for (const FirmwareChoice* row : customs)
        add(Kind::Entry, row->newMenuControl.c_str(), row->newMenuCaption.c_str());
    add(Kind::End, "", "");
    add(Kind::Entry, "mnuOpen", "&Open");
    add(Kind::Entry, "mnuSave", "&Save");
    add(Kind::Separator, "mnuFileSepUpload", "");
    add(Kind::Entry, "mnuFirmwareUpload", "&Firmware Upload");
    add(Kind::Separator, "mnuFileSepDataLoad", "");
    add(Kind::Entry, "mnuLoadKeymap", "&Data Load - Keymap and Macro ");
    add(Kind::Entry, "mnuRestoreKeymap", "&Restore - Keymap and Macro");
    add(Kind::Separator, "mnuFileSepExchange", "");
    add(Kind::Entry, "mnuExport", "Ex&port...");
    add(Kind::Entry, "mnuImport", "&Import...");
    add(Kind::Separator, "mnuFileSepExit", "");
    add(Kind::Entry, "mnuExit", "&Exit");
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuEdit", "&Edit");
    add(Kind::Entry, "mnuUndo", "&Undo");
    add(Kind::Entry, "mnuRedo", "&Redo");
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuLayer", "Layer");
    add(Kind::Entry, "mnuLayerNormal", "&Normal");
    add(Kind::Entry, "mnuLayerFn", "&FN");
    add(Kind::Entry, "mnuLayerFn2", "FN2 (&Beyond FN)");
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuFirmwareType", "Firmware &Type");
    for (const FirmwareFacts& f : FirmwareFactsTable()) {
        if (!f.original) add(Kind::Separator, "mnuAddressSep", "");
        add(Kind::Check, f.typeMenuEntry, f.typeMenuCaption);
    }
    add(Kind::End, "", "");

    // The custom layouts in the order of their numbers.
    std::sort(customs.begin(), customs.end(), [](const FirmwareChoice* a, const FirmwareChoice* b) {
        return a->layoutId < b->layoutId;
    });
    add(Kind::Menu, "mnuLayout", "&Layout");
    for (const FirmwareChoice* row : originals)
        if (!row->layoutMenuControl.empty())
            add(Kind::Check, row->layoutMenuControl.c_str(), row->layoutMenuCaption.c_str());
    add(Kind::Separator, "mnuLayoutSep", "");
    for (const FirmwareChoice* row : customs)
        if (!row->layoutMenuControl.empty())
            add(Kind::Check, row->layoutMenuControl.c_str(), row->layoutMenuCaption.c_str());
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuTools", "&Tools");
    add(Kind::Entry, "mnuMacroEditor", "&Macro Editor");
    add(Kind::Entry, "mnuStaticMacroEditor", "&Static Macro Editor");
    add(Kind::Entry, "mnuRGBColorPreset", "&RGB Color Preset");
    add(Kind::Separator, "mnuToolsSep", "");
    add(Kind::Entry, "mnuKeyTester", "&Key Tester");
    add(Kind::Entry, "mnuDebounceTester", "&Debounce Tester");
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuHelp", "&Help");
    add(Kind::Entry, "mnuHelpHowToUse", "&How to use");
    add(Kind::Separator, "mnuHelpSep", "");
    add(Kind::Entry, "mnuHelpAbout", "&About");
    add(Kind::End, "", "");
    return rows;
}

// Menus that no firmware has reached yet: the status refresh enables them.
const char* const kDisabledAtStart[] = {"mnuLayer", "mnuFirmwareType", "mnuLayout", "mnuTools"};

// What an edition switch hides when it is off, besides the entries of the catalogue's rows.
struct HideGroup {
    bool FeatureFlags::*flag;
    std::initializer_list<const char*> names;
};

}  // namespace

MainMenus::MainMenus(QMenuBar* bar) : m_bar(bar) {
    std::vector<QMenu*> open;
    for (const MenuRow& row : MenuRows()) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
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

QAction* MainMenus::action(const QString& objectName) const {
    if (QAction* entry = m_actions.value(objectName, nullptr)) return entry;
    // A name the code uses that the menus lack: a detached entry stands in, so that nothing
    // dereferences null, and missing() names it (a test fails on it).
    qWarning("Keyloom: the menus have no entry %s", qPrintable(objectName));
    if (!m_missing.contains(objectName)) m_missing.append(objectName);
    QAction*& standIn = m_standIns[objectName];
    if (!standIn) {
        standIn = new QAction(objectName, m_bar);
        standIn->setObjectName(QStringLiteral("missing_") + objectName);
    }
    return standIn;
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
        {&FeatureFlags::EnableOriginalFirmwares, {"mnuNewSepTop", "mnuLayoutSep"}},
        {&FeatureFlags::EnableYrkCustom,
         {"mnuHelpSep", "mnuNewSepYrkBefore", "mnuNewSepYrkAfter", "mnuFileSepDataLoad",
          "mnuNewYrkCustomHeading", "mnuLoadKeymap", "mnuRestoreKeymap", "mnuStaticMacroEditor"}},
    };
    for (const HideGroup& group : groups) {
        if (flags.*group.flag) continue;
        for (const char* name : group.names) show(name, false);
        if (group.flag == &FeatureFlags::EnableYrkCustom) flags.EnableStaticMacroEditor = false;
    }
    // A layout's own switch hides its File > New and Layout entries, and an original firmware's
    // Firmware Type entry; a family's switch may hide its layouts' Layout entries.
    for (const FirmwareChoice& row : FirmwareChoices()) {
        const FirmwareFacts* firmware = FactsOfFirmware(row.firmwareType);
        if (firmware && firmware->familyHidesLayoutEntries && !(flags.*firmware->family) &&
            !row.layoutMenuControl.empty())
            show(row.layoutMenuControl.c_str(), false);
        if (LayoutEnabled(row, flags)) continue;
        show(row.newMenuControl.c_str(), false);
        if (!row.layoutMenuControl.empty()) show(row.layoutMenuControl.c_str(), false);
        if (firmware && firmware->original) show(firmware->typeMenuEntry, false);
    }
    show("mnuRGBColorPreset", flags.RgbBuild);
    show("mnuFileSepUpload", flags.EnableFirmwareUpload);
    show("mnuFirmwareUpload", flags.EnableFirmwareUpload);
}

}  // namespace keyloom
