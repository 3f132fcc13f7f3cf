#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

#include "forms/main/main_view_state.h"
#include "forms/main/main_views.h"
#include "platform/dialog_service.h"

namespace keyloom {

// The layer strip of the " Source " frame: the layer list cboLayer (which Keymap layer is
// shown and edited), the target list cboToLayer and "Copy Layer", plus the Layer menu.
class LayerStrip : public QObject {
    Q_OBJECT

  public:
    struct Redraw {
        std::function<void()> refreshSourceView;
        std::function<void(int)> highlightPosition;
    };

    LayerStrip(const MainWindowParts& parts, MainState& state, DialogService& dialogs,
               Redraw redraw, QObject* parent = nullptr);

    // Fills both lists with the layers of a firmware type and selects the first, which runs
    // the list's own selection handling. Type 0 empties cboLayer only.
    void FillLayerList(FirmwareType firmwareType);
    // Makes the entry shown in cboLayer the CurrentLayer and redraws the view on a change.
    void SyncCurrentLayer();
    // The click of "Copy Layer".
    void CopyLayer();
    // "Swap": exchanges the source and target layers. "Clear": after a question, every position
    // of the source layer becomes 0x00. Both under Copy Layer's rules (layer_commands.cpp).
    void SwapLayers();
    void ClearLayer();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // An entry of the Layer menu and the names of the layer it chooses.
    struct LayerMenuEntry {
        QAction* action;
        QStringList layerNames;
    };
    static std::vector<LayerMenuEntry> LayerMenuEntries(const MainWindowParts& parts);
    // The list index of the first of names, -1 when the list has none of them.
    static int LayerMenuIndex(const QComboBox* list, const QStringList& names);
    // Each Layer menu entry is offered while the list holds its layer.
    void UpdateLayerMenu();
    void OnLayerSelected();
    static int IndexOfText(const QComboBox* list);
    void ConnectSwapAndClear();
    // Swap and Clear are offered while Copy Layer is and a layer list is filled.
    void UpdateSwapAndClear();

    MainWindowParts m_parts;
    MainState& m_state;
    DialogService& m_dialogs;
    Redraw m_redraw;
    bool m_forwardingRelease = false;
};

}  // namespace keyloom
