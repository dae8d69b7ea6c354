#pragma once

#include "link/port/commport.h"
#include "link/port/paritymarkdecoder.h"
#include "link/port/portlock.h"

#include <QObject>
#include <QSerialPort>

#if defined(Q_OS_LINUX)
// Puts a tty into raw 8-bit mode at the settings (any rate, by number where it has no
// constant), with PARMRK marking bytes received with a parity or framing error; with
// drainFirst, after the bytes queued under the old settings have left.
bool SetTtyLine(int fd, const PortSettings& settings, bool drainFirst, QString& error);
#endif

// The serial port on a real device through QSerialPort. Binary, no flow control; a byte
// received with a parity error reads as '?'. A change of settings while open waits, with
// events running, until the bytes already written have left the line, then applies.
// While open it holds the device as the serial terminals do (DeviceLock): a device that
// another program holds is busy and is not opened at all.
class QtCommPort : public QObject, public CommPort {
    Q_OBJECT
public:
    // Port numbers map to devices through PortDeviceName at each open.
    explicit QtCommPort(QObject* parent = nullptr);
    // Always opens this device, whatever the port number.
    explicit QtCommPort(const QString& devicePath, QObject* parent = nullptr);
    ~QtCommPort() override;

    void setCommPort(int port) override { m_port = port; }
    int commPort() const override { return m_port; }

    bool setSettings(const PortSettings& settings) override;
    PortSettings settings() const override { return m_settings; }

    void setPortOpen(bool open) override;
    bool portOpen() const override;

    void output(const QByteArray& bytes) override;
    int inBufferCount() override;
    QByteArray input() override;

    QString errorString() const override { return m_error; }
    DeviceProbe::Result openResult() const override { return m_result; }
    QString openWarning() const override { return m_warning; }

    // The folder of the UUCP lock files (default /var/lock).
    void setLockFolder(const QString& folder) { m_lock.setLockFolder(folder); }

    // The device the next open uses.
    QString deviceName() const override;

    // Bytes kept between polls; the serial port reads ahead into its own buffer too.
    static constexpr qint64 ReadBufferSize = 65536;

private:
    void open();
    void close();
    // The open was refused by another program's hold on the device: says whose, or why.
    void refused(const QString& device);
    void onError(QSerialPort::SerialPortError error);
    void fetch();
    enum class Drained { Done, Lost, Destroyed };
    // Waits, running events, until written bytes have left the line, or the port or this
    // object went away meanwhile.
    Drained drain();
    // Puts the settings on the open port; afterOutput lets queued bytes leave first.
    bool apply(const PortSettings& s, bool afterOutput);

    QSerialPort m_serial;
    QString m_device; // fixed device, or empty to use the port number
    int m_port = 1;
    PortSettings m_settings;
    ParityMarkDecoder m_decoder;
    QByteArray m_in;
    QString m_error;
    QString m_openDevice; // as named at the last open, for messages
    bool m_lost = false;
    DeviceLock m_lock;
    DeviceProbe::Result m_result = DeviceProbe::Opens;
    QString m_warning;
    // A read that found nothing (another program took the bytes) stopped Qt's reading;
    // the next fetch starts it again.
    bool m_rearm = false;
};
