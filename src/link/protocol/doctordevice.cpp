// The doctor's probes of the device file and of the machine around it: whether it is there,
// whose it is, who else has it open, and which USB adapters the kernel sees.
#include "link/protocol/doctorprobes.h"

#include "link/port/portlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

struct UsbAdapter {
    QString vendor, product, name;
    bool hasTty = false;
};

// The makers of USB serial adapters by vendor id, as the kernel's device list gives them.
const char* adapterKind(const QString& vendor, const QString& product) {
    if (vendor == QLatin1String("1a86")) return product == QLatin1String("5523") ? "CH341" : "CH340";
    if (vendor == QLatin1String("0403")) return "FTDI";
    if (vendor == QLatin1String("067b")) return "Prolific PL2303";
    if (vendor == QLatin1String("10c4")) return "Silicon Labs CP210x";
    return nullptr;
}

QString readLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

QList<UsbAdapter> usbAdapters(const QString& folder) {
    QList<UsbAdapter> list;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString at = dir.filePath(entry);
        UsbAdapter a;
        a.vendor = readLine(at + QStringLiteral("/idVendor"));
        a.product = readLine(at + QStringLiteral("/idProduct"));
        const char* kind = adapterKind(a.vendor, a.product);
        if (!kind) continue;
        a.name = QString::fromLatin1(kind);
        // Its interfaces, and in them the tty a driver made: "1-1:1.0/ttyUSB0", "1-1:1.0/tty/ttyACM0".
        const QDir device(at);
        for (const QString& iface : device.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir i(device.filePath(iface));
            if (!i.entryList({QStringLiteral("tty*")}, QDir::Dirs).isEmpty()) a.hasTty = true;
        }
        list << a;
    }
    return list;
}

qint64 processNamed(const QString& proc, const QString& name) {
    const QDir dir(proc);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && readLine(dir.filePath(entry) + QStringLiteral("/comm")) == name) return pid;
    }
    return 0;
}

QString userName() {
#if defined(Q_OS_UNIX)
    if (const passwd* pw = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(pw->pw_name);
#endif
    return qEnvironmentVariable("USER");
}

// Whether the group file lists the user in the group (for a login that began before).
bool listedInGroup(const QString& groupFile, const QString& group, const QString& user) {
    QFile f(groupFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    while (!f.atEnd()) {
        const QStringList fields = QString::fromLocal8Bit(f.readLine()).trimmed().split(QLatin1Char(':'));
        if (fields.size() >= 4 && fields[0] == group)
            return fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts).contains(user);
    }
    return false;
}

QString permissionsOf(const QString& path) {
    const QFileInfo info(path);
    const QFile::Permissions p = info.permissions();
    // As ls writes it: rw-rw----.
    const QFile::Permission bits[9] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                       QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                       QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    QString mode;
    for (int i = 0; i < 9; ++i)
        mode += p.testFlag(bits[i]) ? QLatin1Char("rwx"[i % 3]) : QLatin1Char('-');
    return DoctorText::tr("%1 is owned by %2, group %3, mode %4").arg(path, info.owner(), info.group(), mode);
}

bool looksUsb(const QString& path) {
    return path.contains(QLatin1String("ttyUSB")) || path.contains(QLatin1String("ttyACM")) ||
           path.contains(QLatin1String("/by-id/usb"));
}

} // namespace

// The device file: there, of this user's, free, serial.
bool Doctor::deviceFile() {
    if (!QFileInfo::exists(m_path)) {
        add("absent", DoctorText::tr("%1 does not exist").arg(m_path),
            QFileInfo(m_path).isSymLink() ? DoctorText::tr("a link to a device that is gone")
                                          : DoctorText::tr("no such file"),
            DoctorText::tr(
                "plug the adapter in, or choose the device it is (kivtool ports lists those present)"));
        if (looksUsb(m_path)) usbList();
        return false;
    }
    DeviceLock lock;
    const DeviceProbe p = lock.acquire(m_path);
    switch (p.result) {
    case DeviceProbe::Opens:
        break;
    case DeviceProbe::Missing:
        add("absent", DoctorText::tr("%1 does not exist").arg(m_path), p.reason,
            DoctorText::tr("plug the adapter in"));
        return false;
    case DeviceProbe::NotSerial:
        add("not-serial", DoctorText::tr("%1 is not a serial device").arg(m_path),
            QFileInfo(m_path).isFile() ? DoctorText::tr("a regular file")
                                       : DoctorText::tr("a device that is no terminal"),
            DoctorText::tr("choose the serial device the Kiv is on (kivtool ports lists those present)"));
        return false;
    case DeviceProbe::Busy:
        add("busy", DoctorText::tr("%1 is busy: %2").arg(m_path, p.reason),
            DoctorText::tr("a lock on the device"),
            DoctorText::tr("close that program, or wait until it is done"));
        return false;
    case DeviceProbe::NoAccess:
        noAccess(p);
        return false;
    case DeviceProbe::Failed:
    case DeviceProbe::TimedOut:
        add("open-failed", DoctorText::tr("%1 does not open").arg(m_path), p.reason,
            DoctorText::tr("unplug the adapter and plug it in again"));
        return false;
    }
    lock.release();
    const QList<DeviceUser> others = DeviceUsers(m_path);
    if (!others.isEmpty()) openElsewhere(others);
    return true;
}

void Doctor::noAccess(const DeviceProbe& p) {
    const QString user = userName();
    const QString group = p.group;
    const QString evidence = permissionsOf(m_path) + QStringLiteral("; ") + p.reason;
    if (group.isEmpty()) {
        add("no-access", DoctorText::tr("%1 may not open %2, and no group gives access").arg(user, m_path),
            evidence,
            DoctorText::tr(
                "ask the administrator to give the device to a group (dialout) that may read and write "
                "it"));
    } else if (listedInGroup(m_places.groupFile, group, user)) {
        add("no-access",
            DoctorText::tr("%1 may not open %2 yet: %1 is in the group %3, but this login began before that")
                .arg(user, m_path, group),
            evidence, DoctorText::tr("log out and log in again (a new login takes the group)"));
    } else {
        add("no-access",
            DoctorText::tr("%1 may not open %2: it belongs to the group %3, which %1 is not in")
                .arg(user, m_path, group),
            evidence,
            DoctorText::tr("sudo adduser %1 %2, then log out and log in again (a new login is needed)")
                .arg(user, group));
    }
}

void Doctor::openElsewhere(const QList<DeviceUser>& others) {
    const QString evidence = AlsoOpenText(others);
    const bool modemManager = std::any_of(others.begin(), others.end(), [](const DeviceUser& u) {
        return u.program.compare(QLatin1String("ModemManager"), Qt::CaseInsensitive) == 0;
    });
    if (!modemManager) {
        add("open-elsewhere",
            DoctorText::tr("another program has %1 open without a lock: it may take the Kiv's answers")
                .arg(m_path),
            evidence, DoctorText::tr("close that program"));
        return;
    }
    const QSerialPortInfo info(m_path);
    QString fix;
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        const QString vid = QStringLiteral("%1").arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'));
        const QString pid = QStringLiteral("%1").arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
        fix = DoctorText::tr(
                  "make ModemManager leave this adapter alone: put the line\n"
                  "  ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n"
                  "into /etc/udev/rules.d/99-serial-kiv.rules, run sudo udevadm control --reload, and "
                  "plug the adapter in again")
                  .arg(vid, pid);
    } else {
        fix = DoctorText::tr("stop ModemManager while you work: sudo systemctl stop ModemManager");
    }
    add("open-elsewhere",
        DoctorText::tr("ModemManager has %1 open: it probes new serial devices and takes their answers")
            .arg(m_path),
        evidence, fix);
}

void Doctor::usbList() {
    const QList<UsbAdapter> adapters = usbAdapters(m_places.usbDevices);
    if (adapters.isEmpty()) {
        add("no-usb-adapter", DoctorText::tr("no USB serial adapter is in the kernel's device list"),
            DoctorText::tr("nothing of FTDI, Prolific, CH340/CH341 or CP210x under %1")
                .arg(m_places.usbDevices),
            DoctorText::tr("plug the adapter in (another socket, another cable)"));
        return;
    }
    for (const UsbAdapter& a : adapters) {
        const QString which = QStringLiteral("%1 (%2:%3)").arg(a.name, a.vendor, a.product);
        const qint64 brltty = a.name.startsWith(QLatin1String("CH34")) && !a.hasTty
                                  ? processNamed(m_places.proc, QStringLiteral("brltty"))
                                  : 0;
        if (brltty) {
            add("brltty-took-adapter",
                DoctorText::tr("the %1 adapter is plugged in, but brltty took it for a braille display")
                    .arg(which),
                DoctorText::tr("the adapter has no serial device; brltty is running (pid %1)").arg(brltty),
                DoctorText::tr("sudo apt-get remove brltty (or, to keep it, sudo systemctl mask "
                               "brltty-udev.service), "
                               "then plug the adapter in again"));
        } else {
            add("usb-adapter-seen",
                a.hasTty
                    ? DoctorText::tr("a %1 adapter is plugged in, with another serial device").arg(which)
                    : DoctorText::tr("a %1 adapter is plugged in, but no driver made a serial device of it")
                          .arg(which),
                DoctorText::tr("in the kernel's device list, %1").arg(m_places.usbDevices),
                a.hasTty ? DoctorText::tr("choose its device (kivtool ports lists those present)")
                         : DoctorText::tr("plug it in again, and see what dmesg says of it"));
        }
    }
}
