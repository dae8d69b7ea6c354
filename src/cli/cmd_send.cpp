// kivtool send and test: the test console's messages, and commissioning output by output.
#include "cli/kivtool.h"

#include "config/configstore.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/waits.h"
#include "seams/repeattimer.h"
#include "test/core/outputwalk.h"
#include "test/core/testlog.h"
#include "test/core/testmessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace kivtool {

namespace {

// Where a command sends: port N of the map, or a device (--device, KIVTOOL_DEVICE) as port 1.
struct Target {
    int port = 0; // 1..4 of the map, or 1 for a device
    QString device;
    QString where() const { return device.isEmpty() ? Text::tr("port %1").arg(port) : device; }
};

// --port N or --device PATH (or KIVTOOL_DEVICE), exactly one; false after a usage error.
bool targetOf(const Command& cmd, const QCommandLineParser& args, Target& t, int& status) {
    const bool hasPort = args.isSet(QStringLiteral("port"));
    if (args.isSet(QStringLiteral("device")) && args.value(QStringLiteral("device")).isEmpty()) {
        status = usageError(cmd, Text::tr("--device takes a path"));
        return false;
    }
    t.device = deviceFor(args, hasPort);
    const bool hasDevice = !t.device.isEmpty();
    if (hasPort == hasDevice || (hasPort && args.isSet(QStringLiteral("device")))) {
        status = usageError(cmd, Text::tr("give either --port or --device"));
        return false;
    }
    if (hasPort) {
        bool ok = false;
        t.port = args.value(QStringLiteral("port")).toInt(&ok);
        if (!ok || t.port < 1 || t.port > 4) {
            status = usageError(cmd, Text::tr("--port takes 1 to 4"));
            return false;
        }
    } else {
        t.port = 1;
    }
    return true;
}

QList<QCommandLineOption> portOptions() {
    return {
        QCommandLineOption(QStringLiteral("port"), Text::tr("the Kiv is on port N, 1 to 4"), Text::tr("N")),
        QCommandLineOption(
            QStringLiteral("device"),
            Text::tr("the Kiv is on the serial device PATH (default without --port: KIVTOOL_DEVICE)"),
            Text::tr("PATH"))};
}

// An output 1..8 as a word; 0..7, or -1.
int outputOf(const QString& word) {
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok && n >= 1 && n <= 8 && word == QString::number(n) ? n - 1 : -1;
}

// "on" or "off"; nullopt for another word.
std::optional<bool> onOffOf(const QString& word) {
    if (word == QLatin1String("on")) return true;
    if (word == QLatin1String("off")) return false;
    return std::nullopt;
}

// Why nothing went out, as one line naming the port; the exit status it gives.
int sendFailure(const TestMessageSent& sent, const Target& t, CommPort& port) {
    if (sent.notOpened) {
        const QString why = port.errorString();
        error(t.device.isEmpty() ? PortNotOpenText(t.port, port.deviceName(), why)
                                 : DeviceNotOpenText(t.device, why));
        return ExitPortFailed;
    }
    error(Text::tr("%1: nothing sent: %2").arg(t.where(), sent.reason));
    return ExitFailure;
}

} // namespace

const char* const sendNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Sends one of the test console's messages to the Kiv on port N or on PATH, with\n"
               "the console's bytes and settings. MESSAGE is one of:\n"
               "  map OUTPUTS           the Map byte of the outputs to be on (\"1,8\", or none)\n"
               "  mask OUTPUT on|off    the Mask byte of one output\n"
               "  bit OUTPUT on|off     the two Bit bytes, 255 or 0 and the output number\n"
               "  kiv FILE OUTPUT on|off  that output's On or Off code from FILE\n"
               "Map, Mask and Bit go at 9600,n,8,1, a Kiv code at FILE's own settings. Each send\n"
               "prints the console's log line: time, port, settings, bytes in hex and as shown.\n"
               "--repeat N sends it N times, --every MS apart (default 500), never faster than\n"
               "the line takes. --json prints {\"mode\", \"port\" or \"device\", \"settings\",\n"
               "\"bytes\", \"hex\", \"sent\"} instead. An empty code, an output outside 1-8 or a\n"
               "word that names nothing is refused before the port is touched.\n"
               "\n"
               "example: switch output 3 on and off every second\n"
               "  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1\n"
               "    kivtool send kiv site.TRS 3 off --port 1; done");

QList<QCommandLineOption> sendOptions() {
    QList<QCommandLineOption> o = portOptions();
    o << QCommandLineOption(
             QStringLiteral("repeat"),
             Text::tr("send it N times, %1 to %2").arg(TestRepeat::MinCount).arg(TestRepeat::MaxCount),
             Text::tr("N"))
      << QCommandLineOption(QStringLiteral("every"),
                            Text::tr("with --repeat, MS between sends, %1 to %2 (default 500)")
                                .arg(TestRepeat::MinGapMs)
                                .arg(TestRepeat::MaxGapMs),
                            Text::tr("MS"))
      << QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document of what was sent"))
      << traceOption();
    return o;
}

// kivtool send MODE ...: composed as the console composes it, sent as it sends it.
int runSend(const Command& cmd, const QCommandLineParser& args) {
    const QStringList pos = args.positionalArguments();
    if (pos.isEmpty()) return usageError(cmd, Text::tr("no message given (map, mask, bit or kiv)"));
    const QString mode = pos[0];
    TestControls c;
    ConfigStore store;
    store.NewConfiguration();
    auto count = [&](int n) {
        if (pos.size() == n) return true;
        return false;
    };
    if (mode == QLatin1String("map")) {
        if (!count(2)) return usageError(cmd, Text::tr("send map takes OUTPUTS (e.g. 1,8 or none)"));
        c.TestMode = TestControls::Map;
        if (pos[1] != QLatin1String("none")) {
            for (const QString& w : pos[1].split(QLatin1Char(','))) {
                const int o = outputOf(w);
                if (o < 0) return usageError(cmd, Text::tr("'%1' is no output 1 to 8").arg(w));
                c.WhichCheck[size_t(o)] = true;
            }
        }
    } else if (mode == QLatin1String("mask") || mode == QLatin1String("bit") ||
               mode == QLatin1String("kiv")) {
        const bool kiv = mode == QLatin1String("kiv");
        if (!count(kiv ? 4 : 3))
            return usageError(cmd, kiv ? Text::tr("send kiv takes FILE OUTPUT on|off")
                                       : Text::tr("send %1 takes OUTPUT on|off").arg(mode));
        const int o = outputOf(pos[kiv ? 2 : 1]);
        if (o < 0) return usageError(cmd, Text::tr("'%1' is no output 1 to 8").arg(pos[kiv ? 2 : 1]));
        const std::optional<bool> on = onOffOf(pos[kiv ? 3 : 2]);
        if (!on) return usageError(cmd, Text::tr("'%1' is neither on nor off").arg(pos[kiv ? 3 : 2]));
        c.TestMode = mode == QLatin1String("mask") ? TestControls::Mask
                     : kiv                         ? TestControls::Kiv
                                                   : TestControls::Bit;
        c.SelectedOutput = int16_t(o);
        c.OnSelected = *on;
        c.OffSelected = !*on;
        if (kiv) {
            if (!loadConfiguration(pos[1], store)) return ExitFailure;
            // The console offers no Off for a Pulse output; here that is refused, not turned into On.
            if (!*on && store.PulseMode[size_t(o)]) {
                error(Text::tr("%1: output %2 is a Pulse output: it has only an On code")
                          .arg(pos[1])
                          .arg(o + 1));
                return ExitFailure;
            }
        }
    } else {
        return usageError(cmd, Text::tr("'%1' is no message (map, mask, bit or kiv)").arg(mode));
    }
    Target t;
    int status = 0;
    if (!targetOf(cmd, args, t, status)) return status;
    int repeat = 1, every = 500;
    if (args.isSet(QStringLiteral("repeat"))) {
        bool ok = false;
        repeat = args.value(QStringLiteral("repeat")).toInt(&ok);
        if (!ok || repeat < TestRepeat::MinCount || repeat > TestRepeat::MaxCount)
            return usageError(
                cmd, Text::tr("--repeat takes %1 to %2").arg(TestRepeat::MinCount).arg(TestRepeat::MaxCount));
    }
    if (args.isSet(QStringLiteral("every"))) {
        bool ok = false;
        every = args.value(QStringLiteral("every")).toInt(&ok);
        if (!ok || every < TestRepeat::MinGapMs || every > TestRepeat::MaxGapMs)
            return usageError(
                cmd, Text::tr("--every takes %1 to %2").arg(TestRepeat::MinGapMs).arg(TestRepeat::MaxGapMs));
        if (!args.isSet(QStringLiteral("repeat"))) return usageError(cmd, Text::tr("--every needs --repeat"));
    }

    c.SelectedPort = int16_t(t.port);
    SerialEditorData working;
    const ComposeOutcome composed = ComposeTestMessage(c, store, working);
    const SerialEditorData shown = composed.action == ComposeOutcome::UseMessage ? composed.message : working;
    if (!composed.sendVisible) {
        error((c.OnSelected ? Text::tr("%1: output %2's On code is empty: nothing to send")
                            : Text::tr("%1: output %2's Off code is empty: nothing to send"))
                  .arg(pos[1])
                  .arg(c.SelectedOutput + 1));
        return ExitFailure;
    }

    const std::unique_ptr<KivtoolPort> link =
        makeKivtoolPort(t.device, args.isSet(QStringLiteral("verbose")));
    CommPort& port = link->port();
    const bool json = args.isSet(QStringLiteral("json"));
    TestMessageSent last;
    int failed = 0;
    auto sendOnce = [&]() -> int {
        last = SendTestMessage(port, c, store, shown, &link->waits());
        if (!last.failure.isEmpty()) {
            failed = sendFailure(last, t, port);
            return -1;
        }
        if (!json) {
            SendRecord r;
            r.time = QDateTime::currentDateTime();
            r.port = t.port;
            r.device = t.device.isEmpty() ? port.deviceName() : t.device;
            r.settings = last.settings;
            r.bytes = last.bytes;
            r.shown = shown;
            out() << Printable(SendLogLine(r)) << Qt::endl;
        }
        return LineTimeMs(last.settings, int(last.bytes.size()));
    };
    QtRepeatTimer timer;
    QEventLoop loop;
    TestRepeat repeater(timer, [&] {
        if (!repeater.running()) loop.quit();
    });
    bool interrupted = false;
    const std::shared_ptr<void> stop = onStopSignals([&] {
        interrupted = true;
        repeater.stop();
    });
    repeater.start(repeat, every, sendOnce);
    if (repeater.running()) loop.exec();
    if (json && repeater.sent() > 0) {
        QJsonArray bytes;
        for (const char b : last.bytes)
            bytes.append(int(uint8_t(b)));
        QJsonObject doc{{QStringLiteral("mode"), mode},
                        {QStringLiteral("settings"), last.settings},
                        {QStringLiteral("bytes"), bytes},
                        {QStringLiteral("hex"), QString::fromLatin1(last.bytes.toHex(' ').toUpper())},
                        {QStringLiteral("sent"), repeater.sent()}};
        if (t.device.isEmpty())
            doc.insert(QStringLiteral("port"), t.port);
        else
            doc.insert(QStringLiteral("device"), t.device);
        out() << QJsonDocument(doc).toJson(QJsonDocument::Indented) << Qt::flush;
    }
    if (interrupted) return ExitInterrupted;
    return failed ? failed : ExitOk;
}

const char* const testNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Commissions a Kiv output by output with the codes of FILE: each output that has\n"
               "an On code, in order, gets its On code, then after --hold ms its Off code; a\n"
               "Pulse output gets its On code and a wait for its period, or --hold when that\n"
               "is shorter. One line per step on stdout: \"output 3 on\", \"output 3 off\".\n"
               "--output N (repeatable) takes only those outputs, in the order given. Ctrl-C\n"
               "stops after the step in progress and sends the Off code of the output that is\n"
               "on; the exit status is then 130.\n"
               "\n"
               "example: commissioning outputs 3 and 5, two seconds each\n"
               "  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000");

QList<QCommandLineOption> testOptions() {
    QList<QCommandLineOption> o = portOptions();
    o << QCommandLineOption(QStringLiteral("output"), Text::tr("only output N, 1 to 8; repeatable"),
                            Text::tr("N"))
      << QCommandLineOption(QStringLiteral("hold"),
                            Text::tr("how long each output stays on, in ms (default 1000)"), Text::tr("MS"))
      << traceOption();
    return o;
}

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
            error(Text::tr("%1: output %2 has no On code").arg(pos[0]).arg(o + 1));
            return ExitFailure;
        }
    const std::vector<WalkStep> steps = OutputWalkSteps(store, outputs, hold);
    if (steps.empty()) {
        error(Text::tr("%1: no output has an On code").arg(pos[0]));
        return ExitFailure;
    }

    const std::unique_ptr<KivtoolPort> link =
        makeKivtoolPort(t.device, args.isSet(QStringLiteral("verbose")));
    CommPort& port = link->port();
    QtRepeatTimer timer;
    OutputWalk walk(timer);
    QEventLoop loop;
    int failed = 0;
    walk.stepDone = [&](const WalkStep& step, bool sent) {
        if (sent) out() << WalkStepLine(step) << Qt::endl;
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
    return walk.stopped() ? ExitInterrupted : ExitOk;
}

} // namespace kivtool
