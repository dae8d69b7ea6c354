#pragma once

// A pseudo-terminal whose device end a test keeps, and reading that end. POSIX only.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// The master is the device end: not inherited by the processes a test starts (one that
// held it would be the device itself, not a rival for the port), read without blocking, and
// raw from the start, so that what a program writes arrives as it was sent.
struct Pty {
    int master = -1;
    QString slave;
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slave = QString::fromLocal8Bit(::ptsname(master));
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        termios t{};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    bool ok() const { return master >= 0 && !slave.isEmpty(); }
};

// What arrives on fd within ms.
inline QByteArray readFor(int fd, int ms) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) got.append(buf, int(n));
        }
    }
    return got;
}

// What a program wrote to fd, where expected is what it should have: read until that many
// bytes have come (ms at the most), then what else comes within quietMs, so that a byte too
// many still shows. For a program that has ended, all it wrote is there already; one that
// runs on (an emulator answering) gets the quiet time it answers within.
inline QByteArray readWritten(int fd, const QByteArray& expected, int ms = 2000, int quietMs = 30) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < expected.size() && t.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) got.append(buf, int(n));
        }
    }
    return got + readFor(fd, quietMs);
}
