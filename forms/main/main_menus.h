#pragma once

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

#include "core/feature_flags.h"

namespace keyloom {

// The menu bar of the main window, built from one table and the catalogue's rows. Every menu, entry and separator has
// an objectName ("mnuOpen", "mnuFileSetTessitCustom", "mnuAddressOrvane", ...); other windows
// and tests find them by it.
class MainMenus {
  public:
    // Builds every menu into bar. Checkable entries keep their check mark as the program sets
    // it: choosing one runs its command but does not toggle the mark.
    explicit MainMenus(QMenuBar* bar);

    // Captions again in the language now in force.
    void Retranslate();

    // Entries and separators. A name the menus lack gets a detached stand-in entry (never null)
    // and is listed by missing().
    QAction* action(const QString& objectName) const;
    QStringList missing() const { return m_missing; }
    QMenu* menu(const QString& objectName) const;      // "mnuFile", "mnuNew", "mnuTools", ...
    QList<QAction*> actions() const { return m_actions.values(); }

    // Start-up: entry visibility from the edition switches, in the start-up order. Forces
    // flags.EnableStaticMacroEditor to false when the Yrk Custom family is off.
    void ApplyFeatureFlags(FeatureFlags& flags);

  private:
    QMenuBar* m_bar;
    QMap<QString, QAction*> m_actions;
    mutable QMap<QString, QAction*> m_standIns;
    mutable QStringList m_missing;
    QMap<QString, QMenu*> m_menus;
};

}  // namespace keyloom
