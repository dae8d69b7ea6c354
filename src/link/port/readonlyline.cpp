#include "link/port/readonlyline.h"

#include <QCoreApplication>

#include "link/port/portlock.h"
#include "link/port/qtcommport.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

ReadOnlyLine::ReadOnlyLine(ReadFn read, std::function<void(const QString&)> lost, QObject* parent)
    : QObject(parent), m_read(std::move(read)), m_lost(std::move(lost)) {}

ReadOnlyLine::~ReadOnlyLine() {
    close();
}

qint64 ReadOnlyLine::NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

DeviceProbe ReadOnlyLine::open(const QString& device, const PortSettings& settings) {
    close();
    // The same rules as every other open: absent, no access, busy, not a serial device.
    {
        DeviceLock lock;
        const DeviceProbe p = lock.acquire(device);
        if (p.result != DeviceProbe::Opens) return p;
        lock.release();
    }
    const QByteArray path = QFile::encodeName(device);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {DeviceProbe::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    QString why;
#if defined(Q_OS_LINUX)
    if (!SetTtyLine(fd, settings, false, why)) {
        ::close(fd);
        return {DeviceProbe::Failed, why};
    }
#else
    Q_UNUSED(settings);
#endif
    // What the driver took in before listening began is no burst of this session.
    ::tcflush(fd, TCIFLUSH);
    m_fd = fd;
    m_decoder.reset();
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readable(); });
    return {};
}

void ReadOnlyLine::close() {
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void ReadOnlyLine::readable() {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            QByteArray errors;
            const QByteArray bytes = m_decoder.decode(QByteArray(buf, int(n)), errors);
            if (!bytes.isEmpty() && m_read) m_read(bytes, errors, NowUs());
            if (m_fd < 0) return; // closed by the reader
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        // End of file or an error: the device went away (an adapter pulled, a pty closed).
        const QString why = n == 0 ? QCoreApplication::translate("CommPort", "the device went away")
                                   : QString::fromLocal8Bit(std::strerror(errno));
        close();
        if (m_lost) m_lost(why);
        return;
    }
}
