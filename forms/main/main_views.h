#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/editor_state.h"

namespace keyloom {

// The working areas of the main window that the status refresh and the file commands drive:
// the layout views in the " Source " frame, the palettes in the " Choose Keys " frame and the
// layer strip. The main window builds the frames and the strip's controls and hands them over.
struct MainWindowParts {
    QWidget* sourceFrame = nullptr;      // " Source " frame; views go inside it
    QWidget* chooseKeysFrame = nullptr;  // " Choose Keys " frame; palettes go inside it
    QCheckBox* chkApplyAllLayer = nullptr;
    QComboBox* cboLayer = nullptr;
    QComboBox* cboToLayer = nullptr;
    QPushButton* cmdLayerCopy = nullptr;
    QPushButton* cmdLayerSwap = nullptr;  // "Swap" and "Clear" beside "Copy Layer"
    QPushButton* cmdLayerClear = nullptr;
    QAction* mnuLayerNormal = nullptr;  // Layer > "&Normal", "&FN", "FN2 (&Beyond FN)"
    QAction* mnuLayerFn = nullptr;
    QAction* mnuLayerFn2 = nullptr;
    // Makes a change of the document one undoable step named text; unset (tests of the views
    // alone) the change just runs.
    std::function<void(const QString& text, const std::function<void()>& change)> recordChange;

    void RecordChange(const QString& text, const std::function<void()>& change) const {
        if (recordChange)
            recordChange(text, change);
        else
            change();
    }
};

class MainViews {
  public:
    // Views stand 1200 twips down the " Source " frame, palettes 240 down " Choose Keys ".
    static constexpr int kViewTop = 1200;
    static constexpr int kPaletteTop = 240;

    virtual ~MainViews() = default;

    // Prepares labels and palette captions once at start-up.
    virtual void InitViews() = 0;
    virtual void HideAllViews() = 0;
    // Shows the view of a layout (none for a layout without a view).
    virtual void ShowView(LayoutId layoutId) = 0;
    virtual void LoadPositionOrder(LayoutId layoutId) = 0;
    // Bottom edge (top + height, twips, in the " Source " frame) of the visible view; -1 if none.
    virtual int VisibleViewBottom() const = 0;
    // Bottom edge (twips, in the " Choose Keys " frame) of the visible palette; -1 if none.
    virtual int VisiblePaletteBottom() const = 0;

    // Fills the layer lists for a firmware type: two original layers for the originals, eight Yrk
    // Custom layers for 7; 0 empties the layer list.
    virtual void FillLayerList(FirmwareType firmwareType) = 0;
    virtual void PreparePalette() = 0;
    virtual void RefreshSourceView() = 0;
    virtual void HighlightPosition(int position) = 0;
    // Paints ahead, once and off the screen, what File > New of these layouts will show (their
    // views and the palettes), so that the first New finds its glyphs rasterised and its fonts
    // found. Changes nothing the user sees, and works in slices of a few milliseconds through
    // the event loop, so that a command given meanwhile is not kept waiting.
    virtual void PrepareAhead(const std::vector<LayoutId>& layoutIds) { (void)layoutIds; }
    // File > Compare With: while other is set, the keys of the current layer whose code differs
    // from other's are marked in the view (and follow every redraw); nullptr ends the marking.
    virtual void SetComparedKeymap(const Keymap* other) { (void)other; }
};

}  // namespace keyloom
