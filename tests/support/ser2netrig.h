#pragma once

// A real RFC 2217 server for tests: ser2net (Debian's package) started on 127.0.0.1 at a
// free port with a configuration of its own in a temporary folder, in front of a serial
// device (usually an emulated Kiv's pseudo-terminal); and a TCP relay that delays every
// chunk by a fixed time each way, for a far-away server.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// A port nobody listens on now (bound once and let go).
quint16 FreeLoopbackPort();

// While it lives, a network port (and a kivtool started meanwhile) gives the server 300 ms,
// not 3 s, to agree to carry line settings (SKE_TEST_RFC2217_AGREE_MS): for a server that
// never agrees, whose refusal is then said as soon. A server that does agree is never
// tested under it.
class ShortAgreement {
public:
    ShortAgreement() { qputenv("SKE_TEST_RFC2217_AGREE_MS", "300"); }
    ~ShortAgreement() { qunsetenv("SKE_TEST_RFC2217_AGREE_MS"); }
    ShortAgreement(const ShortAgreement&) = delete;
    ShortAgreement& operator=(const ShortAgreement&) = delete;
};

class Ser2netServer {
public:
    ~Ser2netServer() { stop(); }
    // accepter "telnet(rfc2217)" or "tcp"; false with why() when ser2net is missing or does
    // not come up.
    bool start(const QString& device, const QString& accepter = QStringLiteral("telnet(rfc2217)"));
    void stop();
    quint16 port() const { return m_port; }
    QString url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(m_port); }
    QString why() const { return m_why; }
    static QString Program(); // the ser2net found, or empty

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_why;
};

// Forwards 127.0.0.1:port() to target, each chunk held delayMs in each direction, so the
// round trip grows by twice that. Runs on the event loop of the thread that made it.
class DelayRelay : public QObject {
public:
    DelayRelay(quint16 target, int delayMs);
    ~DelayRelay() override;
    quint16 port() const;
    QString url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port()); }

private:
    void accept();
    QTcpServer* m_server;
    quint16 m_target;
    int m_delayMs;
};

// A server that speaks telnet and agrees to COM-PORT-OPTION, but answers a SET-BAUDRATE for
// refusedBaud with baudAnswered, as a device server that cannot do a rate does; with
// honoured, only from that ask of the rate on (it confirms the rate that many times first),
// and with silent, it then gives no answer at all. Records the data bytes it receives.
class RefusingComPortServer : public QObject {
public:
    RefusingComPortServer(quint32 refusedBaud, quint32 baudAnswered, int honoured = 0, bool silent = false);
    quint16 port() const;
    QString url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port()); }
    QByteArray data() const { return m_data; }

private:
    void readable(QTcpSocket* s);
    QTcpServer* m_server;
    quint32 m_refused, m_answered;
    int m_honoured;
    bool m_silent;
    QByteArray m_data;
    QByteArray m_pending;
};
