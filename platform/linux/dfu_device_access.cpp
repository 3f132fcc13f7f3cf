#include "platform/dfu_device_access.h"

#include <unistd.h>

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
    return QStringLiteral(
        "This user may not open the keyboard's DFU bootloader (USB 03eb:2ff4). Keyloom's udev "
        "rule grants access to the logged-in user:\n"
        "  /usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules\n"
        "If it is not installed there, install it from the program's files (as root):\n"
        "  install -m 644 data/linux/60-keyloom-atmega32u4-dfu.rules /usr/lib/udev/rules.d/\n"
        "  udevadm control --reload-rules && udevadm trigger\n"
        "Then unplug the keyboard, start its bootloader again and press Connect.");
}

}  // namespace keyloom
