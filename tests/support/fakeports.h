#pragma once

#include "link/port/commport.h"
#include "link/port/forwardingcommport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// Hand-rolled serial ports for tests that need a port the emulated Kiv does not give.

// One write as the line carried it: the port, the settings in force and the bytes.
struct PortWrite {
    int port;
    QString settings;
    QByteArray bytes;
};

// Hands everything to the port behind it and notes each write as the line carried it.
class TracePort : public ForwardingCommPort {
public:
    TracePort(std::unique_ptr<CommPort> inner, std::vector<PortWrite>& log);
    void output(const QByteArray& bytes) override;

private:
    std::vector<PortWrite>& m_log;
};

// A port that never opens, for the reason given: by default one someone else holds
// ("Device or resource busy"); RefusedPort("/dev/ttyUSB0: Permission denied",
// "/dev/ttyUSB0") is a device this user may not open.
class RefusedPort : public CommPort {
public:
    explicit RefusedPort(QString reason = QStringLiteral("Device or resource busy"),
                         QString device = QString())
        : m_reason(std::move(reason)), m_device(std::move(device)) {}
    void setCommPort(int p) override { m_port = p; }
    int commPort() const override { return m_port; }
    bool setSettings(const PortSettings&) override { return true; }
    PortSettings settings() const override { return PortSettings(); }
    void setPortOpen(bool) override {}
    bool portOpen() const override { return false; }
    void output(const QByteArray&) override {}
    int inBufferCount() override { return 0; }
    QByteArray input() override { return {}; }
    QString errorString() const override { return m_reason; }
    QString deviceName() const override { return m_device; }

private:
    QString m_reason;
    QString m_device;
    int m_port = 1;
};

// A port that records what it was asked to do, as "open 3 2400,e,8,1", "write 01 02"
// and "close"; port numbers in `busy` fail to open. It never receives anything.
class RecordingPort : public CommPort {
public:
    QList<int> busy;
    QStringList log;
    int port = 1;
    PortSettings currentSettings;
    bool open = false;

    void setCommPort(int p) override { port = p; }
    int commPort() const override { return port; }
    bool setSettings(const PortSettings& s) override;
    PortSettings settings() const override { return currentSettings; }
    void setPortOpen(bool o) override;
    bool portOpen() const override { return open; }
    void output(const QByteArray& b) override;
    int inBufferCount() override { return 0; }
    QByteArray input() override { return {}; }
    QString errorString() const override;
};
