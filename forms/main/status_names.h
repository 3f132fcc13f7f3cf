#pragma once

#include <QString>

#include "core/catalogue/firmware_ids.h"

namespace keyloom {

// Names of the status line "Layout : <layout>, Firmware Type : <firmware>"; "" for a value
// without a name. They differ from the catalogue's names ("Tessit_Custom", "Gorsk/Velin").
QString StatusLayoutName(LayoutId layoutId);
QString StatusFirmwareName(FirmwareType firmwareType);
QString StatusLine(LayoutId layoutId, FirmwareType firmwareType);

}  // namespace keyloom
