#include "forms/main/status_names.h"

#include <QCoreApplication>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::StatusLine)
};

}  // namespace

QString StatusLayoutName(LayoutId layoutId) {
    const FirmwareChoice* f = LayoutRowOf(layoutId);
    return f ? QString::fromUtf8(f->statusName) : QString();
}
QString StatusFirmwareName(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    return f ? QString::fromUtf8(f->statusName) : QString();
}

QString StatusLine(LayoutId layoutId, FirmwareType firmwareType) {
    return Texts::tr("Layout : ") + StatusLayoutName(layoutId) + Texts::tr(", Firmware Type : ") +
           StatusFirmwareName(firmwareType);
}

}  // namespace keyloom
