#include "link/protocol/doctor.h"

#include <QCoreApplication>

#include "config/linesettings.h"
#include "link/port/commport.h"
#include "link/port/forwardingcommport.h"
#include "link/port/portlock.h"
#include "link/protocol/tamprotocol.h"
#include "link/protocol/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSerialPortInfo>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// The texts of this file, in the context DoctorText.
struct DoctorText {
    Q_DECLARE_TR_FUNCTIONS(DoctorText)
};

// Every kind of finding, in the order the probes come to them.
const std::vector<DoctorFindingRow> kinds{
    {"absent", DoctorLevel::Problem},
    {"brltty-took-adapter", DoctorLevel::Problem},
    {"usb-adapter-seen", DoctorLevel::Note},
    {"no-usb-adapter", DoctorLevel::Note},
    {"not-serial", DoctorLevel::Problem},
    {"no-access", DoctorLevel::Problem},
    {"busy", DoctorLevel::Problem},
    {"open-failed", DoctorLevel::Problem},
    {"opens", DoctorLevel::Good},
    {"open-elsewhere", DoctorLevel::Warning},
    {"echo", DoctorLevel::Problem},
    {"programming-mode", DoctorLevel::Warning},
    {"kiv", DoctorLevel::Good},
    {"other-device", DoctorLevel::Problem},
    {"garbage", DoctorLevel::Problem},
    {"silent", DoctorLevel::Problem},
};

QString hex(const QByteArray& bytes, int max = 12) {
    QString s = QString::fromLatin1(bytes.left(max).toHex(' ').toUpper());
    if (bytes.size() > max) s += QStringLiteral(" …");
    return s;
}

// Everything the probes read, kept for the evidence.
class RecordingPort : public ForwardingCommPort {
public:
    using ForwardingCommPort::ForwardingCommPort;
    QByteArray input() override {
        const QByteArray got = ForwardingCommPort::input();
        read += got;
        return got;
    }
    QByteArray read;
};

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

class Doctor {
public:
    Doctor(const QString& path, CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types,
           const DoctorPlaces& places, const QString& name)
        : m_path(path), m_name(name), m_port(port), m_waits(waits), m_types(types), m_places(places) {
        m_report.device = path.isEmpty() ? name : path;
    }

    DoctorReport run() {
        if (!m_path.isEmpty() && !deviceFile()) return finish();
        if (!line()) return finish();
        return finish();
    }

private:
    void add(const char* name, const QString& text, const QString& evidence, const QString& fix = QString()) {
        m_report.findings.push_back({QString::fromLatin1(name), text, evidence, fix});
    }

    // The device file: there, of this user's, free, serial.
    bool deviceFile() {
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

    void noAccess(const DeviceProbe& p) {
        const QString user = userName();
        const QString group = p.group;
        const QString evidence = permissionsOf(m_path) + QStringLiteral("; ") + p.reason;
        if (group.isEmpty()) {
            add("no-access",
                DoctorText::tr("%1 may not open %2, and no group gives access").arg(user, m_path), evidence,
                DoctorText::tr(
                    "ask the administrator to give the device to a group (dialout) that may read and write "
                    "it"));
        } else if (listedInGroup(m_places.groupFile, group, user)) {
            add("no-access",
                DoctorText::tr(
                    "%1 may not open %2 yet: %1 is in the group %3, but this login began before that")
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

    void openElsewhere(const QList<DeviceUser>& others) {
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

    void usbList() {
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
                    DoctorText::tr("the adapter has no serial device; brltty is running (pid %1)")
                        .arg(brltty),
                    DoctorText::tr("sudo apt-get remove brltty (or, to keep it, sudo systemctl mask "
                                   "brltty-udev.service), "
                                   "then plug the adapter in again"));
            } else {
                add("usb-adapter-seen",
                    a.hasTty
                        ? DoctorText::tr("a %1 adapter is plugged in, with another serial device").arg(which)
                        : DoctorText::tr(
                              "a %1 adapter is plugged in, but no driver made a serial device of it")
                              .arg(which),
                    DoctorText::tr("in the kernel's device list, %1").arg(m_places.usbDevices),
                    a.hasTty ? DoctorText::tr("choose its device (kivtool ports lists those present)")
                             : DoctorText::tr("plug it in again, and see what dmesg says of it"));
            }
        }
    }

    // The line: open, the restart probe, identification at every rate.
    bool line() {
        RecordingPort tap(m_port);
        tap.setPortOpen(true);
        if (!tap.portOpen()) {
            add("open-failed", DoctorText::tr("%1 does not open").arg(where()), tap.errorString(),
                DoctorText::tr("unplug the adapter and plug it in again"));
            return false;
        }
        const QSerialPortInfo info(m_path);
        add("opens", DoctorText::tr("%1 opens").arg(where()),
            info.description().isEmpty()
                ? DoctorText::tr("opened for reading and writing")
                : DoctorText::tr("%1 %2").arg(info.manufacturer(), info.description()).trimmed());
        TamProtocol protocol(tap, m_waits, m_types);
        protocol.setPortName(where());
        protocol.send_break();
        // A Kiv left in programming mode acknowledges a restart; a line that echoes returns it.
        const bool restarted = protocol.restart_unit();
        protocol.takeNotices();
        const QByteArray afterRestart = tap.read;
        if (afterRestart.contains(QByteArray("\x33\xFF", 2))) {
            add("echo",
                DoctorText::tr(
                    "the line returns what is sent: a loop-back plug, or a wiring fault that joins "
                    "transmit and receive"),
                DoctorText::tr("sent 33 FF, got back %1").arg(hex(afterRestart)),
                DoctorText::tr(
                    "take the loop-back plug off and connect the Kiv; otherwise check the cable's transmit "
                    "and receive wires"));
            tap.setPortOpen(false);
            return false;
        }
        if (restarted)
            add("programming-mode",
                DoctorText::tr(
                    "a Kiv was in programming mode, as an interrupted download leaves it, and has been "
                    "restarted"),
                DoctorText::tr("it acknowledged the restart command: %1").arg(hex(afterRestart)),
                DoctorText::tr("program it again: that repairs it"));
        int32_t value = 0;
        PortSettings answeredAt;
        QByteArray answer;
        for (const PortSettings& settings : TamProtocol::IdentifySettings()) {
            const BaudRow* row = BaudRowOfRate(settings.baud);
            if (!row) continue;
            const int before = int(tap.read.size());
            value = protocol.IdentifyAt(row->index);
            if (value) {
                answeredAt = settings;
                answer = tap.read.mid(before, 5); // the reply, not the restart's answer after it
                break;
            }
            if (m_waits.Unloading()) break;
        }
        tap.setPortOpen(false);
        const QByteArray heard = tap.read.mid(afterRestart.size());
        if (value) {
            const uint8_t code = uint8_t(value & 0xFF);
            const TamTypeRecord* type = TamTypeTable::findByReply(m_types, code);
            const QString version = TamProtocol::VersionText(value);
            const int rate = answeredAt.baud;
            if (code == TamTypeTable::KivReply) {
                m_report.kivFound = true;
                add("kiv", DoctorText::tr("a Kiv answers at %1 baud, version %2").arg(rate).arg(version),
                    DoctorText::tr("identified at %1: %2").arg(answeredAt.text(), hex(answer)));
                m_kivRate = rate;
                m_kivVersion = version;
            } else {
                const QString name = type ? type->Name.trimmed() : QStringLiteral("?");
                add("other-device", DoctorText::tr("%1 %2 answers, not a Kiv").arg(name, version),
                    DoctorText::tr("identified at %1: %2").arg(answeredAt.text(), hex(answer)),
                    DoctorText::tr("connect the Kiv, or choose the port it is on"));
            }
        } else if (!heard.isEmpty()) {
            add("garbage", DoctorText::tr("bytes come back, but no frame checks at any rate"),
                DoctorText::tr("%1 bytes to the identification at 7 rates: %2")
                    .arg(heard.size())
                    .arg(hex(heard)),
                DoctorText::tr(
                    "noise on the line or an adapter of the wrong level: use an RS-232 adapter (not a TTL "
                    "one), check the ground wire and keep the cable away from mains"));
        } else {
            add("silent", DoctorText::tr("nothing comes back at any rate"),
                DoctorText::tr("no byte to the restart command or to the identification at 7 rates"),
                DoctorText::tr(
                    "check first that the Kiv has power, then that the cable is seated at both ends, then "
                    "the kind of cable: a null-modem one where a straight one is needed, or the reverse"));
        }
        return true;
    }

    QString where() const {
        return !m_path.isEmpty() ? m_path : !m_name.isEmpty() ? m_name : DoctorText::tr("the port");
    }

    DoctorReport finish() {
        const DoctorFinding* worst = nullptr;
        for (const DoctorFinding& f : m_report.findings)
            if (f.level() == DoctorLevel::Problem) {
                worst = &f;
                break;
            }
        if (m_report.kivFound) {
            m_report.verdictName = QStringLiteral("kiv");
            m_report.verdict =
                DoctorText::tr("a Kiv %1 answers on %2 at %3 baud").arg(m_kivVersion, where()).arg(m_kivRate);
        } else if (worst) {
            m_report.verdictName = worst->name;
            m_report.verdict = worst->text + QStringLiteral(": ") + worst->fix;
        } else {
            m_report.verdictName = QStringLiteral("silent");
            m_report.verdict = DoctorText::tr("no Kiv answers on %1").arg(where());
        }
        return m_report;
    }

    QString m_path;
    QString m_name;
    CommPort& m_port;
    Waits& m_waits;
    const std::vector<TamTypeRecord>& m_types;
    DoctorPlaces m_places;
    DoctorReport m_report;
    int m_kivRate = 0;
    QString m_kivVersion;
};

const char* levelWord(DoctorLevel level) {
    switch (level) {
    case DoctorLevel::Good:
        return "ok";
    case DoctorLevel::Note:
        return "note";
    case DoctorLevel::Warning:
        return "warning";
    case DoctorLevel::Problem:
        break;
    }
    return "problem";
}

// The same, in the user's language, at the start of a finding's line.
QString levelText(DoctorLevel level) {
    switch (level) {
    case DoctorLevel::Good:
        return DoctorText::tr("ok");
    case DoctorLevel::Note:
        return DoctorText::tr("note");
    case DoctorLevel::Warning:
        return DoctorText::tr("warning");
    case DoctorLevel::Problem:
        break;
    }
    return DoctorText::tr("problem");
}

} // namespace

const std::vector<DoctorFindingRow>& DoctorFindingKinds() {
    return kinds;
}

const DoctorFindingRow* DoctorFindingKind(const QString& name) {
    for (const DoctorFindingRow& r : kinds)
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

DoctorLevel DoctorFinding::level() const {
    const DoctorFindingRow* row = DoctorFindingKind(name);
    return row ? row->level : DoctorLevel::Problem;
}

bool DoctorReport::has(const QString& name) const {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const DoctorFinding& f) { return f.name == name; });
}

QStringList DoctorReport::lines() const {
    QStringList out;
    for (const DoctorFinding& f : findings) {
        QString line = QStringLiteral("%1: %2 (%3)").arg(levelText(f.level()), f.text, f.evidence);
        if (!f.fix.isEmpty()) line += DoctorText::tr("; fix: %1").arg(f.fix);
        out << line;
    }
    out << DoctorText::tr("verdict: %1").arg(verdict);
    return out;
}

QJsonObject DoctorReport::json() const {
    QJsonArray list;
    for (const DoctorFinding& f : findings)
        list.append(QJsonObject{{QStringLiteral("name"), f.name},
                                {QStringLiteral("level"), QString::fromLatin1(levelWord(f.level()))},
                                {QStringLiteral("text"), f.text},
                                {QStringLiteral("evidence"), f.evidence},
                                {QStringLiteral("fix"), f.fix}});
    return QJsonObject{{QStringLiteral("device"), device},
                       {QStringLiteral("findings"), list},
                       {QStringLiteral("verdict"), QJsonObject{{QStringLiteral("name"), verdictName},
                                                               {QStringLiteral("text"), verdict},
                                                               {QStringLiteral("kiv"), kivFound}}}};
}

DoctorReport DiagnoseDevice(const QString& path, CommPort& port, Waits& waits,
                            const std::vector<TamTypeRecord>& types, const DoctorPlaces& places,
                            const QString& name) {
    if (port.portOpen()) port.setPortOpen(false);
    return Doctor(path, port, waits, types, places, name).run();
}
