#include "forms/main/null_main_views.h"

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

struct ViewSize {
    int layoutId;
    int height;
};

// Heights of the layout views; Banth/Cirro Custom and Gorsk Custom share one view.
constexpr ViewSize kViewHeights[] = {
    {layout::kGorsk, 1815},
    {layout::kTessit, 2295},
    {layout::kNubra, 2175},
    {layout::kOrvane, 2295},
    {layout::kTessitCustom, 2295},
    {layout::kHeskCustom, 2295},
    {layout::kBanthCirroCustom, 1815},
    {layout::kGorskCustom, 1815},
    {layout::kWrellCustom, 2175},
    {layout::kOrvaneCustom, 2295},
};

}  // namespace

int NullMainViews::ViewHeight(int layoutId) {
    for (const ViewSize& v : kViewHeights)
        if (v.layoutId == layoutId) return v.height;
    return 0;
}

int NullMainViews::VisibleViewBottom() const {
    return m_visibleLayout ? kViewTop + ViewHeight(m_visibleLayout) : -1;
}

int NullMainViews::VisiblePaletteBottom() const {
    return m_paletteHeight ? kPaletteTop + m_paletteHeight : -1;
}

void NullMainViews::PreparePalette() {
    switch (m_state.firmwareType) {
        case firmware::kGorsk:
        case firmware::kTessit:
        case firmware::kNubra:
        case firmware::kOrvane:
            m_paletteHeight = kOriginalPaletteHeight;
            break;
        case firmware::kYrkCustom:
            m_paletteHeight = kYrkCustomPaletteHeight;
            break;
        default:
            m_paletteHeight = 0;
            break;
    }
}

}  // namespace keyloom
