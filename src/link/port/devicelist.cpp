#include "link/port/devicelist.h"

#include <QCoreApplication>

#include "link/port/portlock.h"
#include "link/port/rfc2217commport.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <cerrno>
#include <cstring>

const char* const SerialByIdFolder = "/dev/serial/by-id";

QString SerialDevice::shortName() const {
    const QString file = QFileInfo(path).fileName();
    const QString word = description.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return word.isEmpty() ? file : QStringLiteral("%1 (%2)").arg(file, word);
}

QMap<QString, QString> ByIdNames(const QString& folder) {
    QMap<QString, QString> names;
    const QDir dir(folder);
    const QFileInfoList links =
        dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        const QString target = link.canonicalFilePath();
        // Two names for one device: the first in name order, so the choice is stable.
        if (!target.isEmpty() && !names.contains(target)) names.insert(target, link.absoluteFilePath());
    }
    return names;
}

QList<SerialDevice> QtSerialDeviceList::devices() {
    const QMap<QString, QString> byId = ByIdNames(m_byIdFolder);
    QList<SerialDevice> list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
        d.path = info.systemLocation();
        d.description = info.description();
        d.manufacturer = info.manufacturer();
        d.serialNumber = info.serialNumber();
        d.byId = byId.value(QFileInfo(d.path).canonicalFilePath());
        list.append(d);
    }
    return list;
}

DeviceProbe QtSerialDeviceList::probe(const QString& path) {
#if defined(Q_OS_UNIX)
    // Without Qt's serial port, which would delete another program's lock file that it
    // takes for stale. Nothing is written and nothing removed.
    DeviceLock lock(m_lockFolder);
    return lock.acquire(path);
#else
    QSerialPort port(path);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {};
    }
    DeviceProbe p;
    p.reason = port.errorString();
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        p.result = DeviceProbe::Missing;
        break;
    case QSerialPort::PermissionError:
        // Qt says PermissionError for a refused open, another program's lock and EBUSY.
        if (p.reason == QString::fromLocal8Bit(std::strerror(EACCES))) {
            p.result = DeviceProbe::NoAccess;
        } else {
            p.result = DeviceProbe::Busy;
            p.reason = QCoreApplication::translate("PortLock", "in use by another program");
        }
        break;
    default:
        p.result = DeviceProbe::Failed;
        break;
    }
    return p;
#endif
}

NetworkProbe SerialDeviceList::probeNetwork(const QString& url, int timeoutMs) {
    Rfc2217CommPort port(url);
    port.setOpenTimeoutMs(timeoutMs);
    port.setPortOpen(true);
    NetworkProbe p;
    p.reason = port.errorString();
    p.roundTripUs = port.roundTripUs();
    switch (port.state()) {
    case Rfc2217CommPort::State::Reachable:
        p.result = port.portOpen() ? NetworkProbe::Reachable : NetworkProbe::Refused;
        break;
    case Rfc2217CommPort::State::Refused:
        p.result = NetworkProbe::Refused;
        break;
    case Rfc2217CommPort::State::NoSuchHost:
        p.result = NetworkProbe::NoSuchHost;
        break;
    case Rfc2217CommPort::State::TimedOut:
        p.result = NetworkProbe::TimedOut;
        break;
    }
    // Nothing goes out to the line: only the negotiation and the settings' questions.
    port.setPortOpen(false);
    return p;
}
