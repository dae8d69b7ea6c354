#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One serial device present on this machine.
struct SerialDevice {
    QString path;         // the system path, e.g. /dev/ttyUSB0
    QString description;  // e.g. "FT232R USB UART"
    QString manufacturer; // e.g. "FTDI"
    QString serialNumber;
    QString byId; // its /dev/serial/by-id/... name, empty where it has none

    // The name a port row shows: the device file's name and the first word of the
    // description, e.g. "ttyUSB0 (FT232R)".
    QString shortName() const;

    bool operator==(const SerialDevice& o) const {
        return path == o.path && description == o.description && manufacturer == o.manufacturer &&
               serialNumber == o.serialNumber && byId == o.byId;
    }
};

// What happened when a device was opened to see whether it can be used.
struct DeviceProbe {
    // TimedOut: a network serial port whose server gave no answer in time.
    enum Result { Opens, Missing, NoAccess, Busy, Failed, NotSerial, TimedOut };
    DeviceProbe() = default;
    DeviceProbe(Result r, QString why, QString accessGroup = QString())
        : result(r), reason(std::move(why)), group(std::move(accessGroup)) {}
    Result result = Opens;
    QString reason; // the system's words, empty when it opens
    // NoAccess: the group that may open it and that this user is not in, empty when joining
    // a group would not help.
    QString group;
};

// What a look at a network serial port (rfc2217://HOST:PORT) found.
struct NetworkProbe {
    enum Result { Reachable, Refused, NoSuchHost, TimedOut };
    Result result = Reachable;
    QString reason;         // the words of a failure, with the address
    qint64 roundTripUs = 0; // when reachable
};

// The serial devices present, and a look at whether one can be opened now.
class SerialDeviceList {
public:
    virtual ~SerialDeviceList() = default;
    virtual QList<SerialDevice> devices() = 0;
    // Opens the device and closes it again at once.
    virtual DeviceProbe probe(const QString& path) = 0;
    // Connects to a network serial port, hears the server agree to carry the line settings,
    // and disconnects; by default over the network, waiting up to timeoutMs with events.
    virtual NetworkProbe probeNetwork(const QString& url, int timeoutMs = 3000);
};

// Where the stable names of USB serial devices live.
extern const char* const SerialByIdFolder;

// The by-id names in folder, keyed by the device path each one points to.
QMap<QString, QString> ByIdNames(const QString& folder = QString::fromLatin1(SerialByIdFolder));

// The devices QSerialPortInfo::availablePorts() lists, each with its by-id name from
// byIdFolder; probe() opens the device as DeviceLock does, busy when another program holds
// it by a flock or a lock file in lockFolder (or where Qt's serial port keeps them).
class QtSerialDeviceList : public SerialDeviceList {
public:
    explicit QtSerialDeviceList(QString byIdFolder = QString::fromLatin1(SerialByIdFolder),
                                QString lockFolder = QStringLiteral("/var/lock"))
        : m_byIdFolder(std::move(byIdFolder)), m_lockFolder(std::move(lockFolder)) {}
    QList<SerialDevice> devices() override;
    DeviceProbe probe(const QString& path) override;

private:
    QString m_byIdFolder;
    QString m_lockFolder;
};
