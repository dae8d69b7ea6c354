// kivtool send: one of the test console's messages, as the console sends it.
#include "cli/kivtool.h"
#include "cli/sendtarget.h"

#include "cli/core/render.h"

#include "config/configstore.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/waits.h"
#include "seams/repeattimer.h"
#include "testconsole/core/outputwalk.h"
#include "testconsole/core/testlog.h"
#include "testconsole/core/testmessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>

#include <set>

namespace kivtool {

namespace {

// "map, mask, bit or kiv": the words of the test modes.
QString modeWords() {
    QStringList words;
    for (const TestModeRow& m : TestModes())
        words << QLatin1String(m.word);
    const QString last = words.takeLast();
    return Text::tr("%1 or %2", "the last of a list").arg(words.join(QStringLiteral(", ")), last);
}

// The message that pos (MODE and its words) names, as the console's controls would hold it;
// a Kiv code's FILE read into store. The mode's row says what follows its word: FILE for a
// stored code, then OUTPUTS, or OUTPUT on|off. False after a usage error or a file not read.
bool controlsOf(const Command& cmd, const QStringList& pos, TestControls& c, ConfigStore& store,
                int& status) {
    auto refuse = [&](const QString& why) {
        status = usageError(cmd, why);
        return false;
    };
    const QString mode = pos[0];
    store.NewConfiguration();
    const TestModeRow* row = TestModeRowOfWord(mode);
    if (!row) return refuse(Text::tr("'%1' is no message (%2)").arg(mode, modeWords()));
    const bool stored = row->source == TestSource::Configuration;
    const bool outputs = row->choice == TestChoice::Outputs;
    const int file = stored ? 1 : 0; // where FILE is, if it is
    if (pos.size() != 1 + file + (outputs ? 1 : 2))
        return refuse(outputs  ? Text::tr("send %1 takes OUTPUTS (e.g. 1,8 or none)").arg(mode)
                      : stored ? Text::tr("send %1 takes FILE OUTPUT on|off").arg(mode)
                               : Text::tr("send %1 takes OUTPUT on|off").arg(mode));
    c.TestMode = row->mode;
    const QString& output = pos[1 + file];
    if (outputs) {
        if (output != QLatin1String("none")) {
            for (const QString& w : output.split(QLatin1Char(','))) {
                const int o = outputOf(w);
                if (o < 0) return refuse(Text::tr("'%1' is no output 1 to 8").arg(w));
                c.WhichCheck[size_t(o)] = true;
            }
        }
        return true;
    }
    const int o = outputOf(output);
    if (o < 0) return refuse(Text::tr("'%1' is no output 1 to 8").arg(output));
    const std::optional<bool> on = onOffOf(pos[2 + file]);
    if (!on) return refuse(Text::tr("'%1' is neither on nor off").arg(pos[2 + file]));
    c.SelectedOutput = int16_t(o);
    c.OnSelected = *on;
    c.OffSelected = !*on;
    if (!stored) return true;
    if (!loadConfiguration(pos[1], store)) return (status = ExitFailure), false;
    // The console offers no Off for a Pulse output; here that is refused, not turned into On.
    if (!*on && store.PulseMode[size_t(o)]) {
        error(Text::tr("%1: output %2 is a Pulse output: it has only an On code")
                  .arg(inputName(pos[1]))
                  .arg(o + 1));
        status = ExitFailure;
        return false;
    }
    return true;
}

// --repeat N and --every MS; false after a usage error.
bool repeatOf(const Command& cmd, const QCommandLineParser& args, int& repeat, int& every, int& status) {
    auto refuse = [&](const QString& why) {
        status = usageError(cmd, why);
        return false;
    };
    // An option that is not given leaves repeat or every as the caller set it.
    if (args.isSet(QStringLiteral("repeat"))) {
        bool ok = false;
        repeat = args.value(QStringLiteral("repeat")).toInt(&ok);
        if (!ok || repeat < TestRepeat::MinCount || repeat > TestRepeat::MaxCount)
            return refuse(
                Text::tr("--repeat takes %1 to %2").arg(TestRepeat::MinCount).arg(TestRepeat::MaxCount));
    }
    if (args.isSet(QStringLiteral("every"))) {
        bool ok = false;
        every = args.value(QStringLiteral("every")).toInt(&ok);
        if (!ok || every < TestRepeat::MinGapMs || every > TestRepeat::MaxGapMs)
            return refuse(
                Text::tr("--every takes %1 to %2").arg(TestRepeat::MinGapMs).arg(TestRepeat::MaxGapMs));
        // Checked after the range, so a value out of range is reported first even when --repeat is
        // missing too.
        if (!args.isSet(QStringLiteral("repeat"))) return refuse(Text::tr("--every needs --repeat"));
    }
    return true;
}

} // namespace

// kivtool send MODE ...: composed as the console composes it, sent as it sends it.
int runSend(const Command& cmd, const QCommandLineParser& args) {
    const QStringList pos = args.positionalArguments();
    if (pos.isEmpty()) return usageError(cmd, Text::tr("no message given (%1)").arg(modeWords()));
    const QString mode = pos[0];
    TestControls c;
    ConfigStore store;
    int status = 0;
    if (!controlsOf(cmd, pos, c, store, status)) return status;
    Target t;
    if (!targetOf(cmd, args, t, status)) return status;
    int repeat = 1, every = 500;
    if (!repeatOf(cmd, args, repeat, every, status)) return status;

    c.SelectedPort = int16_t(t.port);
    SerialEditorData working;
    const ComposeOutcome composed = ComposeTestMessage(c, store, working);
    const SerialEditorData shown = composed.action == ComposeOutcome::UseMessage ? composed.message : working;
    if (!composed.sendVisible) {
        error((c.OnSelected ? Text::tr("%1: output %2's On code is empty: nothing to send")
                            : Text::tr("%1: output %2's Off code is empty: nothing to send"))
                  .arg(inputName(pos[1]))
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
            SendRecord r = last.record(QDateTime::currentDateTime());
            // A device given by its path is named by it, with no port number.
            if (!t.device.isEmpty()) {
                r.port = 0;
                r.device = t.device;
            }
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
    if (json && repeater.sent() > 0)
        out() << jsonText(sendJson(mode, last.settings, last.bytes, repeater.sent(), t.port, t.device))
              << Qt::flush;
    if (interrupted) return ExitInterrupted;
    return failed ? failed : ExitOk;
}

} // namespace kivtool
