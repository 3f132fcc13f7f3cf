#pragma once

namespace keyloom {

// Edition switches, fixed at start-up. The defaults are this build's values; tests and the
// command-line tool pass other values to build other editions.
struct FeatureFlags {
    bool EnableOriginalFirmwares = true;
    bool EnableMacroEditor = true;
    bool EnableStaticMacroEditor = true;
    bool EnableYrkCustom = true;
    bool EnableHeskCustom = true;
    bool EnableBanthCirroCustom = true;
    bool EnableGorskCustom = true;
    bool EnableWrellCustom = true;
    bool EnableOrvaneCustom = true;
    bool RgbBuild = false;
    bool EnableFirmwareUpload = true;
    bool Clock16MHz = true;

    bool operator==(const FeatureFlags&) const = default;
};

}  // namespace keyloom
