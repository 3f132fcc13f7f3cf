#pragma once

#include <string_view>

#include "core/catalogue/catalogue.h"

// The layouts the tests name, by the catalogue's command-line key: the numbers live in the
// catalogue's rows alone.
namespace keyloom::layout {

inline LayoutId Of(std::string_view key) {
    return ChoiceByKey(key)->layoutId;
}

inline const LayoutId kGorsk = Of("gorsk");
inline const LayoutId kTessit = Of("tessit");
inline const LayoutId kNubra = Of("nubra");
inline const LayoutId kOrvane = Of("orvane");
inline const LayoutId kTessitCustom = Of("tessit-custom");
inline const LayoutId kHeskCustom = Of("hesk-custom");
inline const LayoutId kBanthCirroCustom = Of("banth-cirro-custom");
inline const LayoutId kGorskCustom = Of("gorsk-custom");
inline const LayoutId kWrellCustom = Of("wrell-custom");
inline const LayoutId kOrvaneCustom = Of("orvane-custom");

}  // namespace keyloom::layout
