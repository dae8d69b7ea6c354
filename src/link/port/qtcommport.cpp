#include "link/port/qtcommport.h"

#include <QCoreApplication>

#include "link/port/portnames.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <asm/termbits.h>
#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#elif defined(Q_OS_WIN)
#include <cstring>
#include <windows.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
speed_t standardSpeed(int baud) {
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return BOTHER; // 14400, 28800 and anything else by number
    }
}

} // namespace

// Raw 8-bit line with the given framing. PARMRK marks bytes with parity or framing errors
// (and doubles a real FF), which ParityMarkDecoder undoes.
bool SetTtyLine(int fd, const PortSettings& s, bool drainFirst, QString& error) {
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    t.c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXOFF | IXANY |
                   IMAXBEL | INPCK);
    t.c_iflag |= PARMRK;
    if (s.parity != 'n') t.c_iflag |= INPCK;
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    switch (s.dataBits) {
    case 5:
        t.c_cflag |= CS5;
        break;
    case 6:
        t.c_cflag |= CS6;
        break;
    case 7:
        t.c_cflag |= CS7;
        break;
    default:
        t.c_cflag |= CS8;
        break;
    }
    if (s.parity == 'o')
        t.c_cflag |= PARENB | PARODD;
    else if (s.parity == 'e')
        t.c_cflag |= PARENB;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    t.c_cflag |= CREAD | CLOCAL;
    const speed_t speed = standardSpeed(s.baud);
    t.c_cflag |= speed | (speed << IBSHIFT);
    t.c_ispeed = t.c_ospeed = static_cast<speed_t>(s.baud);
    // TCSETSW2 lets the kernel finish sending what is queued under the old settings.
    if (ioctl(fd, drainFirst ? TCSETSW2 : TCSETS2, &t) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

namespace {

#endif

// Bytes the driver still has to send.
qint64 driverQueued([[maybe_unused]] QSerialPort& port) {
#if defined(Q_OS_LINUX)
    const int fd = int(port.handle());
    int n = 0;
    if (ioctl(fd, TIOCOUTQ, &n) != 0) return 0;
    if (n > 0) return n;
    // The queue is empty but a UART may still be shifting out its FIFO; where the driver
    // tells (8250 family), wait for the transmitter too, so the final drain does not block.
    unsigned int lsr = 0;
    if (ioctl(fd, TIOCSERGETLSR, &lsr) == 0 && !(lsr & TIOCSER_TEMT)) return 1;
    return 0;
#elif defined(Q_OS_WIN)
    DWORD errors = 0;
    COMSTAT stat;
    std::memset(&stat, 0, sizeof stat);
    if (!ClearCommError(reinterpret_cast<HANDLE>(port.handle()), &errors, &stat)) return 0;
    return qint64(stat.cbOutQue);
#else
    return 0;
#endif
}

#if !defined(Q_OS_LINUX)
QSerialPort::Parity qtParity(char p) {
    return p == 'o' ? QSerialPort::OddParity : p == 'e' ? QSerialPort::EvenParity : QSerialPort::NoParity;
}
#endif

} // namespace

QtCommPort::QtCommPort(QObject* parent) : QObject(parent) {
    connect(&m_serial, &QSerialPort::errorOccurred, this, &QtCommPort::onError);
}

QtCommPort::QtCommPort(const QString& devicePath, QObject* parent) : QtCommPort(parent) {
    m_device = devicePath;
}

QtCommPort::~QtCommPort() {
    disconnect(&m_serial, nullptr, this, nullptr);
    if (m_serial.isOpen()) m_serial.close();
}

QString QtCommPort::deviceName() const {
    return m_device.isEmpty() ? PortDeviceName(m_port) : m_device;
}

bool QtCommPort::setSettings(const PortSettings& s) {
    if (!s.valid()) return false;
    if (portOpen()) {
        const Drained d = drain();
        if (d == Drained::Destroyed) return false; // the owner went away while events ran; touch nothing
        // A port lost meanwhile takes the settings at its next open.
        if (d == Drained::Done && !apply(s, true)) return false;
    }
    m_settings = s;
    return true;
}

void QtCommPort::setPortOpen(bool open) {
    if (open)
        this->open();
    else
        close();
}

bool QtCommPort::portOpen() const {
    return m_serial.isOpen() && !m_lost;
}

void QtCommPort::open() {
    if (m_serial.isOpen()) {
        if (!m_lost) return;
        m_serial.close();
        m_lock.release();
    }
    m_error.clear();
    m_warning.clear();
    m_result = DeviceProbe::Opens;
    m_lost = false;
    m_rearm = false;
    m_in.clear();
    m_decoder.reset();

    const QString device = deviceName();
    if (device.isEmpty()) {
        m_error = QCoreApplication::translate("CommPort", "No serial device for port %1").arg(m_port);
        m_result = DeviceProbe::Missing;
        return;
    }
    m_openDevice = device;
    // Another program's locks are looked at before Qt's serial port gets to see the device:
    // it would take a lock file it does not know for a stale one and delete it.
    const DeviceProbe probe = m_lock.acquire(device);
    if (probe.result != DeviceProbe::Opens) {
        m_result = probe.result;
        m_error =
            QStringLiteral("%1: %2%3")
                .arg(device,
                     probe.result == DeviceProbe::Busy ? QCoreApplication::translate("CommPort", "busy: ")
                                                       : QString(),
                     probe.reason);
        return;
    }
    // The real device, so that the lock file Qt makes has the name the serial programs use.
    m_serial.setPortName(m_lock.path());
    // Plain framing for the open itself; the real settings follow at once.
    m_serial.setBaudRate(9600);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    m_serial.clearError();
    if (!m_serial.open(QIODevice::ReadWrite)) {
        // Told by Qt's error code, never by its words, which follow the language. The device
        // itself opened for the lock just now, so a permission error is another program's
        // hold on it: its lock file that Qt's serial port will not take, or its exclusive
        // open (EBUSY); the lock files and /proc say whose.
        if (m_serial.error() == QSerialPort::PermissionError) {
            refused(device);
        } else {
            m_result = DeviceProbe::Failed;
            m_error = QStringLiteral("%1: %2").arg(device, m_serial.errorString());
        }
        m_serial.clearError();
        m_lock.release();
        return;
    }
    if (!m_lock.writeLockFile()) {
        // Another program locked it in the meantime, or a stale lock file is in the way.
        m_serial.close();
        refused(device);
        m_lock.release();
        return;
    }
    m_serial.setReadBufferSize(ReadBufferSize);
    if (!apply(m_settings, false)) {
        const QString why = m_error;
        m_serial.close();
        m_lock.release();
        m_result = DeviceProbe::Failed;
        m_error = QStringLiteral("%1: %2").arg(device, why);
        return;
    }
    const QList<DeviceUser> others = DeviceUsers(m_lock.path());
    if (!others.isEmpty()) m_warning = AlsoOpenText(others);
}

void QtCommPort::refused(const QString& device) {
    const DeviceProbe why = m_lock.refusal();
    m_result = why.result;
    m_error = why.result == DeviceProbe::Busy
                  ? QCoreApplication::translate("CommPort", "%1: busy: %2").arg(device, why.reason)
                  : QStringLiteral("%1: %2").arg(device, why.reason);
}

void QtCommPort::close() {
    if (m_serial.isOpen()) {
        fetch();
        if (m_serial.isOpen()) m_serial.close();
    }
    m_lock.release();
    m_lost = false;
    m_decoder.reset();
}

void QtCommPort::onError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
    if (!m_serial.isOpen() || m_lost) return;
    if (m_lock.lineThere() && QFileInfo::exists(m_lock.path())) {
        // The device is still there: another program holding it open read the bytes first,
        // and Qt's read found none. Qt stops reading then; fetch starts it again.
        m_serial.clearError();
        m_rearm = true;
        QPointer<QtCommPort> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->fetch();
        });
        return;
    }
    // The first error means the device is gone; later ones in the same burst are ignored.
    // The close waits for the event loop, out of the serial port's own notifier.
    m_lost = true;
    // Qt's text for these is whatever errno held last: a read that ends at a hang-up sets
    // none, and then "Inappropriate ioctl for device" is shown for a pulled adapter.
    const QString why = QCoreApplication::translate("CommPort", "the device went away");
    // The caller says "Port lost"; this says which device and why.
    m_error = QStringLiteral("%1: %2").arg(m_openDevice, why);
    QPointer<QtCommPort> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->fetch();
    });
}

void QtCommPort::fetch() {
    if (!m_serial.isOpen()) return;
    if (m_serial.bytesAvailable() > 0 || m_rearm) {
        // Reading, also with nothing buffered, is what lets Qt watch the device again.
        m_rearm = false;
        const QByteArray raw = m_serial.readAll();
#if defined(Q_OS_LINUX)
        m_in.append(m_decoder.decode(raw));
#else
        m_in.append(raw);
#endif
    }
    // A lost port is closed here, outside the serial port's notifier, once what it had
    // read is kept.
    if (m_lost) {
        m_serial.close();
        m_serial.clearError();
        m_lock.release();
    }
}

void QtCommPort::output(const QByteArray& bytes) {
    if (!portOpen() || bytes.isEmpty()) return;
    m_serial.write(bytes);
}

int QtCommPort::inBufferCount() {
    fetch();
    return int(m_in.size());
}

QByteArray QtCommPort::input() {
    fetch();
    QByteArray out;
    out.swap(m_in);
    return out;
}

QtCommPort::Drained QtCommPort::drain() {
    const PortSettings& s = m_settings;
    const int bitsPerByte = s.bitsPerByte();
    auto queued = [this]() -> qint64 { return m_serial.bytesToWrite() + driverQueued(m_serial); };
    qint64 pending = queued();
    if (pending == 0) return Drained::Done;
    // A real line always moves; one that has not moved for a second plus a few byte times
    // (a peer that never reads) must not hold the program.
    const qint64 stallMs = 1000 + 4 * qint64(bitsPerByte) * 1000 / qMax(1, s.baud);
    QDeadlineTimer stalled(stallMs);
    QPointer<QtCommPort> self(this);
    while (pending > 0 && !stalled.hasExpired()) {
        // Short naps inside an event loop: the queue moves (Qt writes from the loop) and the
        // window stays alive, without spinning.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        if (!self) return Drained::Destroyed;
        if (!portOpen()) return Drained::Lost;
        const qint64 now = queued();
        if (now < pending) stalled.setRemainingTime(stallMs);
        pending = now;
    }
    return Drained::Done;
}

bool QtCommPort::apply(const PortSettings& s, [[maybe_unused]] bool afterOutput) {
#if defined(Q_OS_LINUX)
    QString why;
    if (!SetTtyLine(int(m_serial.handle()), s, afterOutput, why)) {
        m_error = QCoreApplication::translate("CommPort", "Cannot set %1: %2").arg(s.text(), why);
        return false;
    }
    return true;
#else
#if defined(Q_OS_WIN)
    // Normally empty by now (drain polled the driver's queue); this makes sure.
    if (afterOutput) FlushFileBuffers(reinterpret_cast<HANDLE>(m_serial.handle()));
#endif
    bool ok = m_serial.setBaudRate(s.baud) && m_serial.setDataBits(QSerialPort::DataBits(s.dataBits)) &&
              m_serial.setParity(qtParity(s.parity)) &&
              m_serial.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
              m_serial.setFlowControl(QSerialPort::NoFlowControl);
#if defined(Q_OS_WIN)
    if (ok) {
        // Qt has no parity-error policy; the driver's ErrorChar replaces such bytes.
        const HANDLE h = reinterpret_cast<HANDLE>(m_serial.handle());
        DCB dcb;
        std::memset(&dcb, 0, sizeof dcb);
        dcb.DCBlength = sizeof dcb;
        if (GetCommState(h, &dcb)) {
            dcb.fParity = s.parity != 'n';
            dcb.fErrorChar = TRUE;
            dcb.ErrorChar = '?';
            ok = SetCommState(h, &dcb) != 0;
        }
    }
#endif
    if (!ok)
        m_error = QCoreApplication::translate("CommPort", "Cannot set %1: %2")
                      .arg(s.text(), m_serial.errorString());
    return ok;
#endif
}
