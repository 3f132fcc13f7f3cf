#include "platform/dfu_device_access.h"

namespace keyloom {

// Windows lists the device whatever driver it has; only a generic USB driver lets the flashing
// tool open it, and the tool says "no device present" without one. There is no rule to check.
DfuDeviceAccess ProbeDfuDevice() {
    return DfuDeviceAccess::Unknown;
}

QString DfuAccessHint() {
    return QStringLiteral(
        "On Windows the flashing tool reaches the keyboard's DFU bootloader (USB 03eb:2ff4, "
        "\"ATm32U4DFU\") only through a generic USB driver. Start the bootloader, then bind the "
        "WinUSB driver (or libusb-win32 / libusbK) to that device once, with a USB driver "
        "installer such as Zadig (run as administrator; pick the device by its id 03EB 2FF4). "
        "Keep dfu-programmer.exe beside keyloom.exe or in a folder on PATH, then press Connect.");
}

}  // namespace keyloom
