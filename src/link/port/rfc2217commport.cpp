#include "link/port/rfc2217commport.h"

#include "seams/testsetting.h"

#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

using namespace ComPort;

namespace {
// Time between the server reading bytes and starting to send them, on top of the proof.
constexpr qint64 HandOverUs = 2000;
// How long a server that speaks first is given to do so before we offer the option.
constexpr int GreetingMs = 300;
// How long the server has to agree to the option and confirm the first settings.
constexpr int AgreeMs = 3000;

// AgreeMs, or less where SKE_TEST_RFC2217_AGREE_MS (1 to 3000) is set: only the tests of a
// server that never agrees (a plain TCP tunnel) set it, to hear the refusal sooner. Users
// never set it.
int agreeMs() {
    return TestSetting("SKE_TEST_RFC2217_AGREE_MS", 1, AgreeMs, AgreeMs);
}
} // namespace

Rfc2217CommPort::Rfc2217CommPort(const QString& url, QObject* parent)
    : QObject(parent), m_url(url.trimmed()), m_address(ParseNetworkPort(url)) {
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_lineTimer, &QTimer::timeout, this, &Rfc2217CommPort::pump);
    m_clock.start();
    m_telnet.send = [this](const QByteArray& bytes) { sendRaw(bytes); };
    m_telnet.comPortAnswer = [this](quint8 code, const QByteArray& value) { comPortAnswer(code, value); };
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
    // A setting queued: the proof that the bytes before it left, and its confirmation unless
    // the server took it before.
    for (const Item& i : m_queue)
        if (i.isSettings) trips += taken(i.settings) ? 1 : 2;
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
    m_telnet.reset();
    m_queue.clear();
    m_expected.clear();
    m_confirmsOut = m_checksOut = m_queriesOut = 0;
    m_taken.clear();
    m_unprovenWireUs = 0;
    m_lineFreeUs = 0;
    m_confirmedKnown = false;
    m_refusal.clear();
    if (!m_address) {
        fail(State::Refused, DeviceProbe::Failed,
             tr("%1: not a network port; write it as rfc2217://HOST:PORT").arg(m_url));
        return;
    }
    if (!reach()) return;
    m_open = true; // for lose(); the caller sees the port open once the server has agreed
    const Agreed agreed = agree();
    if (agreed == Agreed::Gone) return;
    if (agreed == Agreed::No) {
        QString why = NoLineSettingsText(m_address->text());
        // A connection lost after the server agreed is no refusal of the settings.
        if (m_lost && m_telnet.comPortAgreed() && m_refusal.isEmpty() && m_confirmsOut == 0) why = m_error;
        if (!m_refusal.isEmpty()) why += QStringLiteral(" (%1)").arg(m_refusal);
        m_lost = false;
        fail(State::Refused, DeviceProbe::Failed, why);
    }
}

bool Rfc2217CommPort::reach() {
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
    if (!waitFor(settled, m_openTimeoutMs) || !guard) return false;
    if (socket->state() == QAbstractSocket::ConnectedState) return true;
    switch (socket->error()) {
    case QAbstractSocket::HostNotFoundError:
        fail(State::NoSuchHost, DeviceProbe::Missing, tr("%1: no such host").arg(where));
        return false;
    case QAbstractSocket::ConnectionRefusedError:
        fail(State::Refused, DeviceProbe::Failed,
             tr("%1: connection refused: nothing listens on that port").arg(where));
        return false;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::UnknownSocketError:
        if (socket->state() != QAbstractSocket::UnconnectedState) break;
        [[fallthrough]];
    default:
        fail(State::Refused, DeviceProbe::Failed, QStringLiteral("%1: %2").arg(where, socket->errorString()));
        return false;
    }
    fail(State::TimedOut, DeviceProbe::TimedOut, tr("%1: no answer (timed out)").arg(where));
    return false;
}

Rfc2217CommPort::Agreed Rfc2217CommPort::agree() {
    // A telnet server speaks first; give it the time to, so that a plain TCP tunnel that
    // stays silent gets our offer only after a pause.
    if (!waitFor([this] { return m_telnet.heard() || m_lost; }, GreetingMs)) return Agreed::Gone;
    if (m_lost) return Agreed::No;
    sendRaw(m_telnet.offer());
    auto answered = [this] { return m_telnet.comPortAgreed() || m_telnet.comPortRefused() || m_lost; };
    const int within = agreeMs();
    if (!waitFor(answered, within)) return Agreed::Gone;
    if (!m_telnet.comPortAgreed() || m_lost) return Agreed::No;
    const qint64 sentUs = nowUs();
    askSettings(m_settings);
    if (!waitFor([this] { return m_confirmsOut == 0 || m_lost; }, within)) return Agreed::Gone;
    if (m_lost || m_confirmsOut > 0 || !m_refusal.isEmpty()) return Agreed::No;
    m_rttUs = std::max<qint64>(1, nowUs() - sentUs);
    return Agreed::Yes;
}

void Rfc2217CommPort::close(bool drainFirst) {
    if (m_socket && portOpen() && drainFirst) {
        // What the caller wrote last (a restart's closing byte) still goes out, at its setting.
        const int ms = 2000 + int(4 * m_rttUs / 1000);
        // The answers to settings sent unconfirmed are heard too, so that one the server did
        // not take is known.
        auto sent = [this] {
            return !portOpen() || (m_queue.empty() && m_confirmsOut == 0 && m_checksOut == 0);
        };
        if (!waitFor(sent, ms)) return;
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

void Rfc2217CommPort::askSettings(const PortSettings& target) {
    m_asked = target;
    m_refusal.clear();
    const qint64 now = nowUs();
    // Settings the server took before on this connection are not waited for again.
    const bool holds = !taken(target);
    auto ask = [&](quint8 command, quint32 value, int width) {
        sendRaw(Command(command, value, width));
        m_expected.push_back(Expected{quint8(command + ServerOffset), value, 0, now, holds});
        ++(holds ? m_confirmsOut : m_checksOut);
    };
    const bool all = !m_confirmedKnown;
    if (all || target.baud != m_confirmed.baud) ask(SetBaudrate, quint32(target.baud), 4);
    if (all || target.dataBits != m_confirmed.dataBits) ask(SetDatasize, quint32(target.dataBits), 1);
    if (all || target.parity != m_confirmed.parity) ask(SetParity, ParityCode(target.parity), 1);
    if (all || target.stopBits != m_confirmed.stopBits) ask(SetStopsize, quint32(target.stopBits), 1);
    if (m_confirmsOut == 0) m_confirmed = target;
}

void Rfc2217CommPort::sendQuery() {
    sendRaw(Command(SetControl, FlowQuery, 1));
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
        m_unprovenWireUs += wireUs(item.data.size());
        const QByteArray data = Data(item.data);
        m_queue.pop_front();
        sendRaw(data);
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
    QPointer<Rfc2217CommPort> self(this);
    m_telnet.receive(bytes, m_in, [&self] { return self && self->m_socket; });
}

void Rfc2217CommPort::comPortAnswer(quint8 code, const QByteArray& value) {
    // Notifications of the line and modem state come unasked; only answers are matched.
    const auto it = std::find_if(m_expected.begin(), m_expected.end(),
                                 [code](const Expected& e) { return e.code == code; });
    if (it == m_expected.end()) return;
    const Expected e = *it;
    m_expected.erase(it);
    const quint32 got = Value(value);
    if (code == SetControl + ServerOffset) {
        --m_queriesOut;
        // Read by the server by now; on its line at the latest the bytes' time from here.
        m_lineFreeUs = std::max(m_lineFreeUs, nowUs()) + e.wireUs + HandOverUs;
        if (m_unprovenWireUs > 0 && m_queriesOut == 0) sendQuery();
        pump();
        return;
    }
    const QString refusal = value.isEmpty() || got != e.value ? RefusalText(code, e.value, got) : QString();
    if (!e.holds) {
        --m_checksOut;
        if (!refusal.isEmpty()) refuse(refusal);
        return;
    }
    if (!refusal.isEmpty()) m_refusal = refusal;
    if (--m_confirmsOut > 0) return;
    if (!m_refusal.isEmpty()) {
        // At the open, open() says why; afterwards the connection ends.
        if (m_confirmedKnown) refuse(m_refusal);
        return;
    }
    m_confirmed = m_asked;
    m_confirmedKnown = true;
    if (!taken(m_asked)) m_taken.push_back(m_asked);
    pump();
}

void Rfc2217CommPort::refuse(const QString& refusal) {
    // Nothing more goes out: the next bytes would reach the Kiv at a setting it does not
    // listen at. Said as the loss of the port, with the reason.
    if (!portOpen()) return;
    const QString why = NoLineSettingsText(m_address->text()) + QStringLiteral(" (%1)").arg(refusal);
    lose(QString());
    m_error = why;
}

bool Rfc2217CommPort::taken(const PortSettings& s) const {
    return std::find(m_taken.begin(), m_taken.end(), s) != m_taken.end();
}
