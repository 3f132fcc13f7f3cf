#include "forms/main/status_names.h"

namespace keyloom {

namespace {

struct Named {
    int value;
    const char* name;
};

constexpr Named kLayoutNames[] = {
    {5, "Gorsk/Velin"},
    {6, "Tessit"},
    {7, "Nubra"},
    {8, "Orvane"},
    {10, "Tessit_Custom"},
    {11, "Hesk_Custom"},
    {12, "Banth/Cirro_Custom"},
    {13, "Gorsk_Custom"},
    {14, "Wrell_Custom"},
    {15, "Orvane_Custom"},
};

constexpr Named kFirmwareNames[] = {
    {3, "Gorsk/Velin"}, {4, "Tessit"}, {5, "Nubra"}, {6, "Orvane"}, {7, "Yrk Custom"},
};

template <size_t N>
QString NameOf(const Named (&table)[N], int value) {
    for (const Named& n : table)
        if (n.value == value) return QString::fromUtf8(n.name);
    return {};
}

}  // namespace

QString StatusLayoutName(int layoutId) {
    return NameOf(kLayoutNames, layoutId);
}
QString StatusFirmwareName(int firmwareType) {
    return NameOf(kFirmwareNames, firmwareType);
}

QString StatusLine(int layoutId, int firmwareType) {
    return QStringLiteral("Layout : ") + StatusLayoutName(layoutId) +
           QStringLiteral(", Firmware Type : ") + StatusFirmwareName(firmwareType);
}

}  // namespace keyloom
