// kivtool listen and kivtool doctor, measured from outside as a technician runs them:
// - listen against a writer that replays a controller at 38400 baud on a pseudo-terminal,
//   first a continuous stream (one endless burst), then bursts with the Kiv's 25 ms of quiet
//   between them: every burst reported, and the listener's CPU time against its wall time
//   (the bound: 5 % of one core);
// - doctor on a silent pseudo-terminal, its wall time against the 5 s bound.
#include "config/configfile.h"
#include "config/configstore.h"
#include "kivtoolrun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

struct Pty {
    int master = -1, slave = -1;
    QString path;
    Pty() {
        char name[256];
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = QString::fromLocal8Bit(name);
        termios t{};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
    }
    ~Pty() {
        ::close(master);
        ::close(slave);
    }
};

// utime + stime of a process, in ms.
double cpuMsOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const double ticks = ::sysconf(_SC_CLK_TCK);
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / ticks;
}

// Writes bytes at the pace of a 38400-baud line (10 bits a byte): 15 bytes each 4 ms.
void paced(int master, const QByteArray& bytes) {
    constexpr int perSlice = 38400 / 10 * 4 / 1000;
    QElapsedTimer t;
    t.start();
    for (int at = 0; at < bytes.size(); at += perSlice) {
        const QByteArray slice = bytes.mid(at, perSlice);
        if (::write(master, slice.constData(), size_t(slice.size())) < 0) return;
        // Line time of what has gone so far, in microseconds.
        const qint64 dueUs = qint64(at + slice.size()) * 10 * 1000000 / 38400;
        const qint64 waitUs = dueUs - t.nsecsElapsed() / 1000;
        if (waitUs > 0) ::usleep(useconds_t(waitUs));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    KivtoolBench bench;
    if (!bench.errorString().isEmpty()) {
        std::fprintf(stderr, "bench_listen: %s\n", qPrintable(bench.errorString()));
        return 1;
    }
    ConfigStore store;
    store.NewConfiguration();
    store.BaudIndex = 6; // 38400
    SerialEditorData code;
    const QByteArray on("B1\r");
    for (int i = 0; i < on.size(); ++i)
        code.setByteValue(i, int16_t(on[i]));
    code.setNumberOfBytesInMessage(int16_t(on.size()));
    store.OnMessage[2] = code;
    const QString site = bench.folder() + QStringLiteral("/site.TRS");
    WriteConfigFile(site, store);

    bool ok = true;
    {
        Pty pty;
        QProcess listen;
        listen.setProgram(KivtoolPath());
        listen.setArguments({QStringLiteral("listen"), site, QStringLiteral("--device"), pty.path});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), bench.folder());
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), bench.folder());
        listen.setProcessEnvironment(env);
        // Into a file: a pipe nobody reads while the writer runs would stop the listener.
        const QString outPath = bench.folder() + QStringLiteral("/listen.out");
        listen.setStandardOutputFile(outPath);
        listen.start();
        listen.waitForStarted();
        QByteArray said;
        QElapsedTimer up;
        up.start();
        while (!said.contains("listening") && up.elapsed() < 10000) {
            listen.waitForReadyRead(50);
            said += listen.readAllStandardError();
        }
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = cpuMsOf(listen.processId());
        // 5 s of a continuous stream: one burst that never ends in quiet.
        paced(pty.master, on.repeated(38400 / 10 * 5 / 3));
        QThread::msleep(100);
        // Then 4 s of bursts: 96 bytes (25 ms of line), 30 ms of quiet.
        int sent = 1;
        QElapsedTimer phase;
        phase.start();
        while (phase.elapsed() < 4000) {
            paced(pty.master, on.repeated(32));
            QThread::msleep(30);
            ++sent;
        }
        QThread::msleep(100);
        const double cpu = cpuMsOf(listen.processId()) - cpuBefore;
        const double ms = double(wall.elapsed());
        ::kill(pid_t(listen.processId()), SIGINT);
        listen.waitForFinished(10000);
        QFile outFile(outPath);
        outFile.open(QIODevice::ReadOnly);
        const QList<QByteArray> lines = outFile.readAll().split('\n');
        int bursts = 0;
        for (const QByteArray& l : lines)
            if (l.contains("  output 3 on")) ++bursts;
        const double share = cpu / ms * 100.0;
        std::printf("listen at 38400 baud: %d of %d bursts reported; CPU %.0f ms in %.0f ms of wall time, "
                    "%.2f %% of a core (bound 5 %%)\n",
                    bursts, sent, cpu, ms, share);
        ok = ok && bursts == sent && share < 5.0;
    }
    {
        Pty pty;
        const KivtoolRun run = bench.run({QStringLiteral("doctor"), QStringLiteral("--device"), pty.path});
        std::printf("doctor on a silent line: %.0f ms (bound 5000 ms), ratio %.2f, status %d\n", run.ms,
                    run.ms / 5000.0, run.status);
        ok = ok && run.status == 4 && run.ms < 5000;
        if (run.status != 4) std::printf("%s\n", qPrintable(FailureText(run)));
    }
    std::printf(ok ? "bench_listen: ok\n" : "bench_listen: FAILED\n");
    return ok ? 0 : 1;
}
