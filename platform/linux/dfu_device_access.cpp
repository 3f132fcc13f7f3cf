#include "platform/dfu_device_access.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace keyloom {

namespace {

QByteArray ReadAttribute(const QString& device, const char* name) {
    QFile file(device + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().trimmed();
}

}  // namespace

DfuDeviceAccess ProbeDfuDevice() {
    // Every USB device appears in sysfs with its ids and its bus and device numbers; its node,
    // the file the tool opens, is /dev/bus/usb/BBB/DDD.
    const QDir devices(QStringLiteral("/sys/bus/usb/devices"));
    if (!devices.exists()) return DfuDeviceAccess::Unknown;
    int found = 0;
    bool allowed = false;
    for (const QString& entry : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString device = devices.filePath(entry);
        if (ReadAttribute(device, "idVendor") != "03eb" ||
            ReadAttribute(device, "idProduct") != "2ff4")
            continue;
        bool busOk = false;
        bool devOk = false;
        const int bus = ReadAttribute(device, "busnum").toInt(&busOk);
        const int dev = ReadAttribute(device, "devnum").toInt(&devOk);
        if (!busOk || !devOk) continue;
        ++found;
        const QByteArray node = QStringLiteral("/dev/bus/usb/%1/%2")
                                    .arg(bus, 3, 10, QLatin1Char('0'))
                                    .arg(dev, 3, 10, QLatin1Char('0'))
                                    .toLocal8Bit();
        if (::access(node.constData(), R_OK | W_OK) == 0) allowed = true;
    }
    if (found > 1) return DfuDeviceAccess::Several;
    if (found == 1) return allowed ? DfuDeviceAccess::Allowed : DfuDeviceAccess::Denied;
    return DfuDeviceAccess::NotFound;
}

QString DfuAccessHint() {
    return QCoreApplication::translate(
        "keyloom::DfuDeviceAccess",
        "이 사용자는 키보드의 DFU 부트로더(USB 03eb:2ff4)를 열 수 없습니다. Keyloom의 udev "
        "규칙이 로그인한 사용자에게 접근 권한을 줍니다:\n"
        "  /usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules\n"
        "그곳에 없으면 프로그램의 파일에서 설치하십시오(root 권한으로):\n"
        "  install -m 644 data/linux/60-keyloom-atmega32u4-dfu.rules /usr/lib/udev/rules.d/\n"
        "  udevadm control --reload-rules && udevadm trigger\n"
        "그런 다음 키보드를 뽑았다가 부트로더를 다시 시작하고 Connect를 누르십시오.");
}

}  // namespace keyloom
