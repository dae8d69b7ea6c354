#include "link/emulator/kivemulatorpty.h"

#include "link/emulator/ptyline.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {
qint64 nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The time one byte takes on the line at these settings; 9600,e,8,1 where the terminal
// tells nothing.
qint64 byteUs(const std::optional<PortSettings>& line) {
    const PortSettings s = line.value_or(PortSettings{9600, 'e', 8, 1});
    return qint64(s.bitsPerByte()) * 1000000 / std::max(1, s.baud);
}
} // namespace

KivEmulatorPty::KivEmulatorPty(std::shared_ptr<KivEmulator> emulator, QObject* parent)
    : QObject(parent), m_emulator(std::move(emulator)) {
    m_quiet.setSingleShot(true);
    m_quiet.setTimerType(Qt::PreciseTimer);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        if (m_emulator) m_emulator->endOfBurst(nowUs());
    });
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &KivEmulatorPty::paced);
}

KivEmulatorPty::~KivEmulatorPty() {
    if (m_emulator) m_emulator->detach(*this);
    unplug();
}

void KivEmulatorPty::unplug() {
    delete m_notifier;
    m_notifier = nullptr;
    m_pace.stop();
    m_toKiv.clear();
    m_fromKiv.clear();
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    m_slave = m_master = -1;
}

bool KivEmulatorPty::open() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Raw from the start, so that nothing is echoed or translated before a client sets
    // its own mode.
    termios t{};
    if (::tcgetattr(m_slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
    }
    termios m{};
    if (::tcgetattr(m_master, &m) == 0) {
        ::cfmakeraw(&m);
        ::tcsetattr(m_master, TCSANOW, &m);
    }
    m_emulator->attach(*this);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readable(); });
    return true;
}

void KivEmulatorPty::kivTransmits(const QByteArray& bytes, int delayMs) {
    if (m_paceLine) {
        // One byte after the other from the Kiv's first, at the rate the line is set to.
        const qint64 perByte = byteUs(m_master >= 0 ? PtyLineSettings(m_master) : std::nullopt);
        qint64 at = std::max(m_fromKivFreeUs, nowUs() + qint64(std::max(0, delayMs)) * 1000);
        for (char c : bytes) {
            at += perByte;
            m_fromKiv.push_back({uint8_t(c), std::nullopt, at});
        }
        m_fromKivFreeUs = at;
        schedule();
        return;
    }
    if (delayMs <= 0)
        send(bytes);
    else
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, bytes] { send(bytes); });
}

void KivEmulatorPty::kivUnplugged() {
    // Closing both ends hangs the terminal up under the client, as a pulled adapter does.
    // Out of the notifier's own call, since the notifier goes with it.
    QTimer::singleShot(0, this, [this] { unplug(); });
}

void KivEmulatorPty::readable() {
    char buf[512];
    bool received = false;
    while (m_master >= 0) {
        // The settings in force now are those the bytes waiting were written under: the
        // other side gives them their time on the line before it changes them.
        const std::optional<PortSettings> terminal =
            m_checkLine || m_paceLine ? PtyLineSettings(m_master) : std::nullopt;
        const std::optional<PortSettings> line = m_checkLine ? terminal : std::nullopt;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) break;
        received = true;
        for (ssize_t i = 0; i < n; ++i) {
            if (!m_paceLine) {
                arrive(uint8_t(buf[i]), line, nowUs());
                continue;
            }
            m_toKivFreeUs = std::max(m_toKivFreeUs, nowUs()) + byteUs(terminal);
            m_toKiv.push_back({uint8_t(buf[i]), line, m_toKivFreeUs});
        }
    }
    if (!received) return;
    if (m_paceLine)
        paced();
    else
        m_quiet.start(int(KivEmulator::QuietUs / 1000) + 1); // the end of a burst is a quiet line
}

void KivEmulatorPty::arrive(uint8_t byte, const std::optional<PortSettings>& line, qint64 atUs) {
    if (m_checkLine) m_heard.push_back({byte, line});
    m_emulator->receive(byte, line, atUs);
}

void KivEmulatorPty::paced() {
    const qint64 now = nowUs();
    bool arrived = false;
    while (!m_toKiv.empty() && m_toKiv.front().atUs <= now) {
        const OnLine b = m_toKiv.front();
        m_toKiv.pop_front();
        arrived = true;
        arrive(b.byte, b.settings, b.atUs); // may queue answers
    }
    if (arrived) m_quiet.start(int(KivEmulator::QuietUs / 1000) + 1);
    QByteArray due;
    while (!m_fromKiv.empty() && m_fromKiv.front().atUs <= now) {
        due.append(char(m_fromKiv.front().byte));
        m_fromKiv.pop_front();
    }
    send(due);
    schedule();
}

void KivEmulatorPty::schedule() {
    qint64 next = -1;
    for (const std::deque<OnLine>* way : {&m_toKiv, &m_fromKiv})
        if (!way->empty()) next = next < 0 ? way->front().atUs : std::min(next, way->front().atUs);
    if (next >= 0) m_pace.start(int(std::max<qint64>(0, next - nowUs() + 999) / 1000));
}

void KivEmulatorPty::send(const QByteArray& bytes) {
    if (m_master < 0) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return; // nobody reading and the queue full: the answer is lost, as on a line
        done += n;
    }
}
