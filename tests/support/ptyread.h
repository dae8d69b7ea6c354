#pragma once

// Reading a pseudo-terminal's other end in the kivtool process tests. POSIX only.

#include <QByteArray>
#include <QElapsedTimer>

#include <poll.h>
#include <unistd.h>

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
