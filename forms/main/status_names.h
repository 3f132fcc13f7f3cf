#pragma once

#include <QString>

namespace keyloom {

// Names of the status line "Layout : <layout>, Firmware Type : <firmware>"; "" for a value
// without a name. They differ from the catalogue's names ("Tessit_Custom", "Gorsk/Velin").
QString StatusLayoutName(int layoutId);
QString StatusFirmwareName(int firmwareType);
QString StatusLine(int layoutId, int firmwareType);

}  // namespace keyloom
