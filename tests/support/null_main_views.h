#pragma once

#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "core/layouts/layout_table.h"
#include "core/palettes/palette_table.h"
#include "forms/main/main_views.h"

namespace keyloom {

// Test stand-in for the layout views and palettes: draws nothing, but keeps which view and palette
// would be visible and reports their bottom edges from the views' and palettes' sizes, so
// that the frame and window sizes come out as with the real views.
class NullMainViews : public MainViews {
  public:
    explicit NullMainViews(const EditorState& state) : m_state(state) {}

    // Height (twips) of the view of a layout, from the layout tables; 0 for a layout without a
    // view.
    static int ViewHeight(LayoutId layoutId);

    void InitViews() override { HideAllViews(); }
    void HideAllViews() override { m_visibleLayout = layout::kNone; }
    void ShowView(LayoutId layoutId) override {
        if (ViewHeight(layoutId) > 0) m_visibleLayout = layoutId;
    }
    void LoadPositionOrder(LayoutId) override {}
    int VisibleViewBottom() const override;
    int VisiblePaletteBottom() const override;

    void FillLayerList(FirmwareType) override {}
    // Shows the palette of the current firmware type, none for type 0.
    void PreparePalette() override;
    void RefreshSourceView() override {}
    void HighlightPosition(int) override {}

  private:
    const EditorState& m_state;
    LayoutId m_visibleLayout = layout::kNone;
    int m_paletteHeight = 0;  // 0: no palette visible
};

inline int NullMainViews::ViewHeight(LayoutId layoutId) {
    const LayoutView* view = LayoutViewOf(layoutId);
    return view ? view->height : 0;
}

inline int NullMainViews::VisibleViewBottom() const {
    return m_visibleLayout ? kViewTop + ViewHeight(m_visibleLayout) : -1;
}

inline int NullMainViews::VisiblePaletteBottom() const {
    return m_paletteHeight ? kPaletteTop + m_paletteHeight : -1;
}

inline void NullMainViews::PreparePalette() {
    switch (m_state.firmwareType()) {
        case firmware::kGorsk:
        case firmware::kTessit:
        case firmware::kNubra:
        case firmware::kOrvane:
            m_paletteHeight = OriginalPalette().height;
            break;
        case firmware::kYrkCustom:
            m_paletteHeight = YrkCustomPalette().height;
            break;
        default:
            m_paletteHeight = 0;
            break;
    }
}

}  // namespace keyloom
