#include "forms/main/status_names.h"

#include "core/catalogue/catalogue.h"

namespace keyloom {

QString StatusLayoutName(int layoutId) {
    const FirmwareChoice* f = LayoutRowOf(layoutId);
    return f ? QString::fromUtf8(f->statusName) : QString();
}
QString StatusFirmwareName(int firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? QString::fromUtf8(f->statusName) : QString();
}

QString StatusLine(int layoutId, int firmwareType) {
    return QStringLiteral("Layout : ") + StatusLayoutName(layoutId) +
           QStringLiteral(", Firmware Type : ") + StatusFirmwareName(firmwareType);
}

}  // namespace keyloom
