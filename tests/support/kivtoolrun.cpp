#include "support/kivtoolrun.h"

#include <QProcess>

QProcessEnvironment KivtoolEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home);
    env.remove(QStringLiteral("KIVTOOL_DEVICE"));
    return env;
}

KivtoolRun RunKivtool(const QString& program, const QStringList& args, const QString& home,
                      const QByteArray& input) {
    QProcess p;
    p.setProcessEnvironment(KivtoolEnvironment(home));
    p.start(program, args);
    p.waitForStarted();
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
