#include "link/port/portmap.h"

#include <QCoreApplication>

#include "config/usersettings.h"
#include "link/port/portlock.h"
#include "link/port/portnames.h"
#include "link/port/rfc2217commport.h"

#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>

const char* const EmulatorPortValue = "emulator";

namespace {
// Must build the same key as PortDeviceName, which does the reading; if the two differed, written
// ports would come back as defaults.
QString key(int port) {
    return QStringLiteral("Ports/%1").arg(port);
}
// The comparison is exact and case-sensitive, so "Emulator" would be taken for a device name.
bool isEmulator(const QString& value) {
    return value == QLatin1String(EmulatorPortValue);
}
} // namespace

PortMap ReadPortMap(const QSettings& settings) {
    PortMap map;
    // Port p sits in slot p - 1: port 1 is map[0] and port 4 is map[3].
    for (int p = 1; p <= 4; ++p)
        map[p - 1] = PortDeviceName(p, settings);
    return map;
}

PortMap ReadPortMap() {
    return ReadPortMap(UserSettings::Open());
}

void WritePortMap(QSettings& settings, const PortMap& map) {
    for (int p = 1; p <= 4; ++p)
        settings.setValue(key(p), map[p - 1].trimmed());
    // Pushes the values to permanent storage now instead of waiting for QSettings to do it later,
    // so settings opened next by another process can see them.
    settings.sync();
}

void WritePortMap(const PortMap& map) {
    QSettings settings = UserSettings::Open();
    WritePortMap(settings, map);
}

// The pointer returned points into present, so it is valid only while that list lives and is not
// changed. The first match wins.
const SerialDevice* FindDevice(const QString& value, const QList<SerialDevice>& present) {
    if (value.isEmpty() || isEmulator(value)) return nullptr;
    for (const SerialDevice& d : present)
        if (d.path == value || (!d.byId.isEmpty() && d.byId == value)) return &d;
    return nullptr;
}

// A name that matches no present device comes back trimmed but otherwise unchanged, so a device
// that is not plugged in can still be stored.
QString StoredDeviceValue(const QString& device, const QList<SerialDevice>& present) {
    const QString name = device.trimmed();
    const SerialDevice* d = FindDevice(name, present);
    return d && !d->byId.isEmpty() ? d->byId : name;
}

std::optional<QString> PortValueFromWord(const QString& word, const QList<SerialDevice>& present) {
    const QString w = word.trimmed();
    if (w.isEmpty()) return std::nullopt;
    if (w == QLatin1String("none")) return QString();
    if (isEmulator(w)) return w;
    if (IsNetworkPortValue(w)) {
        if (!ParseNetworkPort(w)) return std::nullopt;
        return w;
    }
    return StoredDeviceValue(w, present);
}

namespace {

PortState notUsedState() {
    return {PortState::NotUsed, QCoreApplication::translate("PortMap", "not used"),
            QCoreApplication::translate("PortMap", "not used")};
}

PortState emulatedState() {
    return {PortState::Emulated, QCoreApplication::translate("PortMap", "the emulated Kiv"),
            QCoreApplication::translate("PortMap", "the emulated Kiv")};
}

} // namespace

PortState DescribePort(const QString& value, const QList<SerialDevice>& present, SerialDeviceList& list) {
    if (value.isEmpty()) return notUsedState();
    if (isEmulator(value)) return emulatedState();
    if (IsNetworkPortValue(value)) return DescribeNetworkProbe(list.probeNetwork(value), value);
    const SerialDevice* d = FindDevice(value, present);
    const QString path = d ? d->path : value;
    QString what = path;
    if (d) {
        if (!d->description.isEmpty()) what += QStringLiteral(", ") + d->description;
        if (!d->manufacturer.isEmpty()) what += QStringLiteral(" (%1)").arg(d->manufacturer);
    }
    return DescribeProbe(list.probe(path), value, what);
}

PortState DescribeNetworkProbe(const NetworkProbe& n, const QString& value) {
    const std::optional<NetworkAddress> a = ParseNetworkPort(value);
    const QString where = a ? a->text() : value;
    // The reason names the address already.
    switch (n.result) {
    case NetworkProbe::Reachable:
        return {PortState::Reachable,
                QCoreApplication::translate("PortMap", "reachable: %1, round trip %2 ms")
                    .arg(where, QString::number(double(n.roundTripUs) / 1000.0, 'f', 1)),
                QCoreApplication::translate("PortMap", "reachable")};
    case NetworkProbe::Refused:
        return {PortState::Refused, QCoreApplication::translate("PortMap", "refused: %1").arg(n.reason),
                QCoreApplication::translate("PortMap", "refused: %1").arg(n.reason)};
    case NetworkProbe::NoSuchHost:
        return {PortState::NoSuchHost,
                QCoreApplication::translate("PortMap", "no such host: %1").arg(n.reason),
                QCoreApplication::translate("PortMap", "no such host")};
    case NetworkProbe::TimedOut:
        break;
    }
    return {PortState::TimedOut, QCoreApplication::translate("PortMap", "timed out: %1").arg(n.reason),
            QCoreApplication::translate("PortMap", "timed out")};
}

PortState DescribeProbe(const DeviceProbe& probe, const QString& value, const QString& what) {
    switch (probe.result) {
    case DeviceProbe::Opens:
        return {PortState::Present, QCoreApplication::translate("PortMap", "present: %1").arg(what),
                QCoreApplication::translate("PortMap", "present")};
    case DeviceProbe::Missing:
        return {PortState::Absent,
                QCoreApplication::translate("PortMap", "absent: %1 is not connected").arg(value),
                QCoreApplication::translate("PortMap", "absent")};
    case DeviceProbe::NoAccess: {
        QString why = probe.reason;
        if (!probe.group.isEmpty()) why += QStringLiteral(". ") + SerialAccessHint(probe.group);
        return {PortState::NoAccess,
                QCoreApplication::translate("PortMap", "no access: %1: %2").arg(what, why),
                QCoreApplication::translate("PortMap", "no access: %1").arg(why)};
    }
    case DeviceProbe::Busy:
        return {PortState::Busy,
                QCoreApplication::translate("PortMap", "busy: %1: %2").arg(what, probe.reason),
                QCoreApplication::translate("PortMap", "busy: %1").arg(probe.reason)};
    case DeviceProbe::NotSerial:
        return {PortState::NotSerial,
                QCoreApplication::translate("PortMap", "not a serial device: %1").arg(what),
                QCoreApplication::translate("PortMap", "not a serial device")};
    case DeviceProbe::Failed:
    case DeviceProbe::TimedOut:
        break;
    }
    return {PortState::Failed,
            QCoreApplication::translate("PortMap", "cannot open: %1: %2").arg(what, probe.reason),
            QCoreApplication::translate("PortMap", "cannot open: %1").arg(probe.reason)};
}

PortState OpenFailureState(const QString& device, DeviceProbe::Result result, const QString& reason) {
    QString why = reason.trimmed();
    // A port mapped to nothing has no device, and its opening says "not available".
    if (device.isEmpty() || why == QCoreApplication::translate("PortMap", "not available"))
        return notUsedState();
    if (isEmulator(device)) return emulatedState();
    // The system's words often name the device first: "/dev/ttyS2: No such file or directory".
    if (why.startsWith(device + QStringLiteral(": "))) why = why.mid(device.size() + 2);
    // A busy port's error says "busy: " before its holder, as the state below does too.
    const QString busy = QCoreApplication::translate("CommPort", "busy: ");
    if (result == DeviceProbe::Busy && why.startsWith(busy)) why = why.mid(busy.size());
    if (IsNetworkPortValue(device)) {
        NetworkProbe n;
        n.result = result == DeviceProbe::Missing    ? NetworkProbe::NoSuchHost
                   : result == DeviceProbe::TimedOut ? NetworkProbe::TimedOut
                                                     : NetworkProbe::Refused;
        n.reason = reason.trimmed();
        return DescribeNetworkProbe(n, device);
    }
    DeviceProbe probe(result == DeviceProbe::Opens ? DeviceProbe::Failed : result, why);
    if (result == DeviceProbe::NoAccess) probe.group = MissingAccessGroup(device);
    return DescribeProbe(probe, device, device);
}

QString PortStateWord(PortState::Kind kind) {
    static const char* const words[] = {"present",   "absent",    "busy",         "emulated",
                                        "not-used",  "no-access", "not-serial",   "failed",
                                        "reachable", "refused",   "no-such-host", "timed-out"};
    return QString::fromLatin1(words[kind]);
}

QString PortRowLabel(int port, const QString& value, const QList<SerialDevice>& present) {
    const QString n = QString::number(port);
    if (value.isEmpty()) return QCoreApplication::translate("PortMap", "%1 Not used").arg(n);
    if (isEmulator(value)) return QCoreApplication::translate("PortMap", "%1 Emulated Kiv").arg(n);
    if (IsNetworkPortValue(value)) {
        const std::optional<NetworkAddress> a = ParseNetworkPort(value);
        return n + QLatin1Char(' ') + (a ? a->text() : value);
    }
    if (const SerialDevice* d = FindDevice(value, present)) return n + QLatin1Char(' ') + d->shortName();
    // A pseudo-terminal's file name is a bare number: "pts/3" says what it is.
    const QString file =
        value.startsWith(QLatin1String("/dev/pts/")) ? value.mid(5) : QFileInfo(value).fileName();
    // A device the list does not show may still open (a pseudo-terminal, an old serial
    // card); only a by-id name that points nowhere is surely gone.
    if (value.startsWith(QLatin1String(SerialByIdFolder)) && !QFileInfo::exists(value))
        return QCoreApplication::translate("PortMap", "%1 %2 (absent)").arg(n, file);
    return n + QLatin1Char(' ') + file;
}

QString SerialAccessHint(const QString& group) {
    // One arg() call fills both places, since it replaces every occurrence of %1.
    return QCoreApplication::translate("PortMap", "To get access on Debian, add your user to the %1 group "
                                                  "(sudo adduser $USER %1), then log out and log in again.")
        .arg(group);
}

namespace {
// "Port not open: " and what, then the reason and the hint as PortNotOpenText gives them.
QString notOpenText(QString text, const QString& device, const QString& reason) {
    QString why = reason.trimmed();
    // With device "/dev/ttyUSB0" (12 characters) and reason "/dev/ttyUSB0: Permission denied", 14
    // characters are dropped and "Permission denied" is left.
    if (!device.isEmpty() && why.startsWith(device + QStringLiteral(": "))) why = why.mid(device.size() + 2);
    if (!why.isEmpty()) text += QStringLiteral(" (%1)").arg(why);
    // The reason arrives only as text, so a refused access is recognised by the system's own
    // message for EACCES in the current locale. A reason worded differently gets no hint.
    if (why.contains(QString::fromLocal8Bit(std::strerror(EACCES)), Qt::CaseInsensitive)) {
        const QString group = MissingAccessGroup(device);
        if (!group.isEmpty()) text += QStringLiteral(". ") + SerialAccessHint(group);
    }
    return text;
}
} // namespace

QString DeviceNotOpenText(const QString& device, const QString& reason) {
    return notOpenText(QCoreApplication::translate("PortMap", "Port not open: %1").arg(device), device,
                       reason);
}

QString PortNotOpenText(int port, const QString& device, const QString& reason) {
    QString text = QCoreApplication::translate("PortMap", "Port not open: port %1").arg(port);
    if (!device.isEmpty()) text += QStringLiteral(", ") + device;
    return notOpenText(text, device, reason);
}

QList<PortChoice> PortChoices(const QList<SerialDevice>& present) {
    QList<PortChoice> choices;
    for (const SerialDevice& d : present) {
        PortChoice c;
        c.kind = PortChoice::Device;
        c.label = d.description.isEmpty() ? d.path : QStringLiteral("%1  %2").arg(d.path, d.description);
        // The same preference as in StoredDeviceValue, so picking a device here and naming it by
        // its path store the same value.
        c.value = d.byId.isEmpty() ? d.path : d.byId;
        c.path = d.path;
        choices.append(c);
    }
    choices.append({PortChoice::Emulator, QCoreApplication::translate("PortMap", "Emulated Kiv"),
                    QString::fromLatin1(EmulatorPortValue), QString()});
    choices.append(
        {PortChoice::NotUsed, QCoreApplication::translate("PortMap", "Not used"), QString(), QString()});
    choices.append(
        {PortChoice::Other, QCoreApplication::translate("PortMap", "Other path"), QString(), QString()});
    return choices;
}

int PortChoiceIndex(const QList<PortChoice>& choices, const QString& value) {
    // Remembered instead of returned at once, so an exact match later in the list still wins. It
    // stays -1 only when the list has no Other entry.
    int other = -1;
    for (int i = 0; i < choices.size(); ++i) {
        const PortChoice& c = choices[i];
        if (c.kind == PortChoice::Other) {
            other = i;
            continue;
        }
        if (c.kind == PortChoice::Device) {
            // The list's value is the by-id name where there is one; a map still holding the
            // plain path of that device shows it too.
            if (c.value == value || c.path == value) return i;
            continue;
        }
        // Reached by Emulator and NotUsed alone. With two devices listed, "emulator" gives 2, an
        // empty value gives 3, and an unlisted path falls through to Other at 4. Other also has an
        // empty value, which is why it is told apart by kind above.
        if (c.value == value) return i;
    }
    return other;
}
