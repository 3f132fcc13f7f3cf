/*
 * Answers the main views' layout questions without drawing anything. It gives the bottom of the
 * shown layout view and the bottom of the palette, each -1 when nothing is shown.
 */
#include "forms/main/null_main_views.h"

#include "core/catalogue/catalogue.h"
#include "core/layouts/layout_table.h"
#include "core/palettes/palette_table.h"

namespace keyloom {

int NullMainViews::ViewHeight(int layoutId) {
    const LayoutView* view = LayoutViewOf(layoutId);
    return view ? view->height : 0;
}

int NullMainViews::VisibleViewBottom() const {
    // An m_visibleLayout of 0 means no view. A layout with no table entry gives height 0, so its
    // bottom is kViewTop.
    return m_visibleLayout ? kViewTop + ViewHeight(m_visibleLayout) : -1;
}

int NullMainViews::VisiblePaletteBottom() const {
    return m_paletteHeight ? kPaletteTop + m_paletteHeight : -1;
}

void NullMainViews::PreparePalette() {
    // The four original types share one palette and Yrk Custom has its own. Any other type leaves
    // the height 0, which VisiblePaletteBottom reads as no palette.
    switch (m_state.firmwareType) {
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
