// kivtool test: commissioning a Kiv output by output.
#include "cli/kivtool.h"
#include "cli/sendtarget.h"

#include "config/configstore.h"
#include "link/port/commport.h"
#include "report/configsheet.h"
#include "seams/repeattimer.h"
#include "testconsole/core/outputwalk.h"
#include "testconsole/core/testmessage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <set>

namespace kivtool {

// kivtool test FILE: the console's Test all, on the command line.
int runTest(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(cmd, args, 1, pos, status)) return status;
    std::vector<int> outputs;
    std::set<int> seen;
    for (const QString& w : args.values(QStringLiteral("output"))) {
        const int o = outputOf(w);
        if (o < 0) return usageError(cmd, Text::tr("--output takes 1 to 8"));
        if (seen.insert(o).second) outputs.push_back(o);
    }
    int hold = 1000;
    if (args.isSet(QStringLiteral("hold"))) {
        bool ok = false;
        hold = args.value(QStringLiteral("hold")).toInt(&ok);
        if (!ok || hold < 0 || hold > 600000) return usageError(cmd, Text::tr("--hold takes 0 to 600000"));
    }
    Target t;
    if (!targetOf(cmd, args, t, status)) return status;
    ConfigStore store;
    if (!loadConfiguration(pos[0], store)) return ExitFailure;
    for (const int o : outputs)
        if (store.OnMessage[size_t(o)].NumberOfBytesInMessage() <= 0) {
            error(Text::tr("%1: output %2 has no On code").arg(inputName(pos[0])).arg(o + 1));
            return ExitFailure;
        }
    const std::vector<WalkStep> steps = OutputWalkSteps(store, outputs, hold);
    if (steps.empty()) {
        error(Text::tr("%1: no output has an On code").arg(inputName(pos[0])));
        return ExitFailure;
    }

    // The commissioning log is opened before anything is sent, so that a log that cannot be
    // written stops the walk before it starts.
    QFile log;
    if (args.isSet(QStringLiteral("log"))) {
        log.setFileName(args.value(QStringLiteral("log")));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            error(log.fileName() + QStringLiteral(": ") + log.errorString());
            return ExitFailure;
        }
    }
    bool logFailed = false;

    const std::unique_ptr<KivtoolPort> link =
        makeKivtoolPort(t.device, args.isSet(QStringLiteral("verbose")));
    CommPort& port = link->port();
    QtRepeatTimer timer;
    OutputWalk walk(timer);
    QEventLoop loop;
    int failed = 0;
    walk.stepDone = [&](const WalkStep& step, bool sent) {
        if (!sent) return;
        out() << WalkStepLine(step) << Qt::endl;
        if (!log.isOpen() || logFailed) return;
        const QByteArray line =
            (WalkLogLine(QDateTime::currentDateTime(), WalkStepLine(step)) + '\n').toUtf8();
        if (log.write(line) != line.size() || !log.flush()) {
            logFailed = true;
            error(log.fileName() + QStringLiteral(": ") + log.errorString());
            walk.stop();
        }
    };
    walk.finished = [&] { loop.quit(); };
    QElapsedTimer clock;
    clock.start();
    walk.clockMs = [&clock] { return clock.elapsed(); };
    const std::shared_ptr<void> stop = onStopSignals([&] { walk.stop(); });
    walk.start(steps, [&](const WalkStep& step) {
        const TestMessageSent sent = SendWalkStep(port, store, step, t.port, &link->waits());
        if (!sent.failure.isEmpty() && !failed) failed = sendFailure(sent, t, port);
        return sent.failure.isEmpty();
    });
    if (walk.running()) loop.exec();
    if (failed) return failed;
    if (logFailed) return ExitFailure;
    return walk.stopped() ? ExitInterrupted : ExitOk;
}

} // namespace kivtool
