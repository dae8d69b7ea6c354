#pragma once

#include "link/emulator/kivemulator.h"

#include <QString>
#include <QThread>

#include <future>

// An emulated Kiv on a pseudo-terminal of the bench's own, on a thread of its own, that
// answers only at its own rate as a real Kiv does. While the Kiv runs, each byte counts
// under the settings the client has put on the terminal when the byte is read. Between a
// change of rate and the next bytes kivtool waits at least 110 ms (a reply's time), so a
// byte read late still counts under its own rate. While it takes a download the Kiv works
// by framing alone, as `kivtool emulate --pty` does throughout; the rate is 9600 then anyway.
class RatedKivPty : public QThread {
public:
    explicit RatedKivPty(const KivOptions& options);
    ~RatedKivPty() override;

    // Makes the pty and starts serving it; false with errorString() when that fails.
    bool serve();
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

protected:
    void run() override;

private:
    KivOptions m_options;
    std::promise<bool> m_ready;
    QString m_path;
    QString m_error;
};
