#pragma once

#include "link/port/commport.h"
#include "link/port/networkport.h"
#include "link/port/telnetcomport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>
#include <vector>

class QTcpSocket;

// The first use of each line setting on a connection is confirmed by the server before the
// first byte at it goes out: setSettings() returns at once and output() queues bytes behind
// a setting not yet confirmed, so the queue moves while the caller's waits process events.
// A switch back to a setting the server confirmed before on this connection goes out with
// its bytes right behind it; its answer is checked when it comes, and one that differs ends
// the connection before any further byte. Before the server is asked for new settings, the
// bytes already written must have left its line: the server has read them once it answers
// a query sent after them, and then they still take their time on the wire at the rate in
// force. A server that refuses or does not confirm a setting ends the connection before any
// byte goes out at a setting it never took.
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
        bool holds = true; // a setting's answer that bytes wait for; else checked as it comes
    };

    void open();
    // Connects to the server; false, the port failed with the reason, when it cannot.
    bool reach();
    enum class Agreed { Yes, No, Gone };
    // The server's agreement to COM-PORT-OPTION and its confirmation of the settings
    // (Gone: this object went meanwhile).
    Agreed agree();
    void close(bool drainFirst);
    void fail(State state, DeviceProbe::Result result, const QString& why);
    void lose(const QString& why);
    // Runs events until done() or the time is up; false when this object went meanwhile.
    bool waitFor(const std::function<bool()>& done, int ms);
    void readable();
    void comPortAnswer(quint8 code, const QByteArray& value);
    // Ends the connection for a setting the server did not take, with the reason.
    void refuse(const QString& refusal);
    // Whether the server confirmed these settings before on this connection.
    bool taken(const PortSettings& s) const;
    void sendRaw(const QByteArray& bytes);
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

    TelnetClient m_telnet;
    QByteArray m_in;

    // The line.
    QElapsedTimer m_clock;
    PortSettings m_confirmed;
    bool m_confirmedKnown = false;
    PortSettings m_asked;              // what the settings in flight ask for
    int m_confirmsOut = 0;             // setting answers still to come that bytes wait for
    int m_checksOut = 0;               // answers to settings taken before, still to be checked
    std::vector<PortSettings> m_taken; // settings the server confirmed on this connection
    QString m_refusal;                 // why a setting was not taken
    std::deque<Item> m_queue;
    std::deque<Expected> m_expected;
    qint64 m_unprovenWireUs = 0; // bytes written since the last query
    int m_queriesOut = 0;
    qint64 m_lineFreeUs = 0; // when what the server has read has left its line
    QTimer m_lineTimer;
    qint64 m_rttUs = 0;
};
