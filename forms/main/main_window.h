#pragma once

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/keymap/keymap_codec.h"
#include "forms/main/main_view_state.h"
#include "forms/main/main_views.h"
#include "platform/dialog_service.h"

class QCloseEvent;
class QScrollArea;
class QGroupBox;

namespace keyloom {

class MainMenus;
class UndoHistory;

// Builds the views, palettes and layer strip into the frames the main window hands over.
using ViewsFactory =
    std::function<std::unique_ptr<MainViews>(const MainWindowParts&, MainState&, DialogService&)>;

// Sizes (twips) that the status refresh gives the frames and the window.
struct FrameSizes {
    int sourceHeight = 0;
    int chooseKeysTop = 0;
    int chooseKeysHeight = 0;
    int windowHeight = 0;
};

// The main editor window "frmMain": menus, the " Source " and " Choose Keys " frames, the
// status line, the "File : " box and the status refresh that brings menus, views and sizes into
// line with the editor state.
//
// The status refresh runs when the window is shown and right after every command that can change
// the state (most commands call it as they end; every menu entry also queues one that runs as soon
// as its command has returned, ahead of repaints), so nothing waits for a tick and nothing wakes
// the program while it is idle.
// The 100 ms tick tmrStatus remains only as a safety net while a modal window (a tool window, a
// question) is open over this one, since such a window may change the state behind it. When that
// window closes (or a tool window's pause ends) the refresh runs at once, and one more tick
// follows for what the tool's command does after closing its window; one tick also follows the
// showing of this window. Then the timer stops.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int kWindowWidth = 11385;  // twips
    static constexpr int kStatusIntervalMs = 100;
    static constexpr int kAssumedFrameHeight = 32;  // title bar and border, before they are known
    static constexpr int kSmallestHeight = 200;

    // Start-up: builds the window, applies the edition switches of state.flags to the menus,
    // sets the initial editor state and prepares the views (factory; a stand-in that draws
    // nothing when none is given). The first status refresh runs when the window is shown.
    MainWindow(MainState& state, DialogService& dialogs, ViewsFactory viewsFactory = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    MainState& state() { return m_state; }
    DialogService& dialogs() { return m_dialogs; }
    MainViews& views() { return *m_views; }
    const MainWindowParts& parts() const { return m_parts; }
    QAction* action(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;
    // Names the code asked action() for that the menus lack (empty in a sound build).
    QStringList missingMenuEntries() const;
    FrameSizes frameSizes() const { return m_sizes; }
    QString statusText() const;
    // The window's height (pixels, menu bar included) where the screen has room for it; on a
    // lower screen the window is as high as the screen allows and its client area scrolls.
    int NaturalHeight() const;
    // Sizes the window for a screen whose free height (less panels) is availableHeight; the
    // status refresh and the showing of the window do so for the screen the window is on.
    void FitToRoom(int availableHeight);
    QTimer* statusTimer() const { return m_tmrStatus; }
    // A tool window switches the status refresh off while it is open (its safety tick too);
    // pauses nest, and the refresh runs at once when the last one ends.
    void PauseStatusRefresh();
    void ResumeStatusRefresh();

    // The question every destructive command asks first: when a dirty flag is set, Yes goes
    // on, anything else cancels and changes nothing. Going on clears KeymapDirty only.
    bool ConfirmDiscardChanges(const QString& title);

    // File > New for a firmware or custom layout; false when the user declined the question.
    bool RunNewCommand(const FirmwareChoice& choice);
    // File > New of the custom layout with this firmware ID (its catalogue row); other text does
    // nothing. False when nothing ran.
    bool NewForFirmwareId(const std::string& id);
    // Firmware Type menu, original entries.
    void ChooseFirmwareType(FirmwareType firmwareType);
    // Layout menu: the entries whose catalogue rows have a layout command.
    void ChooseLayout(LayoutId layoutId);
    // The window side of a key-map read: on success the layer lists and the palette follow the
    // recognised firmware; on failure the read's message is shown.
    void FinishKeymapRead(KeymapReadStatus status);
    // File > "&Exit", the close box and Alt+F4: asks, closes the secondary windows, then this
    // window.
    void Exit();

    void SetFileLocation(const QString& text);
    void SetCaption(const QString& caption);
    QString FileLocation() const;

    // The undo history of the document (Edit menu). Every change of the document made in the
    // window or a tool window goes through RecordDocumentChange: it runs change and makes what
    // it did one step named text ("배정: Layer 1, Esc → F1").
    UndoHistory& history() { return *m_history; }
    void RecordDocumentChange(const QString& text, const std::function<void()>& change);

  public slots:
    // Brings menus, check marks, layer list, palette, view, sizes and the status line into line
    // with the editor state; also the tmrStatus tick.
    void RefreshStatus();

  signals:
    // The window was closed (by Exit or its close box): the program ends.
    void closed();
    // The status refresh has run: windows that show something of the document follow it.
    void statusRefreshed();
    // An operation of the document changed it; change holds the DocumentChange parts.
    void documentChanged(unsigned change);

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildFrames(QWidget* central);
    void ConnectCommands();
    // File > New entries say whether their program code is a bundled stand-in or a maker's
    // firmware from the templates folder.
    void MarkNewEntries();
    void Retranslate();
    // Arms tmrStatus while a modal window blocks this one, or for the one tick after it closed,
    // and no pause holds it; stops it else.
    void UpdateSafetyTick();
    // Right after the first paint: paints off the screen the views and palettes that File > New
    // of the entries the menu offers will show.
    void PrepareAhead();
    void OnStatusTick();
    // Queues a refresh that runs once the current command has returned, before repaints.
    void PostStatusRefresh();
    static QEvent::Type RefreshEventType();
    void RebuildForFirmwareType();
    void RebuildForLayout();
    void ApplyRgbMenuRule();
    void ResizeFrames();
    // Sizes the window for the frames and the screen it is on.
    void FitToScreen();
    void SetEnabled(const char* name, bool enabled);
    void SetVisible(const char* name, bool visible);
    void SetChecked(const char* name, bool checked);

    MainState& m_state;
    DialogService& m_dialogs;
    std::unique_ptr<MainMenus> m_menus;
    MainWindowParts m_parts;
    std::unique_ptr<MainViews> m_views;
    QGroupBox* m_fraSource = nullptr;
    QGroupBox* m_fraChooseKeys = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblStandIn = nullptr;
    QLineEdit* m_txtFileLocation = nullptr;
    QLabel* m_lblFileLocation = nullptr;
    QLabel* m_lblEmptyHint = nullptr;
    QScrollArea* m_scroll = nullptr;
    bool m_screenWatched = false;
    QTimer* m_tmrStatus = nullptr;
    FrameSizes m_sizes;
    int m_statusPauses = 0;
    bool m_blocked = false;  // a modal window is open over this one
    // One more tick: after the window was shown, a modal window closed or a pause ended.
    bool m_settling = false;
    bool m_refreshPosted = false;
    int m_documentListener = 0;
    // The document told of another firmware type or layout that the next status refresh brings
    // the menus, layer list, palette and view in line with (at first: nothing is drawn yet).
    bool m_firmwareToDraw = true;
    bool m_layoutToDraw = true;
    bool m_preparedAhead = false;
    UndoHistory* m_history = nullptr;
};

}  // namespace keyloom
