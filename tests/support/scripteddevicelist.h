#pragma once

#include "link/port/devicelist.h"

#include <QMap>

// A device list of the test's own: the devices it holds now, and what opening a path
// gives (a path not in `probes` opens when a listed device has it, else is missing).
struct ScriptedDeviceList : SerialDeviceList {
    QList<SerialDevice> present;
    QMap<QString, DeviceProbe> probes;
    int reads = 0;
    int probed = 0; // how often a device was opened to look at it
    // What connecting to a network serial port finds (a URL not here: refused), and how often
    // one was connected to.
    QMap<QString, NetworkProbe> networks;
    int connected = 0;

    QList<SerialDevice> devices() override {
        ++reads;
        return present;
    }
    DeviceProbe probe(const QString& path) override {
        ++probed;
        if (probes.contains(path)) return probes.value(path);
        for (const SerialDevice& d : present)
            if (d.path == path) return {};
        return {DeviceProbe::Missing, QStringLiteral("No such file or directory")};
    }
    NetworkProbe probeNetwork(const QString& url, int) override {
        ++connected;
        if (networks.contains(url)) return networks.value(url);
        return {NetworkProbe::Refused,
                url + QStringLiteral(": connection refused: nothing listens on that port")};
    }
};

inline SerialDevice FtdiAdapter() {
    return {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
            QStringLiteral("A50285BI"),
            QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")};
}
