#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "forms/main/main_view_state.h"
#include "forms/main/main_views.h"
#include "platform/dialog_service.h"

namespace keyloom {

class LayoutViewWidget;
struct LayoutView;
class PaletteWidget;
class LayerStrip;

// The layout views, the palettes and the layer strip of the main window.
//
// Object names: views are the picture boxes (picOrvane, picBanthCirro, ...); their keys are
// <label array>_<position> (lblMatrix_Orvane_5, lblMatrix_BanthCirroCustom_34); palettes are
// picBHKeys and picYrkKeys with entries lblKeyCode_BH_<KeyCode>, lblKeyCode_YrkCustom_<KeyCode>
// and headings lblKeyCode_BH_Label_<n>, lblKeyCode_YrkCustom_Label_<n>. Every key and entry also
// carries its index as the property "index".
class MainViewsImpl : public MainViews {
  public:
    MainViewsImpl(const MainWindowParts& parts, MainState& state, DialogService& dialogs);
    ~MainViewsImpl() override;

    void InitViews() override;
    void HideAllViews() override;
    void ShowView(LayoutId layoutId) override;
    void LoadPositionOrder(LayoutId layoutId) override;
    int VisibleViewBottom() const override;
    int VisiblePaletteBottom() const override;
    void FillLayerList(FirmwareType firmwareType) override;
    void PreparePalette() override;
    void RefreshSourceView() override;
    void HighlightPosition(int position) override;
    void PrepareAhead(const std::vector<LayoutId>& layoutIds) override;
    // PrepareAhead's slices are still running.
    bool Preparing() const;

    void MarkLayerDifferences();
    void SetComparedKeymap(const Keymap* other) override;
    int FindSelectedPosition() const;
    int NextPosition(int position) const;
    void CopyLayer();
    // The table that names the keys of the view and palette: the current firmware's.
    const KeyNameTable& KeyNames() const;
    // A palette click: the entry's KeyCode goes to the selected position.
    void AssignKey(bool yrkCustomPalette, int code);
    // A click on a key (or the keyboard's move to it): the key becomes the selection where a
    // click selects.
    void SelectKey(LayoutViewWidget& view, int position);
    // An arrow key in the view: the selection moves to the neighbouring key.
    void MoveSelection(LayoutViewWidget& view, int arrowKey);
    // A right-button release on a key: the key of the current layer becomes 0.
    void ClearKey(LayoutViewWidget& view, int position);

    // The view of a layout (nullptr when it has none) and the palettes. Each is built the first
    // time it is asked for, prepared as start-up and the redraws so far have left every view.
    LayoutViewWidget* ViewOfLayout(LayoutId layoutId) const;
    PaletteWidget* Palette(bool yrkCustom) const;

    // Views stand with their centre on this line of the " Source " frame, kViewTop down.
    static constexpr int kViewCentre = 5528;
    static constexpr int kPaletteLeft = 120;

  private:
    // A view of the layout as start-up prepares it, on no parent yet.
    std::unique_ptr<LayoutViewWidget> MakeView(const LayoutView& layout) const;
    LayoutViewWidget* BuildView(size_t slot) const;
    // A palette captioned as start-up leaves it, on no parent yet.
    std::unique_ptr<PaletteWidget> MakePalette(bool yrkCustom) const;
    // The key table a palette is captioned from as start-up leaves it; none before InitViews or
    // while the palette's family is switched off.
    std::optional<KeyNameTable> StartCaptions(bool yrkCustom) const;
    // What PrepareAhead paints for a palette: its look, drawn by one label.
    std::unique_ptr<QWidget> RehearsePalette(bool yrkCustom) const;
    // One slice of PrepareAhead's work; queues the next while work remains.
    void PrepareSome();
    std::vector<LayoutViewWidget*> BuiltViews() const;
    bool DrawsCaptions(const LayoutViewWidget* view) const;
    void DrawCaptions(LayoutViewWidget* view);
    void OrderTabs();
    // The position RefreshSourceView highlights again.
    int SelectionToShow() const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

std::unique_ptr<MainViews> CreateMainViews(const MainWindowParts& parts, MainState& state,
                                           DialogService& dialogs);

}  // namespace keyloom
