#include "link/port/rfc2217commport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

const char* const NetworkPortScheme = "rfc2217://";

namespace {
// Telnet (RFC 854, 856, 858) and its COM-PORT-OPTION (RFC 2217).
constexpr quint8 IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr quint8 OptBinary = 0, OptSga = 3, OptComPort = 44;
constexpr quint8 SetBaudrate = 1, SetDatasize = 2, SetParity = 3, SetStopsize = 4, SetControl = 5;
constexpr quint8 ServerOffset = 100;
// The query that proves the server has read what came before it: "what is the flow
// control?", which changes nothing on the line.
constexpr quint8 FlowQuery = 0;
// Time between the server reading bytes and starting to send them, on top of the proof.
constexpr qint64 HandOverUs = 2000;
// How long a server that speaks first is given to do so before we offer the option.
constexpr int GreetingMs = 300;
// How long the server has to agree to the option and confirm the first settings.
constexpr int AgreeMs = 3000;

quint32 parityCode(char p) {
    return p == 'o' ? 2 : p == 'e' ? 3 : 1;
}
QString parityWord(quint32 code) {
    switch (code) {
    case 1:
        return QCoreApplication::translate("Rfc2217CommPort", "no parity");
    case 2:
        return QCoreApplication::translate("Rfc2217CommPort", "odd parity");
    case 3:
        return QCoreApplication::translate("Rfc2217CommPort", "even parity");
    default:
        return QCoreApplication::translate("Rfc2217CommPort", "parity %1").arg(code);
    }
}
} // namespace

bool IsNetworkPortValue(const QString& value) {
    return value.trimmed().startsWith(QLatin1String(NetworkPortScheme), Qt::CaseInsensitive);
}

QString NetworkAddress::text() const {
    const QString h = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("%1:%2").arg(h).arg(port);
}

std::optional<NetworkAddress> ParseNetworkPort(const QString& value) {
    const QString v = value.trimmed();
    if (!IsNetworkPortValue(v)) return std::nullopt;
    QString rest = v.mid(int(qstrlen(NetworkPortScheme)));
    if (rest.endsWith(QLatin1Char('/'))) rest.chop(1);
    QString host, port;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = int(rest.indexOf(QLatin1Char(']')));
        if (close < 0 || rest.mid(close + 1, 1) != QLatin1String(":")) return std::nullopt;
        host = rest.mid(1, close - 1);
        port = rest.mid(close + 2);
    } else {
        const int colon = int(rest.lastIndexOf(QLatin1Char(':')));
        if (colon < 0) return std::nullopt;
        host = rest.left(colon);
        port = rest.mid(colon + 1);
        if (host.contains(QLatin1Char(':'))) return std::nullopt; // an IPv6 address needs brackets
    }
    // The host is the resolver's to judge; only what cannot be part of one is refused here.
    static const QString notInHost = QStringLiteral("/@?# \t[]");
    if (host.isEmpty() ||
        std::any_of(host.begin(), host.end(), [](QChar c) { return notInHost.contains(c); }))
        return std::nullopt;
    bool ok = false;
    const uint n = port.toUInt(&ok);
    if (!ok || n < 1 || n > 65535 || port.startsWith(QLatin1Char('+'))) return std::nullopt;
    return NetworkAddress{host, quint16(n)};
}

QString NoLineSettingsText(const QString& address) {
    return QCoreApplication::translate(
               "Rfc2217CommPort",
               "%1: the server does not carry line settings (RFC 2217), which the Kiv needs")
        .arg(address);
}

Rfc2217CommPort::Rfc2217CommPort(const QString& url, QObject* parent)
    : QObject(parent), m_url(url.trimmed()), m_address(ParseNetworkPort(url)) {
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_lineTimer, &QTimer::timeout, this, &Rfc2217CommPort::pump);
    m_clock.start();
}

Rfc2217CommPort::~Rfc2217CommPort() {
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
    }
}

bool Rfc2217CommPort::setSettings(const PortSettings& s) {
    if (!s.valid()) return false;
    m_settings = s;
    if (portOpen()) {
        // Settings one after the other with nothing written between: only the last counts.
        if (!m_queue.empty() && m_queue.back().isSettings)
            m_queue.back().settings = s;
        else
            m_queue.push_back(Item{true, {}, s});
        pump();
    }
    return true;
}

void Rfc2217CommPort::setPortOpen(bool open) {
    if (open)
        this->open();
    else
        close(true);
}

bool Rfc2217CommPort::portOpen() const {
    return m_open && !m_lost;
}

void Rfc2217CommPort::output(const QByteArray& bytes) {
    if (!portOpen() || bytes.isEmpty()) return;
    if (!m_queue.empty() && !m_queue.back().isSettings)
        m_queue.back().data.append(bytes);
    else
        m_queue.push_back(Item{false, bytes, {}});
    pump();
}

int Rfc2217CommPort::inBufferCount() {
    return int(m_in.size());
}

QByteArray Rfc2217CommPort::input() {
    QByteArray out;
    out.swap(m_in);
    return out;
}

int Rfc2217CommPort::replyAllowanceMs() const {
    if (!portOpen()) return 0;
    // One round trip for the reply itself, and one for each answer the queue still waits
    // for: a setting's confirmation, the proof that written bytes were read.
    qint64 trips = 1 + (m_confirmsOut > 0 ? 1 : 0) + (m_queriesOut > 0 || m_unprovenWireUs > 0 ? 1 : 0);
    qint64 lineUs = std::max<qint64>(0, m_lineFreeUs - nowUs());
    for (const Item& i : m_queue)
        if (i.isSettings) trips += 2;
    const qint64 us = trips * m_rttUs + lineUs + (m_rttUs > 0 ? HandOverUs : 0);
    return int((us + 999) / 1000);
}

qint64 Rfc2217CommPort::wireUs(qsizetype bytes) const {
    return qint64(bytes) * m_confirmed.bitsPerByte() * 1000000 / std::max(1, m_confirmed.baud);
}

bool Rfc2217CommPort::waitFor(const std::function<bool()>& done, int ms) {
    QPointer<Rfc2217CommPort> self(this);
    const qint64 endUs = nowUs() + qint64(ms) * 1000;
    while (!done() && nowUs() < endUs) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
        if (!self) return false;
    }
    return true;
}

void Rfc2217CommPort::fail(State state, DeviceProbe::Result result, const QString& why) {
    m_state = state;
    m_result = result;
    m_error = why;
    m_open = false;
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void Rfc2217CommPort::lose(const QString& why) {
    if (!m_open || m_lost) return;
    m_lost = true;
    m_queue.clear();
    m_lineTimer.stop();
    m_error = QStringLiteral("%1: %2").arg(m_address ? m_address->text() : m_url, why);
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void Rfc2217CommPort::open() {
    if (portOpen()) return;
    close(false);
    m_error.clear();
    m_result = DeviceProbe::Opens;
    m_state = State::Reachable;
    m_lost = false;
    m_in.clear();
    m_rx = Rx::Data;
    m_heard = m_comPort = m_comPortRefused = false;
    std::fill(std::begin(m_weWill), std::end(m_weWill), false);
    std::fill(std::begin(m_weDo), std::end(m_weDo), false);
    m_queue.clear();
    m_expected.clear();
    m_confirmsOut = m_queriesOut = 0;
    m_unprovenWireUs = 0;
    m_lineFreeUs = 0;
    m_confirmedKnown = false;
    m_refusal.clear();
    if (!m_address) {
        fail(State::Refused, DeviceProbe::Failed,
             tr("%1: not a network port; write it as rfc2217://HOST:PORT").arg(m_url));
        return;
    }
    const QString where = m_address->text();

    m_socket = new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QTcpSocket* socket = m_socket;
    connect(socket, &QTcpSocket::readyRead, this, &Rfc2217CommPort::readable);
    connect(socket, &QTcpSocket::disconnected, this, [this] { lose(tr("the connection was lost")); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            lose(tr("the connection was lost"));
    });
    socket->connectToHost(m_address->host, m_address->port);
    QPointer<QTcpSocket> guard(socket);
    auto settled = [guard] {
        return !guard || guard->state() == QAbstractSocket::ConnectedState ||
               guard->state() == QAbstractSocket::UnconnectedState;
    };
    if (!waitFor(settled, m_openTimeoutMs)) return;
    if (!guard) return;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        switch (socket->error()) {
        case QAbstractSocket::HostNotFoundError:
            fail(State::NoSuchHost, DeviceProbe::Missing, tr("%1: no such host").arg(where));
            return;
        case QAbstractSocket::ConnectionRefusedError:
            fail(State::Refused, DeviceProbe::Failed,
                 tr("%1: connection refused: nothing listens on that port").arg(where));
            return;
        case QAbstractSocket::SocketTimeoutError:
        case QAbstractSocket::UnknownSocketError:
            if (socket->state() != QAbstractSocket::UnconnectedState) break;
            [[fallthrough]];
        default:
            fail(State::Refused, DeviceProbe::Failed,
                 QStringLiteral("%1: %2").arg(where, socket->errorString()));
            return;
        }
        fail(State::TimedOut, DeviceProbe::TimedOut, tr("%1: no answer (timed out)").arg(where));
        return;
    }
    m_open = true; // for lose(); the caller sees the port open once the server has agreed
    enum class Agreed { Yes, No, Gone };
    const Agreed agreed = [&] {
        // A telnet server speaks first; give it the time to, so that a plain TCP tunnel
        // that stays silent gets our offer only after a pause.
        if (!waitFor([this] { return m_heard || m_lost; }, GreetingMs)) return Agreed::Gone;
        if (m_lost) return Agreed::No;
        QByteArray offer;
        for (const auto& [verb, option] : {std::pair{WILL, OptComPort},
                                           {WILL, OptBinary},
                                           {DO, OptBinary},
                                           {WILL, OptSga},
                                           {DO, OptSga}}) {
            bool& done = (verb == WILL ? m_weWill : m_weDo)[option];
            if (done) continue;
            done = true;
            offer.append(char(IAC)).append(char(verb)).append(char(option));
        }
        sendRaw(offer);
        if (!waitFor([this] { return m_comPort || m_comPortRefused || m_lost; }, AgreeMs))
            return Agreed::Gone;
        if (!m_comPort || m_lost) return Agreed::No;
        const qint64 sentUs = nowUs();
        askSettings(m_settings);
        if (!waitFor([this] { return m_confirmsOut == 0 || m_lost; }, AgreeMs)) return Agreed::Gone;
        if (m_lost || m_confirmsOut > 0 || !m_refusal.isEmpty()) return Agreed::No;
        m_rttUs = std::max<qint64>(1, nowUs() - sentUs);
        return Agreed::Yes;
    }();
    if (agreed == Agreed::Gone) return;
    if (agreed == Agreed::No) {
        QString why = NoLineSettingsText(where);
        // A connection lost after the server agreed is no refusal of the settings.
        if (m_lost && m_comPort && m_refusal.isEmpty() && m_confirmsOut == 0) why = m_error;
        if (!m_refusal.isEmpty()) why += QStringLiteral(" (%1)").arg(m_refusal);
        m_lost = false;
        fail(State::Refused, DeviceProbe::Failed, why);
    }
}

void Rfc2217CommPort::close(bool drainFirst) {
    if (m_socket && portOpen() && drainFirst) {
        // What the caller wrote last (a restart's closing byte) still goes out, at its setting.
        const int ms = 2000 + int(4 * m_rttUs / 1000);
        if (!waitFor([this] { return !portOpen() || (m_queue.empty() && m_confirmsOut == 0); }, ms)) return;
        if (m_socket) m_socket->flush();
    }
    m_lineTimer.stop();
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->disconnectFromHost();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_open = false;
    m_lost = false;
    m_queue.clear();
    m_expected.clear();
}

void Rfc2217CommPort::sendRaw(const QByteArray& bytes) {
    if (m_socket && !bytes.isEmpty()) m_socket->write(bytes);
}

void Rfc2217CommPort::sendComPort(quint8 command, const QByteArray& value) {
    QByteArray sb;
    sb.append(char(IAC)).append(char(SB)).append(char(OptComPort)).append(char(command));
    for (char c : value) {
        sb.append(c);
        if (quint8(c) == IAC) sb.append(c);
    }
    sb.append(char(IAC)).append(char(SE));
    sendRaw(sb);
}

void Rfc2217CommPort::askSettings(const PortSettings& target) {
    m_asked = target;
    m_refusal.clear();
    const qint64 now = nowUs();
    auto ask = [&](quint8 command, quint32 value, int width) {
        QByteArray v;
        for (int i = width - 1; i >= 0; --i)
            v.append(char((value >> (8 * i)) & 0xFF));
        sendComPort(command, v);
        m_expected.push_back(Expected{quint8(command + ServerOffset), value, 0, now});
        ++m_confirmsOut;
    };
    const bool all = !m_confirmedKnown;
    if (all || target.baud != m_confirmed.baud) ask(SetBaudrate, quint32(target.baud), 4);
    if (all || target.dataBits != m_confirmed.dataBits) ask(SetDatasize, quint32(target.dataBits), 1);
    if (all || target.parity != m_confirmed.parity) ask(SetParity, parityCode(target.parity), 1);
    if (all || target.stopBits != m_confirmed.stopBits) ask(SetStopsize, quint32(target.stopBits), 1);
    if (m_confirmsOut == 0) m_confirmed = target;
}

void Rfc2217CommPort::sendQuery() {
    sendComPort(SetControl, QByteArray(1, char(FlowQuery)));
    m_expected.push_back(Expected{quint8(SetControl + ServerOffset), 0, m_unprovenWireUs, nowUs()});
    m_unprovenWireUs = 0;
    ++m_queriesOut;
}

void Rfc2217CommPort::pump() {
    if (!portOpen() || !m_socket) return;
    bool wrote = false;
    while (!m_queue.empty()) {
        Item& item = m_queue.front();
        if (m_confirmsOut > 0) break; // nothing passes a setting the server has not confirmed
        if (item.isSettings) {
            if (item.settings == m_confirmed) {
                m_queue.pop_front();
                continue;
            }
            // The bytes before the change must have left the server's line first.
            if (m_unprovenWireUs > 0 || m_queriesOut > 0) break;
            const qint64 now = nowUs();
            if (now < m_lineFreeUs) {
                m_lineTimer.start(int((m_lineFreeUs - now + 999) / 1000));
                break;
            }
            const PortSettings s = item.settings;
            m_queue.pop_front();
            askSettings(s);
            continue;
        }
        QByteArray escaped;
        escaped.reserve(item.data.size() + 4);
        for (char c : item.data) {
            escaped.append(c);
            if (quint8(c) == IAC) escaped.append(c);
        }
        m_unprovenWireUs += wireUs(item.data.size());
        m_queue.pop_front();
        sendRaw(escaped);
        wrote = true;
    }
    if (wrote && m_queriesOut == 0) sendQuery();
}

void Rfc2217CommPort::readable() {
    if (!m_socket) return;
    const QByteArray bytes = m_socket->readAll();
#if defined(Q_OS_LINUX)
    // Acknowledge at once, not up to 40 ms later: a server that sends small pieces with
    // Nagle's rule (ser2net does) holds a Kiv's answer back until our acknowledgement comes.
    // The kernel forgets the setting after a while, so it is given after every read.
    const int one = 1;
    ::setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
#endif
    if (!bytes.isEmpty()) m_heard = true;
    QPointer<Rfc2217CommPort> self(this);
    for (char ch : bytes) {
        const quint8 c = quint8(ch);
        switch (m_rx) {
        case Rx::Data:
            if (c == IAC)
                m_rx = Rx::Iac;
            else
                m_in.append(ch);
            break;
        case Rx::Iac:
            if (c == IAC) {
                m_in.append(ch);
                m_rx = Rx::Data;
            } else if (c == WILL || c == WONT || c == DO || c == DONT) {
                m_verb = c;
                m_rx = Rx::Verb;
            } else if (c == SB) {
                m_sb.clear();
                m_rx = Rx::Sb;
            } else {
                m_rx = Rx::Data; // NOP, GA and the like carry nothing for us
            }
            break;
        case Rx::Verb:
            m_rx = Rx::Data;
            telnetCommand(m_verb, c);
            break;
        case Rx::Sb:
            if (c == IAC)
                m_rx = Rx::SbIac;
            else
                m_sb.append(ch);
            break;
        case Rx::SbIac:
            if (c == IAC) {
                m_sb.append(ch);
                m_rx = Rx::Sb;
            } else {
                m_rx = Rx::Data;
                if (c == SE) subnegotiation(m_sb);
            }
            break;
        }
        if (!self || !m_socket) return;
    }
}

void Rfc2217CommPort::telnetCommand(quint8 verb, quint8 option) {
    const bool ours = option == OptComPort || option == OptBinary || option == OptSga;
    auto reply = [this](quint8 v, quint8 o) {
        sendRaw(QByteArray().append(char(IAC)).append(char(v)).append(char(o)));
    };
    switch (verb) {
    case DO:
        if (option == OptComPort) m_comPort = true;
        if (ours && !m_weWill[option]) {
            m_weWill[option] = true;
            reply(WILL, option);
        } else if (!ours) {
            reply(WONT, option);
        }
        break;
    case DONT:
        if (option == OptComPort) m_comPortRefused = true;
        if (m_weWill[option]) {
            m_weWill[option] = false;
            reply(WONT, option);
        }
        break;
    case WILL:
        if ((option == OptBinary || option == OptSga) && !m_weDo[option]) {
            m_weDo[option] = true;
            reply(DO, option);
        } else if (option != OptBinary && option != OptSga && option != OptComPort) {
            reply(DONT, option); // no echo, nothing else
        }
        break;
    case WONT:
        if (m_weDo[option]) {
            m_weDo[option] = false;
            reply(DONT, option);
        }
        break;
    default:
        break;
    }
}

void Rfc2217CommPort::subnegotiation(const QByteArray& sb) {
    if (sb.size() < 2 || quint8(sb[0]) != OptComPort) return;
    comPortAnswer(quint8(sb[1]), sb.mid(2));
}

void Rfc2217CommPort::comPortAnswer(quint8 code, const QByteArray& value) {
    // Notifications of the line and modem state come unasked; only answers are matched.
    const auto it = std::find_if(m_expected.begin(), m_expected.end(),
                                 [code](const Expected& e) { return e.code == code; });
    if (it == m_expected.end()) return;
    const Expected e = *it;
    m_expected.erase(it);
    quint32 got = 0;
    for (char c : value)
        got = (got << 8) | quint8(c);
    if (code == SetControl + ServerOffset) {
        --m_queriesOut;
        // Read by the server by now; on its line at the latest the bytes' time from here.
        m_lineFreeUs = std::max(m_lineFreeUs, nowUs()) + e.wireUs + HandOverUs;
        if (m_unprovenWireUs > 0 && m_queriesOut == 0) sendQuery();
        pump();
        return;
    }
    if (value.isEmpty() || got != e.value) {
        QString asked, answered;
        switch (code - ServerOffset) {
        case SetBaudrate:
            asked = tr("%1 baud").arg(e.value);
            answered = tr("%1 baud").arg(got);
            break;
        case SetParity:
            asked = parityWord(e.value);
            answered = parityWord(got);
            break;
        case SetDatasize:
            asked = tr("%1 data bits").arg(e.value);
            answered = tr("%1 data bits").arg(got);
            break;
        default:
            asked = tr("%1 stop bits").arg(e.value);
            answered = tr("%1 stop bits").arg(got);
            break;
        }
        m_refusal = tr("asked for %1, it set %2").arg(asked, answered);
    }
    if (--m_confirmsOut > 0) return;
    if (!m_refusal.isEmpty()) {
        // Nothing more goes out: the next bytes would reach the Kiv at a setting it does not
        // listen at. Said as the loss of the port, with the reason.
        if (portOpen() && m_confirmedKnown) {
            const QString why =
                NoLineSettingsText(m_address->text()) + QStringLiteral(" (%1)").arg(m_refusal);
            lose(QString());
            m_error = why;
        }
        return;
    }
    m_confirmed = m_asked;
    m_confirmedKnown = true;
    pump();
}
