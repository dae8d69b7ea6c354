#pragma once

#include "link/port/devicelist.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QSettings;

// The port map: what each of ports 1 to 4 is, as kept in the per-user settings under
// Ports/1..Ports/4. A value is a device path, "emulator", a network serial port
// "rfc2217://HOST:PORT", or empty for a port not used.
// A port without a value has the platform's default device.
using PortMap = std::array<QString, 4>;

extern const char* const EmulatorPortValue; // "emulator"

PortMap ReadPortMap(const QSettings& settings);
PortMap ReadPortMap(); // the user's settings
// Writes every port, an unused one as an empty value, so that no default comes back.
void WritePortMap(QSettings& settings, const PortMap& map);
void WritePortMap(const PortMap& map);

// The value to store for a device the user named: its by-id name where the list has one
// for it, so the port survives the adapter moving to another socket; otherwise as given.
QString StoredDeviceValue(const QString& device, const QList<SerialDevice>& present);

// A map value from a word of the command line: "none" is a port not used, "emulator" the
// emulated Kiv, "rfc2217://HOST:PORT" a network serial port, anything else a device stored
// as StoredDeviceValue stores it. Empty for a word that names nothing (an empty one, or a
// network port written wrongly).
std::optional<QString> PortValueFromWord(const QString& word, const QList<SerialDevice>& present);

// The device present behind a value, by its path or its by-id name; nullptr when absent.
const SerialDevice* FindDevice(const QString& value, const QList<SerialDevice>& present);

// What a port is now.
struct PortState {
    enum Kind {
        Present,
        Absent,
        Busy,
        Emulated,
        NotUsed,
        NoAccess,
        NotSerial,
        Failed,
        // A network serial port: the server agreed to carry the line settings; refused (nothing
        // listens, or it does not speak RFC 2217); its name resolves to nothing; no answer.
        Reachable,
        Refused,
        NoSuchHost,
        TimedOut
    };
    Kind kind = NotUsed;
    QString text; // e.g. "present: /dev/ttyUSB0, FT232R USB UART (FTDI)"
    // The same for a line that names the device already: "absent", "busy: in use by another
    // program (picocom, pid 1234)", "no access: Permission denied".
    QString brief;
};
// The state's word in kivtool's JSON: present, absent, busy, emulated, not-used, no-access,
// not-serial, failed; for a network port reachable, refused, no-such-host, timed-out.
QString PortStateWord(PortState::Kind kind);
// Present devices are opened through list.probe() to see whether they are busy; a path the
// list does not show (a pseudo-terminal, an old serial card) is probed too. A network serial
// port is connected to through list.probeNetwork().
PortState DescribePort(const QString& value, const QList<SerialDevice>& present, SerialDeviceList& list);

// The state a look at a device found, in the words every window and kivtool use; what
// names the device for the full text ("/dev/ttyUSB0, FT232R USB UART (FTDI)"), value for
// an absent one.
PortState DescribeProbe(const DeviceProbe& probe, const QString& value, const QString& what);
// The same for a network serial port, value its rfc2217:// address.
PortState DescribeNetworkProbe(const NetworkProbe& probe, const QString& value);
// The state of a port whose opening failed, from what the opening said: its device (empty
// for a port not used), the result and the system's reason. In the same words as
// DescribePort, so a port row and the Ports dialog say the same; a missing device is
// "absent", not the system's "No such file or directory".
PortState OpenFailureState(const QString& device, DeviceProbe::Result result, const QString& reason);

// A port row's label: the number with the device's short name, "1 ttyUSB0 (FT232R)",
// "2 Emulated Kiv", "3 Not used", "4 ttyS3"; an absent device says "(absent)".
QString PortRowLabel(int port, const QString& value, const QList<SerialDevice>& present);

// The sentence on getting access to serial devices through group, e.g. dialout.
QString SerialAccessHint(const QString& group);
// "Port not open" with the port, the device and the reason the system gave; where the
// reason is "Permission denied" and the device belongs to a group this user is not in, the
// access hint follows, naming that group. reason may start with the device's own name
// ("/dev/ttyUSB0: Permission denied"), which is not said twice.
QString PortNotOpenText(int port, const QString& device, const QString& reason);
// The same for a device named by its path alone, without a port number.
QString DeviceNotOpenText(const QString& device, const QString& reason);

// One entry of a port's drop-down list in the Ports dialog: each device present (path
// and description), "Emulated Kiv", "Not used", and "Other path" for a path typed in.
struct PortChoice {
    enum Kind { Device, Emulator, NotUsed, Other };
    Kind kind = Other;
    QString label;
    QString value; // what the map stores; for Other, the typed path
    QString path;  // a device's system path
};
QList<PortChoice> PortChoices(const QList<SerialDevice>& present);
// The entry that shows value: its device, "Emulated Kiv", "Not used", or "Other path".
int PortChoiceIndex(const QList<PortChoice>& choices, const QString& value);
