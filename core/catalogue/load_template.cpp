#include "core/catalogue/load_template.h"

#include <string>

#include "core/catalogue/catalogue.h"
#include "core/image/hex_record.h"

namespace keyloom {

std::string_view CodeVariantTemplate(LayoutId layoutId, const FeatureFlags& flags) {
    const FirmwareChoice* row = ChoiceByLayout(layoutId);
    if (row && row->codeBuild == CodeBuild::Wrell)
        return flags.Clock16MHz ? templates::kCodeWrell16MHz : templates::kCodeWrell8MHz;
    if (flags.Clock16MHz) return flags.RgbBuild ? templates::kCode16MHzRgb : templates::kCode16MHz;
    return flags.RgbBuild ? templates::kCode8MHzRgb : templates::kCode8MHz;
}

std::string_view CodeTemplateOf(const FirmwareChoice& choice, const FeatureFlags& flags) {
    if (choice.firmwareType == firmware::kYrkCustom)
        return CodeVariantTemplate(choice.layoutId, flags);
    return choice.templateName;
}

namespace {

// Writes the data records of a template into the lines their addresses name (address / 16);
// end records and records outside the image are skipped.
void PlaceByAddress(FirmwareImage& image, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        const HexRecord record = HexRecord::Parse(line);
        if (!record.HasHeader() || record.type() != kDataRecord) continue;
        if (record.address() / 16 >= kImageLineCapacity) continue;
        image.SetLine(record.address() / 16, line);
    }
}

std::string ErasedLine(int lineIndex) {
    return FilledLine(lineIndex, 0xFF);
}

bool PresetsWanted(const FirmwareChoice& choice, const FeatureFlags& flags) {
    switch (choice.rgbPresets) {
        case RgbPresetRule::Always:
            return true;
        case RgbPresetRule::WithRgbBuild:
            return flags.RgbBuild;
        case RgbPresetRule::Never:
            return false;
    }
    return false;
}

}  // namespace

bool LoadTemplate(FirmwareImage& image, FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags,
                  const TemplateSet& templates) {
    if (firmwareType == firmware::kYrkCustom) {
        const FirmwareChoice* choice = ChoiceByLayout(layoutId);
        if (!choice) return false;
        const auto* base = templates.Lines(templates::kCustomBase);
        const auto* code = templates.Lines(CodeVariantTemplate(layoutId, flags));
        const auto* overlay = templates.Lines(choice->templateName);
        if (!base || !code || !overlay) return false;
        PlaceByAddress(image, *base);
        PlaceByAddress(image, *code);
        image.SetLine(kCustomEndRecordLine, kEndOfFileLine);
        image.SetLineCount(kCustomLineCount);
        PlaceByAddress(image, *overlay);
        if (!PresetsWanted(*choice, flags))
            for (int i = kRgbPresetFirstLine; i < kRgbPresetFirstLine + kRgbPresetLines; ++i)
                image.SetLine(i, ErasedLine(i));
        return true;
    }
    const FirmwareChoice* choice = ChoiceByFirmwareType(firmwareType);
    if (!choice) return false;
    const auto* lines = templates.Lines(choice->templateName);
    if (!lines || lines->size() > static_cast<size_t>(kImageLineCapacity)) return false;
    image.Clear();
    for (size_t i = 0; i < lines->size(); ++i) image.SetLine(static_cast<int>(i), (*lines)[i]);
    image.SetLineCount(static_cast<int>(lines->size()));
    return true;
}

}  // namespace keyloom
