#pragma once

// Another program on a serial device, for the tests of sharing one: a `sleep` that holds
// the device open, with a flock on it as picocom does, or only open as ModemManager keeps
// one. It also stands in for the process a lock file names. POSIX only.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class DeviceHolder {
public:
    enum How {
        Flock,    // open, with an exclusive flock
        OpenOnly, // open, no lock
        Nothing   // only alive, for a lock file to name
    };
    // keepFd: one more descriptor the holder keeps (e.g. a pty's master), -1 for none.
    explicit DeviceHolder(const QString& device, How how, int keepFd = -1) {
        const QByteArray path = QFile::encodeName(device);
        int ready[2];
        if (::pipe(ready) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            if (how != Nothing) {
                const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                if (fd < 0 || (how == Flock && ::flock(fd, LOCK_EX | LOCK_NB) != 0)) ::_exit(1);
            }
            if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
            const char ok = 1;
            if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
            ::close(ready[1]);
            ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(1);
        }
        ::close(ready[1]);
        char ok = 0;
        m_ready = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
        // Until sleep has replaced the child, /proc shows the test's own name for it.
        for (int i = 0; m_ready && i < 200 && programName() != QLatin1String("sleep"); ++i)
            ::usleep(5000);
    }
    ~DeviceHolder() { stop(); }
    DeviceHolder(const DeviceHolder&) = delete;
    DeviceHolder& operator=(const DeviceHolder&) = delete;

    bool ready() const { return m_ready; }
    qint64 pid() const { return m_pid; }
    void stop() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    QString programName() const {
        QFile f(QStringLiteral("/proc/%1/comm").arg(m_pid));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    }

    pid_t m_pid = -1;
    bool m_ready = false;
};

// A pid that was a process a moment ago and is none now.
inline qint64 DeadPid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}
