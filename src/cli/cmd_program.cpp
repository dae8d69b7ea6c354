// kivtool program: a configuration into a Kiv, on one port (again and again with --repeat
// or --count) or on several side by side.
#include "cli/console.h"
#include "cli/core/render.h"
#include "cli/kivtool.h"
#include "cli/kivtoollink.h"
#include "cli/program.h"

#include "config/configstore.h"
#include "link/emulator/kivemulator.h"
#include "link/port/portmap.h"
#include "link/protocol/productionlog.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <memory>
#include <set>

namespace kivtool {

namespace {

// A single port's run as the command line gives it.
struct ProgramRun {
    QString file;
    QString device; // empty: port portNumber of the map
    int portNumber = 0;
    bool repeat = false;
    bool counting = false;
    int count = 0; // with counting: 0 until stopped
    QString logPath;
    bool trace = false;

    bool hasDevice() const { return !device.isEmpty(); }
    QString where() const { return hasDevice() ? device : Text::tr("port %1").arg(portNumber); }
    // The log's column stays the same in every language.
    QString logWhere() const { return hasDevice() ? device : QStringLiteral("port %1").arg(portNumber); }
};

QByteArray imageOf(const ConfigStore& store) {
    return QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), int(store.ConfigImage.size()));
}

// Several --port and --device: the places, or a usage error's status in status.
bool placesOf(const Command& cmd, const QCommandLineParser& args, std::vector<KivPlace>& places,
              int& status) {
    std::set<QString> seen;
    for (const QString& v : args.values(QStringLiteral("port"))) {
        QString refusal;
        const std::optional<int> n = portNumberOf(v, refusal);
        if (!n) return (status = usageError(cmd, refusal)), false;
        places.push_back(KivPlace{*n, QString()});
    }
    for (const QString& v : args.values(QStringLiteral("device"))) {
        if (v.isEmpty()) return (status = usageError(cmd, Text::tr("--device takes a path"))), false;
        places.push_back(KivPlace{0, v});
    }
    for (const KivPlace& p : places)
        if (!seen.insert(p.name()).second)
            return (status = usageError(cmd, Text::tr("%1 is given twice").arg(p.name()))), false;
    for (const char* one : {"repeat", "count", "log", "verbose"})
        if (args.isSet(QLatin1String(one)))
            return (status = usageError(
                        cmd, Text::tr("--%1 takes a single --port or --device").arg(QLatin1String(one)))),
                   false;
    return true;
}

int runSideBySide(const Command& cmd, const QCommandLineParser& args) {
    std::vector<KivPlace> places;
    QStringList pos;
    int status = 0;
    if (!placesOf(cmd, args, places, status)) return status;
    if (args.positionalArguments().isEmpty()) return usageError(cmd, Text::tr("no configuration file"));
    if (!positional(cmd, args, 1, pos, status)) return status;
    setQuiet(args.isSet(QStringLiteral("quiet")));
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    std::vector<ProgramUnit> units;
    const int result = programSideBySide(pos[0], places, imageOf(store), units);
    if (args.isSet(QStringLiteral("json"))) out() << jsonText(programJson(pos[0], units, deviceTypes()));
    return result;
}

// One --port or --device (or KIVTOOL_DEVICE) and what goes with it; false after a usage error.
bool runOf(const Command& cmd, const QCommandLineParser& args, ProgramRun& r, int& status) {
    auto refuse = [&](const QString& why) {
        status = usageError(cmd, why);
        return false;
    };
    const bool hasPort = args.isSet(QStringLiteral("port"));
    r.device = deviceFor(args, hasPort);
    // KIVTOOL_DEVICE counts as --device when no --port is given.
    const bool hasDevice = args.isSet(QStringLiteral("device")) || !r.device.isEmpty();
    if (hasPort) {
        QString refusal;
        const std::optional<int> n = portNumberOf(args.value(QStringLiteral("port")), refusal);
        if (!n) return refuse(refusal);
        r.portNumber = *n;
    }
    if (args.isSet(QStringLiteral("device")) && r.device.isEmpty())
        return refuse(Text::tr("--device takes a path"));
    r.repeat = args.isSet(QStringLiteral("repeat"));
    r.counting = args.isSet(QStringLiteral("count"));
    if (r.counting) {
        bool ok = false;
        r.count = args.value(QStringLiteral("count")).toInt(&ok);
        if (!ok || r.count < 0) return refuse(Text::tr("--count takes 0 or more"));
        if (r.repeat) return refuse(Text::tr("--count programs without asking; drop --repeat"));
    }
    r.logPath = args.value(QStringLiteral("log"));
    if (args.isSet(QStringLiteral("log")) && r.logPath.isEmpty())
        return refuse(Text::tr("--log takes a file"));
    // The log is appended to and read back, which stdout cannot be; "-" is no file's name here.
    if (r.logPath == QLatin1String("-")) return refuse(Text::tr("--log takes a file, not -"));
    if (args.positionalArguments().isEmpty()) return refuse(Text::tr("no configuration file"));
    QStringList pos;
    if (!positional(cmd, args, 1, pos, status)) return false;
    if (hasPort == hasDevice) return refuse(Text::tr("give either --port or --device"));
    r.file = pos[0];
    r.trace = args.isSet(QStringLiteral("verbose"));
    return true;
}

// The programming of one port: the port opened once, then the dialog's loop or --count's.
class PortProgramming {
public:
    PortProgramming(const ProgramRun& run, const QByteArray& image, ProductionLog* log)
        : m_run(run), m_where(run.where()), m_image(image), m_progress(m_where),
          m_prompts(run.repeat, m_where,
                    [this](PromptButtons buttons) {
                        m_progress.finish();
                        // Only a Kiv that took its image and restarted is asked about another.
                        if (buttons == PromptButtons::YesNo)
                            note(Text::tr("Kiv %1 programmed on %2").arg(++m_programmed).arg(m_where));
                    }),
          m_link(run.device, run.trace, m_prompts, TamLink::Parts::Session, &m_progress),
          m_productionLog(log) {}

    int run() {
        m_link.link().protocol().setImage(m_image);
        StopSignals stop([this] { m_link.waits().setUnloading(true); });
        m_link.link().search().choosePort(m_run.hasDevice() ? 0 : m_run.portNumber - 1);
        if (!open()) return ExitPortFailed;
        note(Text::tr("programming %1 on %2").arg(m_run.file, m_where));
        program();
        return finish();
    }
    // Each Kiv tried, in order, for --json.
    const std::vector<ProgramUnit>& units() const { return m_units; }

private:
    // The port opened once here so that one that will not open gets kivtool's one line
    // rather than the link's "Port not open" message.
    bool open() {
        CommPort& port = m_link.port();
        const QDateTime openedAt = QDateTime::currentDateTime();
        m_link.link().search().set_active_port();
        if (!port.portOpen()) {
            const DeviceProbe::Result failed = port.openResult();
            if (failed == DeviceProbe::Busy || failed == DeviceProbe::NotSerial)
                // "PATH: busy: in use by another program (picocom, pid 1234)"
                error(m_run.hasDevice() ? port.errorString()
                                        : m_where + QStringLiteral(": ") + port.errorString());
            else
                // The words the dialogs use, with the access hint on "Permission denied".
                error(m_run.hasDevice()
                          ? DeviceNotOpenText(m_run.device, port.errorString())
                          : PortNotOpenText(m_run.portNumber, port.deviceName(), port.errorString()));
            // The session logs its attempts; a port that never opened is this one line.
            const ProductionLog::Entry attempt{
                openedAt, m_run.logWhere(), 0, TamProtocol::Outcome::PortNotOpen, 0, m_image};
            keepUnit(attempt);
            if (m_productionLog && !m_productionLog->append(attempt))
                error(m_run.logPath + QStringLiteral(": ") + m_productionLog->errorString());
            return false;
        }
        if (!port.openWarning().isEmpty()) error(m_where + QStringLiteral(": ") + port.openWarning());
        return true;
    }

    // The programming loop the dialog runs: again on the same port while the answer to
    // "Program another kiv" is yes. With --count, the hook before each attempt waits for the
    // Kiv just programmed to go and the next to answer, and hands that one over identified,
    // so the port stays open from one Kiv to the next.
    void program() {
        ProgrammingSession& session = m_link.link().session();
        session.setLog(m_productionLog, m_run.logWhere());
        session.setAttemptEnded([this](const ProductionLog::Entry& attempt) { keepUnit(attempt); });
        if (m_run.counting)
            session.setBetweenAttempts([this](int attempt) { return beforeKiv(attempt); },
                                       /*beforeFirst=*/true);
        session.ProgramKivs(true);
        m_progress.finish();
        m_logFailed = session.logFailed();
        // The last attempt's outcome, where the hook has not taken it already.
        if (!m_run.counting || m_attempts > m_accounted) keepOutcome();
    }

    void keepUnit(const ProductionLog::Entry& attempt) {
        m_units.push_back(ProgramUnit{m_run.hasDevice() ? 0 : m_run.portNumber,
                                      m_run.hasDevice() ? m_run.device : m_link.port().deviceName(), attempt,
                                      m_link.link().protocol().failedBlock()});
    }

    void keepOutcome() {
        const int status = exitFor(m_link.link().protocol().lastOutcome());
        if (!m_run.counting)
            m_status = status;
        else if (status != ExitOk)
            m_status = status;
    }

    // The wait between Kivs ended without a stop: the port failed under it.
    void wentAway() {
        if (!m_link.waits().Unloading()) portFailure(Text::tr("the device went away"));
    }

    // --count: each Kiv as it comes, until the count, a stop, the port's loss or the log's
    // (the session ends the loop on that one itself).
    ProgrammingSession::Next beforeKiv(int attempt) {
        TamProtocol& link = m_link.link().protocol();
        Waits& waits = m_link.waits();
        const int imageBaud = KivEmulator::BaudOfCode(uint8_t(m_image[9]));
        ProgrammingSession::Next next;
        if (attempt > 0) {
            m_progress.finish();
            keepOutcome();
            m_accounted = attempt;
            if (waits.Unloading() || link.lastOutcome() == TamProtocol::Outcome::PortLost) return next;
            if (m_run.count > 0 && attempt >= m_run.count) return next;
            if (!waitUntilUnplugged(m_link, imageBaud, m_where)) {
                wentAway();
                return next;
            }
        }
        QDateTime at;
        QElapsedTimer took;
        next.identified = waitForKiv(m_link, attempt > 0, imageBaud, at, took);
        if (next.identified == 0) {
            wentAway();
            return next;
        }
        // The Kiv just identified, programmed without a second identification; its log line
        // starts with the identification that found it.
        next.go = true;
        next.startedAt = at;
        next.startedMs = waits.nowMs() - took.elapsed();
        m_attempts = attempt + 1;
        return next;
    }

    // A port failure as one line: the device once (the port's own reason names it), then why.
    void portFailure(const QString& fallback) {
        const QString why = m_link.port().errorString();
        error(why.isEmpty() ? m_where + QStringLiteral(": ") + fallback
                            : (m_run.hasDevice() ? why : m_where + QStringLiteral(": ") + why));
        m_status = ExitPortFailed;
    }

    int finish() {
        TamProtocol& link = m_link.link().protocol();
        Waits& waits = m_link.waits();
        // A Kiv that answered and was stopped before its restart gets it now, where the link
        // has not given it already.
        if (waits.Unloading()) link.restartIfAnswered();
        if (m_link.port().portOpen()) m_link.port().setPortOpen(false);
        // A stop at the question after a Kiv was programmed is still a stop.
        if (waits.Unloading()) {
            // A download that failed before the stop has said so already.
            if (link.leftUnprogrammed() && link.lastOutcome() == TamProtocol::Outcome::Interrupted)
                error(Text::tr("stopped while programming: the Kiv on %1 was left unprogrammed and will "
                               "not work until it is programmed again")
                          .arg(m_where));
            else if (link.leftInProgrammingMode())
                error(TamProtocol::LeftInProgrammingText(m_where));
            return ExitInterrupted;
        }
        if (m_logFailed && m_status == ExitOk) return ExitFailure;
        return m_status;
    }

    const ProgramRun& m_run;
    const QString m_where;
    const QByteArray m_image;
    ConsoleProgress m_progress;
    int m_programmed = 0;
    ConsolePrompts m_prompts;
    KivtoolLink m_link;
    ProductionLog* m_productionLog;
    int m_status = ExitOk;
    bool m_logFailed = false;
    int m_attempts = 0;  // --count: the attempts the hook has let start
    int m_accounted = 0; // and those whose outcome is in m_status
    std::vector<ProgramUnit> m_units;
};

} // namespace

int runProgram(const Command& cmd, const QCommandLineParser& args) {
    // Several --port and --device: a Kiv on each, programmed side by side.
    if (args.values(QStringLiteral("port")).size() + args.values(QStringLiteral("device")).size() > 1)
        return runSideBySide(cmd, args);
    ProgramRun run;
    int status = 0;
    if (!runOf(cmd, args, run, status)) return status;
    setQuiet(args.isSet(QStringLiteral("quiet")));

    ConfigStore store;
    if (!loadImage(run.file, store)) return ExitFailure;
    std::unique_ptr<ProductionLog> log;
    if (!run.logPath.isEmpty()) {
        log = std::make_unique<ProductionLog>(run.logPath);
        if (!log->open()) {
            error(run.logPath + QStringLiteral(": ") + log->errorString());
            return ExitFailure;
        }
    }
    PortProgramming programming(run, imageOf(store), log.get());
    const int result = programming.run();
    if (args.isSet(QStringLiteral("json")))
        out() << jsonText(programJson(run.file, programming.units(), deviceTypes()));
    return result;
}

} // namespace kivtool
