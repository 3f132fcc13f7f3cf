#pragma once

#include <QString>

namespace keyloom {

// Whether the atmega32u4's DFU bootloader (USB 03eb:2ff4) is plugged in and this user may open
// it. The flashing tool says "no device present" in both cases where the device is missing and
// where it may not be opened; this tells them apart.
enum class DfuDeviceAccess {
    Unknown,   // the system gives no answer (no device list to read)
    NotFound,  // no such device is plugged in
    Allowed,   // plugged in and readable and writable for this user
    Denied,    // plugged in, but this user may not open it
    Several,   // more than one is plugged in: the tool would take whichever it finds first
};

DfuDeviceAccess ProbeDfuDevice();

// What the user does to be allowed to open the device; empty where nothing is needed.
QString DfuAccessHint();

}  // namespace keyloom
