#pragma once

#include "link/port/devicelist.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A port's line settings as a value: baud, parity letter (n, o or e), data bits, stop
// bits. Text ("9600,n,8,2") is parsed where it comes in (ParsePortSettings) and written
// where it goes out (text()).
struct PortSettings {
    int baud = 9600;
    char parity = 'n'; // 'n', 'o' or 'e'
    int dataBits = 8;
    int stopBits = 1;

    bool operator==(const PortSettings& o) const {
        return baud == o.baud && parity == o.parity && dataBits == o.dataBits && stopBits == o.stopBits;
    }
    bool operator!=(const PortSettings& o) const { return !(*this == o); }
    QString text() const; // back to "9600,n,8,2"
    // What a port takes: a positive baud, a parity letter n/o/e, 5 to 8 data bits, 1 or 2
    // stop bits.
    bool valid() const {
        return baud > 0 && (parity == 'n' || parity == 'o' || parity == 'e') && dataBits >= 5 &&
               dataBits <= 8 && (stopBits == 1 || stopBits == 2);
    }
    // Bits one byte takes on the line: a start bit, the data, a parity bit unless 'n', the stop bits.
    int bitsPerByte() const { return 1 + dataBits + (parity == 'n' ? 0 : 1) + stopBits; }
};

// Strict: four comma-separated fields of valid settings, the parity letter in either case.
// Anything else is no settings at all.
std::optional<PortSettings> ParsePortSettings(const QString& text);

// The serial port as the device code drives it: a port number, line settings,
// open/close, unbuffered binary output and polled input.
class CommPort {
public:
    virtual ~CommPort() = default;

    // Port number 1-4; takes effect at the next open.
    virtual void setCommPort(int port) = 0;
    virtual int commPort() const = 0;

    // Applies to bytes written afterwards, also while open; bytes already written
    // leave with the settings they were written under. False for settings that are not
    // valid(), which change nothing.
    virtual bool setSettings(const PortSettings& settings) = 0;
    virtual PortSettings settings() const = 0;

    // true opens (fails quietly when the port is absent or busy), false closes.
    virtual void setPortOpen(bool open) = 0;
    virtual bool portOpen() const = 0;

    // Bytes leave in order, untranslated; returns at once. Ignored while closed.
    virtual void output(const QByteArray& bytes) = 0;
    // Number of received bytes waiting.
    virtual int inBufferCount() = 0;
    // All waiting bytes, removed from the buffer.
    virtual QByteArray input() = 0;

    // Why the last open failed or the port was lost; empty when nothing went wrong.
    virtual QString errorString() const = 0;
    // How the last open went, where the backend can tell more than that it failed.
    virtual DeviceProbe::Result openResult() const {
        return errorString().isEmpty() ? DeviceProbe::Opens : DeviceProbe::Failed;
    }
    // What the last open found worth saying although it opened, e.g. "also open in
    // ModemManager (pid 812)"; empty for nothing.
    virtual QString openWarning() const { return QString(); }

    // The device the port opens or last tried to open, for messages; empty when it names
    // none.
    virtual QString deviceName() const { return QString(); }

    // Time to add to a reply wait that starts now, for a line that is far away: the round
    // trip to a network serial port and what its queue still has to do. 0 for a local line.
    virtual int replyAllowanceMs() const { return 0; }
};
