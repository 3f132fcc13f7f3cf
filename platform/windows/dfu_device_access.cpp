#include "platform/dfu_device_access.h"

namespace keyloom {

// Windows opens the device through its driver; there is no access rule to install.
DfuDeviceAccess ProbeDfuDevice() {
    return DfuDeviceAccess::Unknown;
}

QString DfuAccessHint() {
    return {};
}

}  // namespace keyloom
