/*
 * Puts an emulated Kiv behind a pseudo-terminal and serves it from one thread. Bytes the client
 * writes wake a notifier on the master end and go one by one to the emulator, with the line
 * settings of that moment; replies return through the same descriptor, at once or by timer.
 * serve() starts the thread and blocks until run() reports whether the terminal opened, after
 * which the thread's event loop drives notifier and timers. serve() works once per object, because
 * the promise hands out its future once.
 */
#include "ratedkivpty.h"

#include "link/port/commport.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>

// termios2 for the rates that have no Bnnnn constant; <asm/termbits.h> goes without <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

qint64 nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pty and the Kiv on it, all on the serving thread.
class Server final : private KivLine {
public:
    explicit Server(const KivOptions& options) : m_kiv(options) {}
    // The notifier goes before the descriptors, since it watches the master and must not outlive
    // it.
    ~Server() {
        m_kiv.detach(*this);
        m_notifier.reset();
        if (m_slave >= 0) ::close(m_slave);
        if (m_master >= 0) ::close(m_master);
    }

    bool open(QString& path, QString& error) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const char* name = ::ptsname(m_master);
        if (!name) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        path = QString::fromLocal8Bit(name);
        // Kept open, so that the client may close and reopen the terminal at will.
        m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_slave < 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        for (const int fd : {m_slave, m_master}) {
            termios2 t{};
            if (::ioctl(fd, TCGETS2, &t) != 0) continue;
            // Raw, as cfmakeraw() leaves a terminal.
            t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
            t.c_oflag &= ~OPOST;
            t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
            t.c_cflag &= ~(CSIZE | PARENB);
            t.c_cflag |= CS8;
            ::ioctl(fd, TCSETS2, &t);
        }
        m_kiv.attach(*this);
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context, [this] { readable(); });
        return true;
    }

private:
    // What the client has set on the terminal: the master's settings are the terminal's.
    std::optional<PortSettings> settingsNow() const {
        termios2 t{};
        if (::ioctl(m_master, TCGETS2, &t) != 0) return std::nullopt;
        PortSettings s;
        // termios2 holds the rate as a plain number, so 9600 baud reads as 9600 and needs no table
        // of constants.
        s.baud = int(t.c_ospeed);
        // PARODD counts only with PARENB: both set give 'o', PARENB alone 'e', and PARODD alone
        // 'n'.
        s.parity = !(t.c_cflag & PARENB) ? 'n' : (t.c_cflag & PARODD) ? 'o' : 'e';
        s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
        return s;
    }

    void readable() {
        char buf[512];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            // The master does not block, so an empty terminal ends the loop here and returns to
            // the event loop.
            if (n <= 0) return;
            // Read once per chunk, so up to 512 bytes share one setting.
            const std::optional<PortSettings> settings =
                m_kiv.mode() == KivEmulator::Mode::Running ? settingsNow() : std::nullopt;
            for (ssize_t i = 0; i < n; ++i)
                m_kiv.receive(uint8_t(buf[i]), settings, nowUs());
        }
    }

    void send(const QByteArray& bytes) {
        qsizetype done = 0;
        while (m_master >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0) return;
            done += n;
        }
    }

    void kivTransmits(const QByteArray& bytes, int delayMs) override {
        // The timer's lambda copies the bytes, and m_context as its receiver cancels replies still
        // pending when the Server is destroyed.
        if (delayMs <= 0)
            send(bytes);
        else
            QTimer::singleShot(delayMs, Qt::PreciseTimer, &m_context, [this, bytes] { send(bytes); });
    }
    void kivUnplugged() override {} // no scripted loss of the line here

    KivEmulator m_kiv;
    QObject m_context;
    int m_master = -1;
    int m_slave = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace

RatedKivPty::RatedKivPty(const KivOptions& options) : m_options(options) {}

RatedKivPty::~RatedKivPty() {
    // The thread uses this object's members, so it must have ended before they are destroyed.
    quit();
    wait();
}

bool RatedKivPty::serve() {
    std::future<bool> ready = m_ready.get_future();
    start();
    // run() fills m_path or m_error before it says so.
    return ready.get();
}

void RatedKivPty::run() {
    // Built here and not in the constructor, so that m_context belongs to this thread and its
    // callbacks run here.
    Server server(m_options);
    const bool ok = server.open(m_path, m_error);
    m_ready.set_value(ok);
    if (ok) exec();
}
