#pragma once

// kivtool measured from outside, the way a user or a script runs it: each command is a
// process of its own, against an emulated Kiv that `kivtool emulate --pty` serves in yet
// another process. Every process gets a private HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS,
// so nothing reads or writes the user's settings or the machine-wide device type table.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The kivtool of this build.
QString KivtoolPath();

// The waits kivtool's program path cannot do without: the 100 ms the port is given after it
// opens, the 200 ms break, seven 10 ms request pauses at the first rate, 32 blocks after a
// 10 ms pause each, and the restart's 10 ms pause.
constexpr double KivtoolProgramFloorMs = 100 + 200 + 7 * 10 + 32 * 10 + 10;

struct KivtoolRun {
    double ms = 0;
    int status = -1; // the exit status; -1 when it did not finish or crashed
    QByteArray out;  // its stdout
    QByteArray err;  // its stderr
};

// An emulated Kiv served by `kivtool emulate --pty ARGS...`; stopped with SIGTERM when it goes.
class KivtoolEmulator {
public:
    KivtoolEmulator() = default;
    ~KivtoolEmulator();
    KivtoolEmulator(const KivtoolEmulator&) = delete;
    KivtoolEmulator& operator=(const KivtoolEmulator&) = delete;

    QString pty() const { return m_pty; }
    // Why it could not start, with what it printed.
    QString errorString() const { return m_error; }

private:
    friend class KivtoolBench;
    std::unique_ptr<QProcess> m_process;
    QString m_pty;
    QString m_error;
};

class KivtoolBench {
public:
    KivtoolBench();
    // Empty when the private folders are there, else why not.
    QString errorString() const { return m_error; }
    QString folder() const { return m_dir.path(); }

    // `kivtool ARGS...`, timed from the start of the process to its end.
    KivtoolRun run(const QStringList& args, int timeoutMs = 120000) const;
    // A configuration written by `kivtool new`, in the private folder; empty on failure.
    QString newConfiguration(const QString& name);
    // Starts `kivtool emulate --pty ARGS...` and reads the pty's path from its first line.
    bool startEmulator(KivtoolEmulator& emulator, const QStringList& args) const;

private:
    void prepare(QProcess& process) const;

    QTemporaryDir m_dir;
    QString m_error;
};

double Median(std::vector<double> values);
// One line for a failed run: the command's status and the last line it wrote on stderr.
QString FailureText(const KivtoolRun& run);
