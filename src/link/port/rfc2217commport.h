#pragma once

#include "link/port/commport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

class QTcpSocket;

// The scheme of a network serial port: "rfc2217://HOST:PORT".
extern const char* const NetworkPortScheme; // "rfc2217://"

// Whether a port value or device path names a network serial port (by its scheme alone).
bool IsNetworkPortValue(const QString& value);

struct NetworkAddress {
    QString host;
    quint16 port = 0;
    QString text() const; // "HOST:PORT", as messages name it
};
// "rfc2217://HOST:PORT" (a bracketed IPv6 address too); nothing for anything else.
std::optional<NetworkAddress> ParseNetworkPort(const QString& value);

// "HOST:PORT: the server does not carry line settings (RFC 2217), which the Kiv needs".
QString NoLineSettingsText(const QString& address);

// A serial line behind a device server (ser2net, a commercial one), through the Telnet
// COM-PORT-OPTION of RFC 2217, on the Qt event loop of the thread that made it.
//
// Every change of settings is confirmed by the server before the first byte at it goes out:
// setSettings() returns at once and output() queues bytes behind a setting not yet
// confirmed, so the queue moves while the caller's waits process events. Before the server
// is asked for new settings, the bytes already written must have left its line: the server
// has read them once it answers a query sent after them, and then they still take their
// time on the wire at the rate in force. A server that refuses or does not confirm a
// setting ends the connection before any byte goes out at a setting it did not take.
// A parity error on the server's line cannot cross RFC 2217: such a byte arrives as the
// server read it, never as '?'.
class Rfc2217CommPort : public QObject, public CommPort {
    Q_OBJECT
public:
    explicit Rfc2217CommPort(const QString& url, QObject* parent = nullptr);
    ~Rfc2217CommPort() override;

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
    QString deviceName() const override { return m_url; }
    int replyAllowanceMs() const override;

    // How the last open ended, for the port list and the Ports dialog.
    enum class State { Reachable, Refused, NoSuchHost, TimedOut };
    State state() const { return m_state; }
    // The round trip measured at the last open, in microseconds.
    qint64 roundTripUs() const { return m_rttUs; }

    // The time an open may take to reach the server and to hear it agree.
    void setOpenTimeoutMs(int ms) { m_openTimeoutMs = ms; }

private:
    struct Item {
        bool isSettings = false;
        QByteArray data;
        PortSettings settings;
    };
    struct Expected {
        quint8 code;   // the server's answer code (ours + 100)
        quint32 value; // the value asked for, or 0 for a query
        qint64 wireUs; // a query: the line time of the bytes it proves read
        qint64 sentUs;
    };

    void open();
    void close(bool drainFirst);
    void fail(State state, DeviceProbe::Result result, const QString& why);
    void lose(const QString& why);
    // Runs events until done() or the time is up; false when this object went meanwhile.
    bool waitFor(const std::function<bool()>& done, int ms);
    void readable();
    void telnetCommand(quint8 verb, quint8 option);
    void subnegotiation(const QByteArray& sb);
    void comPortAnswer(quint8 code, const QByteArray& value);
    void sendRaw(const QByteArray& bytes);
    void sendComPort(quint8 command, const QByteArray& value);
    void askSettings(const PortSettings& target);
    void sendQuery();
    void pump();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    qint64 wireUs(qsizetype bytes) const;

    QString m_url;
    std::optional<NetworkAddress> m_address;
    QTcpSocket* m_socket = nullptr;
    int m_port = 1;
    PortSettings m_settings; // as last asked for by the caller
    QString m_error;
    DeviceProbe::Result m_result = DeviceProbe::Opens;
    State m_state = State::Reachable;
    int m_openTimeoutMs = 5000;
    bool m_open = false;
    bool m_lost = false;

    // The connection's telnet state.
    enum class Rx { Data, Iac, Verb, Sb, SbIac };
    Rx m_rx = Rx::Data;
    quint8 m_verb = 0;
    QByteArray m_sb;
    bool m_heard = false;   // the server said something
    bool m_comPort = false; // it agreed to COM-PORT-OPTION
    bool m_comPortRefused = false;
    bool m_weWill[256] = {}; // options we offered or agreed to
    bool m_weDo[256] = {};
    QByteArray m_in;

    // The line.
    QElapsedTimer m_clock;
    PortSettings m_confirmed;
    bool m_confirmedKnown = false;
    PortSettings m_asked;  // what the settings in flight ask for
    int m_confirmsOut = 0; // setting answers still to come
    QString m_refusal;     // why a setting was not taken
    std::deque<Item> m_queue;
    std::deque<Expected> m_expected;
    qint64 m_unprovenWireUs = 0; // bytes written since the last query
    int m_queriesOut = 0;
    qint64 m_lineFreeUs = 0; // when what the server has read has left its line
    QTimer m_lineTimer;
    qint64 m_rttUs = 0;
};
