#include "platform/dfu_device_access.h"

#include <QCoreApplication>

namespace keyloom {

// Windows lists the device whatever driver it has; only a generic USB driver lets the flashing
// tool open it, and the tool says "no device present" without one. There is no rule to check.
DfuDeviceAccess ProbeDfuDevice() {
    return DfuDeviceAccess::Unknown;
}

QString DfuAccessHint() {
    return QCoreApplication::translate(
        "keyloom::DfuDeviceAccess",
        "Windows에서는 범용 USB 드라이버가 있어야 기록 프로그램이 키보드의 DFU 부트로더"
        "(USB 03eb:2ff4, \"ATm32U4DFU\")를 열 수 있습니다. 부트로더를 시작한 뒤 USB 드라이버 "
        "설치 프로그램(예: Zadig)을 관리자 권한으로 실행하고, 장치 ID 03EB 2FF4에 WinUSB "
        "드라이버(또는 libusb-win32, libusbK)를 한 번 설치하십시오. dfu-programmer.exe는 "
        "keyloom.exe와 같은 폴더나 PATH의 폴더에 두고 Connect를 누르십시오.");
}

}  // namespace keyloom
