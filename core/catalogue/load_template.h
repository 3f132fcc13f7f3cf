#pragma once

#include <string_view>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/template_set.h"
#include "core/feature_flags.h"
#include "core/image/firmware_image.h"

namespace keyloom {

inline constexpr int kCustomLineCount = 1793;  // lines 0..1791 and the end record
inline constexpr int kCustomEndRecordLine = 1792;
inline constexpr int kRgbPresetFirstLine = 1788;  // 0x6FC0..0x6FFF
inline constexpr int kRgbPresetLines = 4;

// The code build that a Yrk Custom image of the layout gets: Wrell has its own code (16 MHz or
// not); the others are chosen by clock, then RGB.
std::string_view CodeVariantTemplate(LayoutId layoutId, const FeatureFlags& flags);

// The template that gives a File > New choice its program code: the whole image of an original
// firmware, the code build of a custom layout.
std::string_view CodeTemplateOf(const FirmwareChoice& choice, const FeatureFlags& flags);

// Puts a template into the image. An original firmware empties all 2048 lines and
// writes its lines 0..count-1. Yrk Custom (a custom layout) writes the base (lines
// 0..1791), the code build, the end record in line 1792 (count 1793) and the layout's overlay
// (lines 1407..1791), its RGB preset lines by the layout's rule; lines 1793..2047 stay as they
// were. False, and the image unchanged, for any other firmware type or layout or when a
// template is missing from the set.
bool LoadTemplate(FirmwareImage& image, FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags,
                  const TemplateSet& templates = TemplateSet::Builtin());

}  // namespace keyloom
