#include "core/catalogue/catalogue.h"

namespace keyloom {

const std::vector<FirmwareChoice>& FirmwareChoices() {
    static const std::vector<FirmwareChoice> choices = {
        {"orvane", firmware::kOrvane, layout::kOrvane, "mnuFileSetOrvane", "&Orvane v0.9",
         "Orvane 키맵 설정", "orvane.hex", "", "", "", "", "Orvane", 1650},
        {"gorsk", firmware::kGorsk, layout::kGorsk, "mnuFileSetGorskV2", "&Gorsk v1.7",
         "Gorsk V2 키맵 설정", "gorsk.hex", "", "", "", "", "Gorsk", 1288},
        {"tessit", firmware::kTessit, layout::kTessit, "mnuFileSetTessit", "&Tessit v1.9a",
         "Tessit v1.9a 키맵 설정", "tessit.hex", "", "", "", "", "Tessit", 1317},
        {"nubra", firmware::kNubra, layout::kNubra, "mnuFileSetNubra", "Nu&bra v1.12",
         "Nubra v1.12 키맵 설정", "nubra.hex", "", "", "", "", "Nubra", 1232},
        {"orvane-custom", firmware::kYrkCustom, layout::kOrvaneCustom, "mnuFileSetOrvaneCustom",
         "Yrk Orvane Custom v1.x", "Orvane Custom v1.x 키맵 설정", "overlay-orvane-custom.hex",
         "0207", "", "", "Orvane", "Orvane Custom", 1793, RgbPresetRule::Never},
        {"gorsk-custom", firmware::kYrkCustom, layout::kGorskCustom, "mnuFileSetGorskCustom",
         "Yrk Gorsk Custom v1.x", "Gorsk v1.x 키맵 설정", "overlay-gorsk-custom.hex", "0205",
         "mnuLayoutGorskCustom", "Gorsk Custom", "Gorsk", "Gorsk Custom", 1793,
         RgbPresetRule::WithRgbBuild},
        {"tessit-custom", firmware::kYrkCustom, layout::kTessitCustom, "mnuFileSetTessitCustom",
         "Yrk Tessit Custom v1.x", "Tessit Custom v1.x 키맵 설정", "overlay-tessit-custom.hex",
         "0201", "mnuLayoutTessitCustom", "Tessit Custom", "Tessit", "Tessit Custom", 1793,
         RgbPresetRule::WithRgbBuild},
        {"hesk-custom", firmware::kYrkCustom, layout::kHeskCustom, "mnuFileSetHeskCustom",
         "Yrk Hesk Custom v1.x", "Hesk Custom v1.x 키맵 설정", "overlay-hesk-custom.hex", "0202",
         "mnuLayoutHeskCustom", "Hesk Custom", "Hesk", "Hesk Custom", 1793,
         RgbPresetRule::WithRgbBuild},
        {"banth-cirro-custom", firmware::kYrkCustom, layout::kBanthCirroCustom,
         "mnuFileSetBanthCirroCustom", "Yrk Banth/Cirro Custom v1.x",
         "Banth/Cirro Custom v1.x 키맵 설정", "overlay-banth-cirro-custom.hex", "0204",
         "mnuLayoutBanthCirroCustom", "Banth/Cirro Custom", "BanthCirro", "Banth/Cirro Custom",
         1793, RgbPresetRule::WithRgbBuild},
        {"wrell-custom", firmware::kYrkCustom, layout::kWrellCustom, "mnuFileSetWrellCustom",
         "Yrk Wrell Custom v1.x", "Wrell v1.x 키맵 설정", "overlay-wrell-custom.hex", "0206",
         "mnuLayoutWrellCustom", "Wrell Custom", "Wrell", "Wrell Custom", 1793,
         RgbPresetRule::Always},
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

const FirmwareChoice* ChoiceByLayout(int layoutId) {
    return Find([&](const FirmwareChoice& c) {
        return c.firmwareType == firmware::kYrkCustom && c.layoutId == layoutId;
    });
}

const FirmwareChoice* ChoiceByFirmwareType(int firmwareType) {
    if (firmwareType == firmware::kYrkCustom) return nullptr;
    return Find([&](const FirmwareChoice& c) { return c.firmwareType == firmwareType; });
}

const FirmwareChoice* ChoiceByFirmwareId(std::string_view id) {
    if (id.empty()) return nullptr;
    return Find([&](const FirmwareChoice& c) { return c.firmwareId == id; });
}

const std::vector<FirmwareFacts>& FirmwareFactsTable() {
    static const std::vector<FirmwareFacts> facts = {
        {firmware::kOrvane, "Orvane v0.9", "Orvane", "Orvane_v0.9_", "mnuAddressOrvane",
         layout::kOrvane, KeyTableVariant::GorskOrvane, {0x1B9C, 256, 102, 2}},
        {firmware::kGorsk, "Gorsk v1.7", "Gorsk/Velin", "Gorsk_v1.7_", "mnuAddressGorskV2",
         layout::kGorsk, KeyTableVariant::GorskOrvane, {0x18B0, 256, 96, 2}},
        {firmware::kTessit, "Tessit v1.9a", "Tessit", "Tessit_v1.9a_", "mnuAddressTessit",
         layout::kTessit, KeyTableVariant::TessitNubra, {0x18B0, 256, 114, 2}},
        {firmware::kNubra, "Nubra v1.12", "Nubra", "Nubra_v1.12_", "mnuAddressNubra",
         layout::kNubra, KeyTableVariant::TessitNubra, {0x18B0, 256, 114, 2}},
        {firmware::kYrkCustom, "Yrk Custom", "Yrk Custom", "", "mnuAddressYrkCustom",
         layout::kNone, KeyTableVariant::YrkCustom, {0x6C00, 108, 108, 8}},
    };
    return facts;
}

const std::vector<LayoutFacts>& LayoutFactsTable() {
    static const std::vector<LayoutFacts> facts = {
        {layout::kGorsk, "Gorsk/Velin", "mnuLayoutGorsk", true},
        {layout::kTessit, "Tessit", "mnuLayoutTessit", true},
        {layout::kNubra, "Nubra", "mnuLayoutNubra", true},
        {layout::kOrvane, "Orvane", "mnuLayoutOrvane", false},
        {layout::kTessitCustom, "Tessit_Custom", "mnuLayoutTessitCustom", true},
        {layout::kHeskCustom, "Hesk_Custom", "mnuLayoutHeskCustom", true},
        {layout::kBanthCirroCustom, "Banth/Cirro_Custom", "mnuLayoutBanthCirroCustom", true},
        {layout::kGorskCustom, "Gorsk_Custom", "mnuLayoutGorskCustom", true},
        {layout::kWrellCustom, "Wrell_Custom", "mnuLayoutWrellCustom", true},
        {layout::kOrvaneCustom, "Orvane_Custom", "", false},
    };
    return facts;
}

const FirmwareFacts* FactsOfFirmware(int firmwareType) {
    for (const auto& f : FirmwareFactsTable())
        if (f.type == firmwareType) return &f;
    return nullptr;
}

const LayoutFacts* FactsOfLayout(int layoutId) {
    for (const auto& f : LayoutFactsTable())
        if (f.id == layoutId) return &f;
    return nullptr;
}

std::optional<KeymapRegion> RegionOf(int firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    if (!f) return std::nullopt;
    return f->region;
}

int LayerCountOf(int firmwareType) {
    const auto region = RegionOf(firmwareType);
    return region ? region->layers : 0;
}

LayoutId LayoutOfOriginal(int firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->layout : layout::kNone;
}

std::string FirmwareName(int firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->name : "";
}

std::string LayoutName(int layoutId) {
    for (const auto& c : FirmwareChoices())
        if (c.layoutId == layoutId) return c.layoutName;
    return "";
}

KeyTableVariant KeyTableOfFirmware(int firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? f->keyTable : KeyTableVariant::YrkCustom;
}

KeyNameTable FirmwareKeyNames(int firmwareType, int layoutId, const FeatureFlags& flags) {
    return LoadKeyNames(KeyTableOfFirmware(firmwareType), flags, layoutId);
}

}  // namespace keyloom
