/*
 * Runs kivtool as separate processes in a private environment and times them. The constructor
 * makes the folders that prepare() puts into each child's environment, so errorString() should be
 * checked before anything is run. Single commands go through run(), which waits for the end and
 * collects output, while startEmulator() leaves its process running inside the KivtoolEmulator,
 * whose destructor ends it. The bench's temporary folder also holds the emulator's error file and
 * new configurations, so the bench should outlive the emulators it starts.
 */
#include "kivtoolrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <algorithm>

#include <signal.h>

QString KivtoolPath() {
    return QStringLiteral(SKE_KIVTOOL_PROGRAM);
}

KivtoolEmulator::~KivtoolEmulator() {
    // No process exists if startEmulator() was never called on this object.
    if (!m_process || m_process->state() == QProcess::NotRunning) return;
    ::kill(pid_t(m_process->processId()), SIGTERM);
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

KivtoolBench::KivtoolBench() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: ") + m_dir.errorString();
        return;
    }
    // These names must match the ones prepare() hands to the child.
    for (const char* sub : {"home", "config", "machine"}) {
        if (!QDir(m_dir.path()).mkpath(QLatin1String(sub)))
            m_error = QStringLiteral("cannot make %1/%2").arg(m_dir.path(), QLatin1String(sub));
    }
}

void KivtoolBench::prepare(QProcess& process) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("machine")));
    // A device set in the caller's environment must not reach the child.
    env.remove(QStringLiteral("KIVTOOL_DEVICE"));
    process.setProcessEnvironment(env);
    process.setProgram(KivtoolPath());
}

KivtoolRun KivtoolBench::run(const QStringList& args, int timeoutMs) const {
    QProcess p;
    prepare(p);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    KivtoolRun r;
    QElapsedTimer t;
    t.start();
    p.start();
    // Each wait has its own timeoutMs, so a slow start followed by a slow run can take nearly
    // twice that.
    const bool finished = p.waitForStarted(timeoutMs) && p.waitForFinished(timeoutMs);
    r.ms = t.nsecsElapsed() / 1e6;
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // After a timeout or a crash the status keeps its initial -1, which FailureText() reports as
    // "did not finish".
    if (finished && p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
    return r;
}

QString KivtoolBench::newConfiguration(const QString& name) {
    const QString path = m_dir.filePath(name);
    const KivtoolRun r = run({QStringLiteral("new"), path});
    if (r.status != 0) {
        m_error = QStringLiteral("kivtool new %1: %2").arg(path, FailureText(r));
        return QString();
    }
    return path;
}

bool KivtoolBench::startEmulator(KivtoolEmulator& emulator, const QStringList& args) const {
    emulator.m_process = std::make_unique<QProcess>();
    QProcess& p = *emulator.m_process;
    prepare(p);
    p.setArguments(QStringList{QStringLiteral("emulate"), QStringLiteral("--pty")} + args);
    p.setStandardInputFile(QProcess::nullDevice());
    // Its frames and diagnostics go to a file, so no pipe fills while nobody reads it.
    p.setStandardErrorFile(m_dir.filePath(QStringLiteral("emulate.err")));
    p.start();
    if (!p.waitForStarted(10000)) {
        emulator.m_error = QStringLiteral("kivtool emulate did not start: ") + p.errorString();
        return false;
    }
    // A read may bring only part of the line, so this goes on until a newline has arrived or the
    // process has ended.
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(10000);
    emulator.m_pty = QString::fromLocal8Bit(p.readLine()).trimmed();
    if (emulator.m_pty.isEmpty()) {
        emulator.m_error = QStringLiteral("kivtool emulate printed no pty");
        return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For 1, 2, 4, 10 the middle pair is 2 and 4, giving 3; for 1, 2, 10 it is 2.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString FailureText(const KivtoolRun& run) {
    // Trimming first drops the final newline, which would otherwise make the last item empty.
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    const QString last = lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.last());
    return (run.status < 0 ? QStringLiteral("did not finish") : QStringLiteral("status %1").arg(run.status)) +
           (last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}
