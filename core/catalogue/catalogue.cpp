#include "core/catalogue/catalogue.h"

#include "core/catalogue/load_template.h"
#include "core/layouts/layer_sets.h"

namespace keyloom {

// The rows below are read by tools/gen_templates.py too: keep one field per line, in the
// `.field = value,` form. A row names only the fields it sets; GCC 12 warns of every field a
// designated initialiser leaves to its default, which is the point here.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const std::vector<FirmwareFacts>& FirmwareFactsTable() {
    static const std::vector<FirmwareFacts> facts = {
        {
            .type = firmware::kOrvane,
            .name = "Orvane v0.9",
            .statusName = "Orvane",
            .fileNamePrefix = "Orvane_v0.9_",
            .typeMenuEntry = "mnuAddressOrvane",
            .typeMenuCaption = "&Orvane",
            .original = true,
            .layout = LayoutId{8},
            .keyTable = KeyTableVariant::GorskOrvane,
            .region = {0x1B9C, 256, 102, 2},
            .layerNames = kOriginalLayerNames,
            .macroBase = 0x039C,
            .paletteLedKeys = 0,
            .family = &FeatureFlags::EnableOriginalFirmwares,
        },
        {
            .type = firmware::kGorsk,
            .name = "Gorsk v1.7",
            .statusName = "Gorsk/Velin",
            .fileNamePrefix = "Gorsk_v1.7_",
            .typeMenuEntry = "mnuAddressGorskV2",
            .typeMenuCaption = "&Gorsk/Velin",
            .original = true,
            .layout = LayoutId{5},
            .keyTable = KeyTableVariant::GorskOrvane,
            .region = {0x18B0, 256, 96, 2},
            .layerNames = kOriginalLayerNames,
            .macroBase = 0x00B0,
            .paletteLedKeys = 0,
            .family = &FeatureFlags::EnableOriginalFirmwares,
        },
        {
            .type = firmware::kTessit,
            .name = "Tessit v1.9a",
            .statusName = "Tessit",
            .fileNamePrefix = "Tessit_v1.9a_",
            .typeMenuEntry = "mnuAddressTessit",
            .typeMenuCaption = "&Tessit",
            .original = true,
            .layout = LayoutId{6},
            .keyTable = KeyTableVariant::TessitNubra,
            .region = {0x18B0, 256, 114, 2},
            .layerNames = kOriginalLayerNames,
            .macroBase = 0x00B0,
            .paletteLedKeys = 5,
            .family = &FeatureFlags::EnableOriginalFirmwares,
        },
        {
            .type = firmware::kNubra,
            .name = "Nubra v1.12",
            .statusName = "Nubra",
            .fileNamePrefix = "Nubra_v1.12_",
            .typeMenuEntry = "mnuAddressNubra",
            .typeMenuCaption = "Nu&bra",
            .original = true,
            .layout = LayoutId{7},
            .keyTable = KeyTableVariant::TessitNubra,
            .region = {0x18B0, 256, 114, 2},
            .layerNames = kOriginalLayerNames,
            .macroBase = 0x00B0,
            .paletteLedKeys = 3,
            .family = &FeatureFlags::EnableOriginalFirmwares,
        },
        {
            .type = firmware::kYrkCustom,
            .name = "Yrk Custom",
            .statusName = "Yrk Custom",
            .fileNamePrefix = "",
            .typeMenuEntry = "mnuAddressYrkCustom",
            .typeMenuCaption = "Yrk Custom",
            .original = false,
            .layout = layout::kNone,
            .keyTable = KeyTableVariant::YrkCustom,
            .region = {0x6C00, 108, 108, 8},
            .layerNames = kYrkCustomLayerNames,
            .family = &FeatureFlags::EnableYrkCustom,
            .familyHidesLayoutEntries = true,
        },
    };
    return facts;
}

// The layouts (docs/adding-a-layout.md). File > New lists them in the rows' order, the Layout
// menu lists the custom layouts in the order of their LayoutIds.
const std::vector<FirmwareChoice>& FirmwareChoices() {
    static const std::vector<FirmwareChoice> choices = {
        {
            .key = "orvane",
            .firmwareType = firmware::kOrvane,
            .layoutId = LayoutId{8},
            .layoutName = "Orvane",
            .statusName = "Orvane",
            .picture = "orvane",
            .newMenuControl = "mnuFileSetOrvane",
            .newMenuCaption = "&Orvane v0.9",
            .confirmTitle = "Orvane 키맵 설정",
            .layoutMenuControl = "mnuLayoutOrvane",
            .layoutMenuCaption = "&Orvane",
            .layoutCommand = LayoutCommand::None,
            .templateName = "orvane.hex",
            .templateLineCount = 1650,
            .clickLast = 125,
        },
        {
            .key = "gorsk",
            .firmwareType = firmware::kGorsk,
            .layoutId = LayoutId{5},
            .layoutName = "Gorsk",
            .statusName = "Gorsk/Velin",
            .picture = "gorsk",
            .newMenuControl = "mnuFileSetGorskV2",
            .newMenuCaption = "&Gorsk v1.7",
            .confirmTitle = "Gorsk V2 키맵 설정",
            .layoutMenuControl = "mnuLayoutGorsk",
            .layoutMenuCaption = "&Gorsk",
            .layoutCommand = LayoutCommand::Picture,
            .templateName = "gorsk.hex",
            .templateLineCount = 1288,
            // The editions without the original firmwares hide only Gorsk's entries.
            .flag = &FeatureFlags::EnableOriginalFirmwares,
            .clickLast = 135,
        },
        {
            .key = "tessit",
            .firmwareType = firmware::kTessit,
            .layoutId = LayoutId{6},
            .layoutName = "Tessit",
            .statusName = "Tessit",
            .picture = "tessit",
            .newMenuControl = "mnuFileSetTessit",
            .newMenuCaption = "&Tessit v1.9a",
            .confirmTitle = "Tessit v1.9a 키맵 설정",
            .layoutMenuControl = "mnuLayoutTessit",
            .layoutMenuCaption = "&Tessit",
            .layoutCommand = LayoutCommand::Picture,
            .templateName = "tessit.hex",
            .templateLineCount = 1317,
            .clickLast = 125,
        },
        {
            .key = "nubra",
            .firmwareType = firmware::kNubra,
            .layoutId = LayoutId{7},
            .layoutName = "Nubra",
            .statusName = "Nubra",
            .picture = "nubra",
            .newMenuControl = "mnuFileSetNubra",
            .newMenuCaption = "Nu&bra v1.12",
            .confirmTitle = "Nubra v1.12 키맵 설정",
            .layoutMenuControl = "mnuLayoutNubra",
            .layoutMenuCaption = "Nu&bra",
            .layoutCommand = LayoutCommand::Picture,
            .templateName = "nubra.hex",
            .templateLineCount = 1232,
            .clickLast = 125,
        },
        {
            .key = "orvane-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{15},
            .layoutName = "Orvane Custom",
            .statusName = "Orvane_Custom",
            .picture = "orvane-custom",
            .firmwareId = "0207",
            .fileNameName = "Orvane",
            .newMenuControl = "mnuFileSetOrvaneCustom",
            .newMenuCaption = "Yrk Orvane Custom v1.x",
            .confirmTitle = "Orvane Custom v1.x 키맵 설정",
            .templateName = "overlay-orvane-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::Never,
            .flag = &FeatureFlags::EnableOrvaneCustom,
            .paletteOff = {210, 211, 212, 213, 214, 215, 216, 232, 233, 234, 235, 236, 237, 241},
            .preparedAtStart = false,
        },
        {
            .key = "gorsk-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{13},
            .layoutName = "Gorsk Custom",
            .statusName = "Gorsk_Custom",
            .picture = "banth-cirro-custom",
            .firmwareId = "0205",
            .fileNameName = "Gorsk",
            .newMenuControl = "mnuFileSetGorskCustom",
            .newMenuCaption = "Yrk Gorsk Custom v1.x",
            .confirmTitle = "Gorsk v1.x 키맵 설정",
            .layoutMenuControl = "mnuLayoutGorskCustom",
            .layoutMenuCaption = "Gorsk Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-gorsk-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::WithRgbBuild,
            .flag = &FeatureFlags::EnableGorskCustom,
            .paletteOff = {210, 211, 213, 214, 215, 216},
        },
        {
            .key = "tessit-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{10},
            .layoutName = "Tessit Custom",
            .statusName = "Tessit_Custom",
            .picture = "tessit-custom",
            .firmwareId = "0201",
            .fileNameName = "Tessit",
            .newMenuControl = "mnuFileSetTessitCustom",
            .newMenuCaption = "Yrk Tessit Custom v1.x",
            .confirmTitle = "Tessit Custom v1.x 키맵 설정",
            .layoutMenuControl = "mnuLayoutTessitCustom",
            .layoutMenuCaption = "Tessit Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-tessit-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::WithRgbBuild,
            .paletteOff = {215, 216},
        },
        {
            .key = "hesk-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{11},
            .layoutName = "Hesk Custom",
            .statusName = "Hesk_Custom",
            .picture = "hesk-custom",
            .firmwareId = "0202",
            .fileNameName = "Hesk",
            .newMenuControl = "mnuFileSetHeskCustom",
            .newMenuCaption = "Yrk Hesk Custom v1.x",
            .confirmTitle = "Hesk Custom v1.x 키맵 설정",
            .layoutMenuControl = "mnuLayoutHeskCustom",
            .layoutMenuCaption = "Hesk Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-hesk-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::WithRgbBuild,
            .flag = &FeatureFlags::EnableHeskCustom,
            .paletteOff = {215, 216},
        },
        {
            .key = "banth-cirro-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{12},
            .layoutName = "Banth/Cirro Custom",
            .statusName = "Banth/Cirro_Custom",
            .picture = "banth-cirro-custom",
            .firmwareId = "0204",
            .fileNameName = "BanthCirro",
            .newMenuControl = "mnuFileSetBanthCirroCustom",
            .newMenuCaption = "Yrk Banth/Cirro Custom v1.x",
            .confirmTitle = "Banth/Cirro Custom v1.x 키맵 설정",
            .layoutMenuControl = "mnuLayoutBanthCirroCustom",
            .layoutMenuCaption = "Banth/Cirro Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-banth-cirro-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::WithRgbBuild,
            .flag = &FeatureFlags::EnableBanthCirroCustom,
            .paletteOff = {213, 215, 216},
        },
        {
            .key = "wrell-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{14},
            .layoutName = "Wrell Custom",
            .statusName = "Wrell_Custom",
            .picture = "wrell-custom",
            .firmwareId = "0206",
            .fileNameName = "Wrell",
            .newMenuControl = "mnuFileSetWrellCustom",
            .newMenuCaption = "Yrk Wrell Custom v1.x",
            .confirmTitle = "Wrell v1.x 키맵 설정",
            .layoutMenuControl = "mnuLayoutWrellCustom",
            .layoutMenuCaption = "Wrell Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-wrell-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::Always,
            .codeBuild = CodeBuild::Wrell,
            .flag = &FeatureFlags::EnableWrellCustom,
        },
        // New layouts go above this line (docs/adding-a-layout.md).
    };
    return choices;
}

namespace {
template <typename Pred>
const FirmwareChoice* Find(Pred pred) {
    for (const auto& c : FirmwareChoices())
        if (pred(c)) return &c;
    return nullptr;
}
}  // namespace

const FirmwareChoice* ChoiceByKey(std::string_view key) {
    return Find([&](const FirmwareChoice& c) { return c.key == key; });
}

const FirmwareChoice* ChoiceByLayout(LayoutId layoutId) {
    return Find([&](const FirmwareChoice& c) {
        return c.firmwareType == firmware::kYrkCustom && c.layoutId == layoutId;
    });
}

const FirmwareChoice* LayoutRowOf(LayoutId layoutId) {
    if (layoutId == layout::kNone) return nullptr;
    return Find([&](const FirmwareChoice& c) { return c.layoutId == layoutId; });
}

const FirmwareChoice* ChoiceByFirmwareType(FirmwareType firmwareType) {
    if (!IsOriginalFirmware(firmwareType)) return nullptr;
    return Find([&](const FirmwareChoice& c) { return c.firmwareType == firmwareType; });
}

const FirmwareChoice* ChoiceByFirmwareId(std::string_view id) {
    if (id.empty()) return nullptr;
    return Find([&](const FirmwareChoice& c) { return c.firmwareId == id; });
}

const FirmwareFacts* FactsOfFirmware(FirmwareType firmwareType) {
    if (firmwareType == firmware::kNone) return nullptr;
    for (const auto& f : FirmwareFactsTable())
        if (f.type == firmwareType) return &f;
    return nullptr;
}

bool IsOriginalFirmware(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f && f->original;
}

bool IsKnownFirmware(FirmwareType firmwareType) {
    return FactsOfFirmware(firmwareType) != nullptr;
}

bool IsCustomLayout(LayoutId layoutId) {
    return ChoiceByLayout(layoutId) != nullptr;
}

bool IsOriginalLayout(LayoutId layoutId) {
    const FirmwareChoice* row = LayoutRowOf(layoutId);
    return row && IsOriginalFirmware(row->firmwareType);
}

std::optional<KeymapRegion> RegionOf(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    if (!f) return std::nullopt;
    return f->region;
}

std::span<const std::string_view> LayerNamesOf(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->layerNames : std::span<const std::string_view>{};
}

int LayerCountOf(FirmwareType firmwareType) {
    const auto region = RegionOf(firmwareType);
    return region ? region->layers : 0;
}

LayoutId LayoutOfOriginal(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->layout : layout::kNone;
}

std::string FirmwareName(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->name : "";
}

std::string LayoutName(LayoutId layoutId) {
    const FirmwareChoice* row = LayoutRowOf(layoutId);
    return row ? row->layoutName : "";
}

KeyTableVariant KeyTableOfFirmware(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->keyTable : KeyTableVariant::YrkCustom;
}

bool AlwaysRgb(LayoutId layoutId) {
    const FirmwareChoice* row = LayoutRowOf(layoutId);
    return row && row->rgbPresets == RgbPresetRule::Always;
}

bool LayoutEnabled(const FirmwareChoice& row, const FeatureFlags& flags) {
    return !row.flag || flags.*row.flag;
}

bool AnyAlwaysRgbLayoutEnabled(const FeatureFlags& flags) {
    for (const FirmwareChoice& row : FirmwareChoices())
        if (row.rgbPresets == RgbPresetRule::Always && LayoutEnabled(row, flags)) return true;
    return false;
}

KeyNameTable FirmwareKeyNames(FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags) {
    return LoadKeyNames(KeyTableOfFirmware(firmwareType), flags, layoutId);
}

}  // namespace keyloom
