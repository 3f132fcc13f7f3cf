#pragma once

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "core/feature_flags.h"

namespace keyloom {

// The menu bar of the main window, built from one table. Every menu, entry and separator has
// an objectName ("mnuOpen", "mnuFileSetTessitCustom", "mnuAddressOrvane", ...); other windows
// and tests find them by it.
class MainMenus {
  public:
    // Builds every menu into bar. Checkable entries keep their check mark as the program sets
    // it: choosing one runs its command but does not toggle the mark.
    explicit MainMenus(QMenuBar* bar);

    // Captions again in the language now in force.
    void Retranslate();

    QAction* action(const QString& objectName) const;  // entries and separators
    QMenu* menu(const QString& objectName) const;      // "mnuFile", "mnuNew", "mnuTools", ...
    QList<QAction*> actions() const { return m_actions.values(); }

    // Start-up: entry visibility from the edition switches, in the start-up order. Forces
    // flags.EnableStaticMacroEditor to false when the Yrk Custom family is off.
    void ApplyFeatureFlags(FeatureFlags& flags);

  private:
    QMap<QString, QAction*> m_actions;
    QMap<QString, QMenu*> m_menus;
};

}  // namespace keyloom
