#include "forms/main/main_menus.h"

#include <QCoreApplication>
#include <QKeySequence>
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

    add(Kind::Menu, "mnuFile", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&File"));
    add(Kind::SubMenu, "mnuNew", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&New"));
    add(Kind::Separator, "mnuNewSepTop", "");
    add(Kind::Heading, "mnuNewOriginalHeading", QT_TRANSLATE_NOOP("keyloom::MainMenus", "> Original Firmware"));
    for (const FirmwareChoice* row : originals)
        add(Kind::Entry, row->newMenuControl.c_str(), row->newMenuCaption.c_str());
    add(Kind::Separator, "mnuNewSepYrkBefore", "");
    add(Kind::Heading, "mnuNewYrkCustomHeading", QT_TRANSLATE_NOOP("keyloom::MainMenus", "> Yrk Custom Firmware"));
    add(Kind::Separator, "mnuNewSepYrkAfter", "");
    for (const FirmwareChoice* row : customs)
        add(Kind::Entry, row->newMenuControl.c_str(), row->newMenuCaption.c_str());
    add(Kind::End, "", "");
    add(Kind::Entry, "mnuOpen", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Open"));
    add(Kind::SubMenu, "mnuOpenRecent", QT_TRANSLATE_NOOP("keyloom::MainMenus", "최근 파일 열기(&R)"));
    add(Kind::End, "", "");
    add(Kind::Entry, "mnuSave", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Save"));
    add(Kind::Separator, "mnuFileSepUpload", "");
    add(Kind::Entry, "mnuFirmwareUpload", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Firmware Upload"));
    add(Kind::Separator, "mnuFileSepDataLoad", "");
    add(Kind::Entry, "mnuLoadKeymap", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Data Load - Keymap and Macro "));
    add(Kind::Entry, "mnuRestoreKeymap", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Restore - Keymap and Macro"));
    add(Kind::Separator, "mnuFileSepExchange", "");
    add(Kind::Entry, "mnuExport", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Ex&port..."));
    add(Kind::Entry, "mnuImport", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Import..."));
    add(Kind::Separator, "mnuFileSepSheets", "");
    add(Kind::Entry, "mnuPrint", QT_TRANSLATE_NOOP("keyloom::MainMenus", "인쇄(&P)..."));
    add(Kind::Entry, "mnuExportPicture", QT_TRANSLATE_NOOP("keyloom::MainMenus", "그림으로 내보내기(&G)..."));
    add(Kind::Entry, "mnuCompare", QT_TRANSLATE_NOOP("keyloom::MainMenus", "다른 파일과 비교(&C)..."));
    add(Kind::Separator, "mnuFileSepExit", "");
    add(Kind::Entry, "mnuExit", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Exit"));
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuEdit", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Edit"));
    add(Kind::Entry, "mnuUndo", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Undo"));
    add(Kind::Entry, "mnuRedo", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Redo"));
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuLayer", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Layer"));
    add(Kind::Entry, "mnuLayerNormal", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Normal"));
    add(Kind::Entry, "mnuLayerFn", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&FN"));
    add(Kind::Entry, "mnuLayerFn2", QT_TRANSLATE_NOOP("keyloom::MainMenus", "FN2 (&Beyond FN)"));
    add(Kind::End, "", "");

    // Alt+T is Tools': Firmware Type takes Alt+Y.
    add(Kind::Menu, "mnuFirmwareType", QT_TRANSLATE_NOOP("keyloom::MainMenus", "Firmware T&ype"));
    for (const FirmwareFacts& f : FirmwareFactsTable()) {
        if (!f.original) add(Kind::Separator, "mnuAddressSep", "");
        add(Kind::Check, f.typeMenuEntry, f.typeMenuCaption);
    }
    add(Kind::End, "", "");

    // The custom layouts in the order of their numbers.
    std::sort(customs.begin(), customs.end(), [](const FirmwareChoice* a, const FirmwareChoice* b) {
        return a->layoutId < b->layoutId;
    });
    add(Kind::Menu, "mnuLayout", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Layout"));
    for (const FirmwareChoice* row : originals)
        if (!row->layoutMenuControl.empty())
            add(Kind::Check, row->layoutMenuControl.c_str(), row->layoutMenuCaption.c_str());
    add(Kind::Separator, "mnuLayoutSep", "");
    for (const FirmwareChoice* row : customs)
        if (!row->layoutMenuControl.empty())
            add(Kind::Check, row->layoutMenuControl.c_str(), row->layoutMenuCaption.c_str());
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuTools", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Tools"));
    add(Kind::Entry, "mnuMacroEditor", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Macro Editor"));
    add(Kind::Entry, "mnuStaticMacroEditor", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Static Macro Editor"));
    add(Kind::Entry, "mnuRGBColorPreset", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&RGB Color Preset"));
    add(Kind::Separator, "mnuToolsSep", "");
    add(Kind::Entry, "mnuKeyTester", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Key Tester"));
    add(Kind::Entry, "mnuDebounceTester", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Debounce Tester"));
    add(Kind::End, "", "");

    add(Kind::Menu, "mnuHelp", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Help"));
    add(Kind::Entry, "mnuHelpHowToUse", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&How to use"));
    // Each language in its own words, in every language.
    add(Kind::SubMenu, "mnuLanguage", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&Language"));
    add(Kind::Check, "mnuLanguageKorean", "한국어");
    add(Kind::Check, "mnuLanguageEnglish", "English");
    add(Kind::End, "", "");
    add(Kind::Separator, "mnuHelpSep", "");
    add(Kind::Entry, "mnuHelpAbout", QT_TRANSLATE_NOOP("keyloom::MainMenus", "&About"));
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

QString Caption(const MenuRow& row) {
    // Firmware and layout names are not in the catalogue and come back as they are.
    return QCoreApplication::translate("keyloom::MainMenus", row.caption);
}

}  // namespace

MainMenus::MainMenus(QMenuBar* bar) : m_bar(bar) {
    std::vector<QMenu*> open;
    for (const MenuRow& row : MenuRows()) {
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
    // The usual shortcuts. Ctrl+N opens File > New, which the main window does (a submenu has
    // no shortcut of its own).
    action(QStringLiteral("mnuOpen"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action(QStringLiteral("mnuSave"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action(QStringLiteral("mnuExit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Through the menu's entry in the bar, which the status refresh enables again: disabling the
    // popup itself would leave its entries deaf to clicks once the bar shows it enabled.
    for (const char* name : kDisabledAtStart) action(QString::fromUtf8(name))->setEnabled(false);
}

void MainMenus::Retranslate() {
    for (const MenuRow& row : MenuRows()) {
        if (row.kind == Kind::Separator || row.kind == Kind::End) continue;
        action(QString::fromUtf8(row.name))->setText(Caption(row));
    }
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
