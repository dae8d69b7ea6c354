// kivtool search, program and emulate: the device link from the command line.
#include "cli/kivtool.h"

#include "cli/core/emulatorargs.h"

#include "config/configstore.h"
#include "config/linesettings.h"
#include "config/prompts.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/devicelist.h"
#include "link/port/portfactory.h"
#include "link/port/portlock.h"
#include "link/port/portmap.h"
#include "link/port/tracingcommport.h"
#include "link/protocol/linksession.h"
#include "link/protocol/productionlog.h"
#include "link/protocol/programsidebyside.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"

#include "config/wholefile.h"
#include "link/devicetypes/machinestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace kivtool {

namespace {

// The device types the search and identification know: the machine-wide table, as the
// editor loads it at start-up.
std::vector<TamTypeRecord> deviceTypes() {
    MachineStore store;
    TamTypeTable table(store);
    table.LoadTamTypes();
    // Said once a run, however many links load the table.
    static bool told = false;
    if (!told && !table.StoreReadError().isEmpty()) {
        told = true;
        error(Text::tr("cannot read the device types: %1; using the built-in ones")
                  .arg(table.StoreReadError()));
    }
    return table.TamTypes;
}

// SIGINT and SIGTERM as an event: the handler only writes a byte to a socket pair.
int signalFds[2] = {-1, -1};
void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalFds[1], &c, 1);
}

class StopSignals {
public:
    explicit StopSignals(std::function<void()> stop) : m_stop(std::move(stop)) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFds) != 0) return;
        m_notifier = new QSocketNotifier(signalFds[0], QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
            char c;
            [[maybe_unused]] const ssize_t n = ::read(signalFds[0], &c, 1);
            m_stop();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &sa, nullptr);
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    ~StopSignals() {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        delete m_notifier;
        for (int& fd : signalFds) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }

private:
    std::function<void()> m_stop;
    QSocketNotifier* m_notifier = nullptr;
};

// Message boxes as text on stderr. Questions are answered from stdin when asking is
// wanted, otherwise with their default button.
class ConsolePrompts : public Prompts {
public:
    explicit ConsolePrompts(bool ask) : m_ask(ask) {}
    // Runs before each message, asked or not, e.g. to end a progress bar's line.
    std::function<void(PromptButtons)> beforeMessage;

    PromptAnswer message(const QString& title, const QString& text, PromptIcon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        if (beforeMessage) beforeMessage(buttons);
        if (buttons == PromptButtons::Ok) {
            err() << Printable(QStringLiteral("[%1] %2").arg(title, text)) << Qt::endl;
            return PromptAnswer::Ok;
        }
        if (!m_ask) return defaultButton;
        err() << Printable(QStringLiteral("[%1] %2").arg(title, text))
              << (defaultButton == PromptAnswer::Yes ? Text::tr(" [Y/n] ") : Text::tr(" [y/N] "))
              << Qt::flush;
        const std::optional<QByteArray> line = readAnswer();
        if (!line) return defaultButton;
        const QString a = QString::fromLocal8Bit(*line).trimmed().toLower();
        if (!::isatty(STDIN_FILENO))
            err() << Printable(a) << Qt::endl; // show the piped answer where a typed one would be
        // The English words always; the user's language's too ("j", "ja"; "o", "oui").
        auto is = [&a](const char* letter, const char* word) {
            return a == QLatin1String(letter) || a == QLatin1String(word) ||
                   a == Text::tr(letter).toLower() || a == Text::tr(word).toLower();
        };
        if (is(QT_TRANSLATE_NOOP("kivtool", "y"), QT_TRANSLATE_NOOP("kivtool", "yes")))
            return PromptAnswer::Yes;
        if (is(QT_TRANSLATE_NOOP("kivtool", "n"), QT_TRANSLATE_NOOP("kivtool", "no")))
            return PromptAnswer::No;
        return defaultButton;
    }
    QString openFileName(const FileDialogRequest&) override { return QString(); }
    QString saveFileName(const FileDialogRequest&) override { return QString(); }

private:
    // One line of stdin, read a byte at a time so that nothing is held in a buffer while
    // the link runs. nullopt at the end of the input, and when a stop signal comes first:
    // the signal's handler has run then, and the caller sees Unloading.
    static std::optional<QByteArray> readAnswer() {
        QByteArray line;
        for (;;) {
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalFds[0], POLLIN, 0}};
            if (::poll(fds, signalFds[0] >= 0 ? 2 : 1, -1) < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            if (fds[1].revents & POLLIN) {
                QCoreApplication::processEvents();
                return std::nullopt;
            }
            char c = 0;
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
            if (c == '\n') return line;
            if (line.size() < 64) line.append(c);
        }
    }

    bool m_ask;
};

// The progress of a download: a bar on stderr when it is a terminal; otherwise, besides
// the caller's line at the start and the one at the end, "WHERE: 40.6%" every 5 s while a
// download runs longer than that; nothing with -q. Answers that come late are said once.
class ConsoleProgress : public LinkView {
public:
    static constexpr int LineEveryMs = 5000;

    explicit ConsoleProgress(const QString& where = QString())
        : m_bar(::isatty(STDERR_FILENO) && !quiet()), m_where(where) {
        m_lines.setInterval(LineEveryMs);
        // The waits run the event loop, so this fires while a block waits for its answer.
        QObject::connect(&m_lines, &QTimer::timeout, &m_lines, [this] {
            if (!quiet()) note(QStringLiteral("%1: %2").arg(m_where, m_label));
        });
    }
    void answersLate(int block, int lateMs) override {
        if (m_lateSaid) return;
        m_lateSaid = true;
        if (m_bar && m_open) err() << Qt::endl; // the bar is drawn again at the next block
        m_open = false;
        note(Text::tr("%1: the Kiv answers late (%2, %3 ms)")
                 .arg(m_where, block < 0 ? Text::tr("restart") : Text::tr("block %1").arg(block),
                      QString::number(lateMs)));
    }
    void progressChanged(const QString& label, int value) override {
        m_label = label;
        if (!m_bar) {
            if (value >= 1000)
                m_lines.stop();
            else if (!m_lines.isActive() && !m_where.isEmpty())
                m_lines.start();
            return;
        }
        const int width = 40;
        const int filled = qBound(0, value * width / 1000, width);
        err() << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char('.'))
              << "] " << label.rightJustified(6) << Qt::flush;
        m_open = value < 1000;
        if (!m_open) err() << Qt::endl;
    }
    // Ends a bar that a failure left open, and the lines off a terminal.
    void finish() {
        if (m_bar && m_open) err() << Qt::endl;
        m_open = false;
        m_lines.stop();
    }

private:
    bool m_bar;
    bool m_open = false;
    QString m_where;
    QString m_label;
    QTimer m_lines;
    bool m_lateSaid = false;
};

// The link as kivtool wires it, in this one place: the real waits, the port behind a
// port number (the per-user setting, "emulator" included) or the device at a path, the -v
// trace around it, and TamLink over that.
class KivtoolLink {
public:
    KivtoolLink(const QString& device, bool trace, Prompts& prompts, LinkView* view = nullptr)
        : m_device(device),
          // A device given by its path is port 1; the other ports are not there.
          m_session([this](int n) {
              if (m_device.isEmpty()) return m_ports.factory.create(n);
              return n == 1 ? DevicePort(m_device) : std::unique_ptr<CommPort>();
          }),
          m_types(deviceTypes()) {
        if (trace)
            m_traced = std::make_unique<TracingCommPort>(
                m_session.port, [this] { return m_session.waits.nowMs(); },
                [](const QString& line) { err() << Printable(line) << Qt::endl; });
        m_link = std::make_unique<TamLink>(port(), m_session.waits, m_types, prompts, view);
        // Its messages name the device as kivtool's own do.
        if (!m_device.isEmpty()) m_link->setPortName(m_device);
    }

    CommPort& port() { return m_traced ? static_cast<CommPort&>(*m_traced) : m_session.port; }
    // Port n as a line of a side-by-side search makes it, on the line's own thread and
    // scheduler.
    std::unique_ptr<CommPort> portOn(int n, Scheduler& scheduler) {
        if (m_device.isEmpty()) return m_ports.factory.create(n, scheduler);
        return n == 1 ? DevicePort(m_device) : std::unique_ptr<CommPort>();
    }
    Waits& waits() { return m_session.waits; }
    TamLink& link() { return *m_link; }

private:
    QString m_device;
    DevicePorts m_ports;
    LinkSession m_session;
    std::unique_ptr<TracingCommPort> m_traced;
    std::vector<TamTypeRecord> m_types;
    std::unique_ptr<TamLink> m_link;
};

// How long the Kiv just programmed may go on answering before kivtool says it waits for
// it to be unplugged.
constexpr int unplugNoteMs = 3000;

// Until the Kiv just programmed stops answering, that is until it is unplugged: quick
// probes at the rate it now runs at and at 9600, where a new Kiv listens. Each probe that
// found it restarts it (IdentifyAt), so the Kiv on the jig keeps answering its codes. A
// swap quicker than one round of probes looks like a Kiv that stays: after 3 s of that,
// "WHERE: waiting for the Kiv to be unplugged" once. False when a stop or the loss of the
// port ended the wait.
// The rows of BaudRows the loop probes between Kivs: the rate the image sets, then 9600,
// where a new Kiv listens; one rate when they are the same.
std::vector<int> loopRates(int baud) {
    std::vector<int> rates;
    if (const BaudRow* row = BaudRowOfRate(baud)) rates.push_back(row->index);
    if (baud != ProgrammingRate) rates.push_back(BaudRowOfRate(ProgrammingRate)->index);
    return rates;
}

bool waitUntilUnplugged(KivtoolLink& l, int baud, const QString& where) {
    const std::vector<int> rates = loopRates(baud);
    QElapsedTimer waited;
    waited.start();
    bool said = false;
    while (!l.waits().Unloading() && l.port().portOpen()) {
        bool answered = false;
        for (const int r : rates)
            answered = answered || l.link().IdentifyAt(r) != 0;
        if (!answered) return !l.waits().Unloading();
        if (!said && waited.elapsed() >= unplugNoteMs) {
            note(Text::tr("%1: waiting for the Kiv to be unplugged").arg(where));
            said = true;
        }
    }
    return false;
}

// Until a Kiv answers the identification; its identification value, or 0 when a stop or
// the loss of the port ended the wait. What answered is left in programming mode for
// Configure_Tam(value), which does not identify it again. Says "Waiting for the next Kiv"
// unless one answers at once and next is false.
//
// The first Kiv may have been left at any rate: a break and rounds of every rate, 200 ms
// apart. The next one comes from the factory at 9600, or was programmed with this image
// already: one request at a time at those rates, one every 170 ms, so a swap is seen as
// soon as it is over.
// at and took: when the identification that found it started, for the log, whose attempt
// begins there as the link's own does.
int32_t waitForKiv(KivtoolLink& l, bool next, int baud, QDateTime& at, QElapsedTimer& took) {
    bool said = false;
    bool announce = next;
    const std::vector<int> rates = loopRates(baud);
    for (size_t probe = 0; !l.waits().Unloading() && l.port().portOpen(); ++probe) {
        if (announce && !said) {
            note(Text::tr("Waiting for the next Kiv"));
            said = true;
        }
        at = QDateTime::currentDateTime();
        took.start();
        const int32_t id =
            next ? l.link().IdentifyForDownload(rates[probe % rates.size()]) : l.link().Find_tam(false);
        if (id != 0 && !l.waits().Unloading()) return id;
        announce = true;
        if (!next) l.waits().timedWaitUnlessUnloading(200);
    }
    return 0;
}

// The device a command runs on: --device, else KIVTOOL_DEVICE when --port is not given
// either. Empty for the ports of the map.
QString deviceOf(const QCommandLineParser& args, bool hasPort) {
    if (args.isSet(QStringLiteral("device"))) return args.value(QStringLiteral("device"));
    if (hasPort) return QString();
    return qEnvironmentVariable("KIVTOOL_DEVICE");
}

// A map value as kivtool shows it.
QString valueText(const QString& value) {
    return value.isEmpty() ? Text::tr("(not used)") : value;
}

QJsonValue jsonOrNull(bool present, const QString& text) {
    return present ? QJsonValue(text) : QJsonValue(QJsonValue::Null);
}

// The messages of several lines at once: an error shown on a line goes into that line's
// summary (ProgramKivsSideBySide notes it), "Program another kiv" is answered No (each
// Kiv is programmed once), anything else is shown on stderr.
class SideBySidePrompts : public Prompts {
public:
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        if (buttons == PromptButtons::YesNo) return PromptAnswer::No;
        if (icon != PromptIcon::Exclamation)
            err() << Printable(QStringLiteral("[%1] %2").arg(title, text)) << Qt::endl;
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : defaultButton;
    }
    QString openFileName(const FileDialogRequest&) override { return QString(); }
    QString saveFileName(const FileDialogRequest&) override { return QString(); }
};

// kivtool program on several places at once: a Kiv on each, programmed side by side, each
// exactly as one alone. Progress is one line per port and step of ten percent ("port 1:
// 40%"), and at the end one summary line per place.
int programSideBySide(const QString& file, const std::vector<KivPlace>& places, const QByteArray& image) {
    DevicePorts ports;
    QtWaits waits;
    ThreadedLines lines(PlacesMaker(places, ports.factory));
    SideBySidePrompts prompts;
    std::vector<int> shownStep(places.size(), -1);
    ProgramSideBySideView view;
    std::vector<bool> notOpen(places.size(), false);
    view.attemptStarting = [&](int i, const QString& portError) {
        // A port that did not open shows no progress, only its summary.
        notOpen[size_t(i)] = !portError.isEmpty();
        if (portError.isEmpty()) note(Text::tr("programming %1 on %2").arg(file, places[size_t(i)].name()));
    };
    view.progress = [&](int i, const QString& label, int value) {
        const int step = qBound(0, value / 100, 10);
        if (quiet() || notOpen[size_t(i)] || step == shownStep[size_t(i)]) return;
        shownStep[size_t(i)] = step;
        err() << Printable(places[size_t(i)].name() + QStringLiteral(": ") + label) << Qt::endl;
    };
    StopSignals stop([&] { waits.setUnloading(true); });
    const std::vector<KivProgramming> results =
        ProgramKivsSideBySide(lines, int(places.size()), waits, prompts, deviceTypes(), image, view);
    bool allProgrammed = true;
    for (size_t i = 0; i < results.size(); ++i) {
        const KivProgramming& r = results[i];
        const QString where = places[i].name();
        if (r.outcome == TamLink::Outcome::Programmed) {
            if (!quiet()) err() << Printable(Text::tr("%1: programmed").arg(where)) << Qt::endl;
            continue;
        }
        allProgrammed = false;
        QString why =
            r.outcome == TamLink::Outcome::PortNotOpen && !r.portError.isEmpty() ? r.portError : r.message;
        // The device once: a device's own reason starts with its path.
        if (why.startsWith(where + QStringLiteral(": "))) why = why.mid(where.size() + 2);
        if (r.leftUnprogrammed)
            why = Text::tr("stopped while programming: the Kiv was left unprogrammed and will not work "
                           "until it is programmed again");
        const QString word = ProductionLog::OutcomeWord(r.outcome);
        err() << Printable(why.isEmpty() ? QStringLiteral("%1: %2").arg(where, word)
                                         : QStringLiteral("%1: %2 (%3)").arg(where, why, word))
              << Qt::endl;
    }
    return allProgrammed ? ExitOk : exitFor(WorstOutcome(results));
}

} // namespace

int runPorts(const Command& me, const QCommandLineParser& args) {
    const QStringList pos = args.positionalArguments();
    QtSerialDeviceList list;
    if (!pos.isEmpty()) {
        if (pos[0] != QLatin1String("set"))
            return usageError(me, Text::tr("unexpected argument '%1'").arg(pos[0]));
        if (pos.size() != 3)
            return usageError(me, Text::tr("ports set takes N and DEVICE, emulator or none"));
        bool ok = false;
        const int n = pos[1].toInt(&ok);
        if (!ok || n < 1 || n > TamLink::Ports) return usageError(me, Text::tr("N is 1 to 4"));
        const QList<SerialDevice> present = list.devices();
        const std::optional<QString> value = PortValueFromWord(pos[2], present);
        if (!value) return usageError(me, Text::tr("no device named '%1'").arg(pos[2]));
        PortMap map = ReadPortMap();
        map[size_t(n - 1)] = *value;
        WritePortMap(map);
        // A device that is not plugged in now may well be later: mapped all the same.
        if (!value->isEmpty() && *value != QLatin1String(EmulatorPortValue) && !FindDevice(*value, present) &&
            !QFileInfo::exists(*value))
            error(Text::tr("%1 is not present now; port %2 is mapped to it all the same").arg(*value).arg(n));
        return ExitOk;
    }
    const QList<SerialDevice> present = list.devices();
    const PortMap map = ReadPortMap();
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray devices, ports;
        for (const SerialDevice& d : present)
            devices.append(QJsonObject{{QStringLiteral("path"), d.path},
                                       {QStringLiteral("byId"), jsonOrNull(!d.byId.isEmpty(), d.byId)},
                                       {QStringLiteral("description"), d.description},
                                       {QStringLiteral("manufacturer"), d.manufacturer},
                                       {QStringLiteral("serialNumber"), d.serialNumber}});
        for (int i = 0; i < TamLink::Ports; ++i) {
            const PortState state = DescribePort(map[size_t(i)], present, list);
            ports.append(QJsonObject{{QStringLiteral("port"), i + 1},
                                     {QStringLiteral("value"), map[size_t(i)]},
                                     {QStringLiteral("state"), PortStateWord(state.kind)},
                                     {QStringLiteral("text"), state.text}});
        }
        out() << QJsonDocument(
                     QJsonObject{{QStringLiteral("devices"), devices}, {QStringLiteral("ports"), ports}})
                     .toJson(QJsonDocument::Indented)
              << Qt::flush;
        return ExitOk;
    }
    out() << (present.isEmpty() ? Text::tr("devices: none\n") : Text::tr("devices:\n"));
    for (const SerialDevice& d : present) {
        QString description = d.description;
        if (!d.manufacturer.isEmpty()) description += QStringLiteral(" (%1)").arg(d.manufacturer);
        out() << "  "
              << Printable(QStringLiteral("%1  %2  %3")
                               .arg(d.path, d.byId.isEmpty() ? QStringLiteral("-") : d.byId, description)
                               .trimmed())
              << '\n';
    }
    out() << Text::tr("ports:\n");
    for (int i = 0; i < TamLink::Ports; ++i)
        out() << "  "
              << Printable(
                     QStringLiteral("%1 %2: %3")
                         .arg(i + 1)
                         .arg(valueText(map[size_t(i)]), DescribePort(map[size_t(i)], present, list).text))
              << '\n';
    out() << Qt::flush;
    return ExitOk;
}

int runSearch(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 0, pos, status)) return status;
    if (args.isSet(QStringLiteral("device")) && args.value(QStringLiteral("device")).isEmpty())
        return usageError(me, Text::tr("--device takes a path"));
    const QString device = deviceOf(args, false);
    ConsolePrompts prompts(false);
    KivtoolLink l(device, args.isSet(QStringLiteral("verbose")), prompts);
    StopSignals stop([&] { l.waits().setUnloading(true); });
    // The four ports side by side, as the dialogs probe them; one device, or a trace that
    // would interleave four ports' frames, one after another.
    ThreadedLines lines([&l](int i, Scheduler& scheduler) { return l.portOn(i + 1, scheduler); });
    if (device.isEmpty() && !args.isSet(QStringLiteral("verbose"))) l.link().setSearchLines(&lines);
    l.link().search_for_tam();
    if (l.waits().Unloading()) return ExitInterrupted;
    // With a device, its one row; otherwise ports 1 to 4, each with its device from the map.
    const PortMap map = ReadPortMap();
    const int rows = device.isEmpty() ? TamLink::Ports : 1;
    bool kivFound = false;
    bool busy = false;
    QJsonArray ports;
    QString text;
    QtSerialDeviceList list;
    const QList<SerialDevice> present = list.devices();
    for (int i = 0; i < rows; ++i) {
        const PortRow& r = l.link().row(i);
        kivFound = kivFound || r.optionEnabled;
        const QString value = device.isEmpty() ? map[size_t(i)] : device;
        const QString where =
            device.isEmpty() ? QStringLiteral("%1 %2").arg(i + 1).arg(valueText(map[size_t(i)])) : device;
        const bool isDevice = !value.isEmpty() && value != QLatin1String(EmulatorPortValue);
        const SerialDevice* listed = FindDevice(value, present);
        const QString path = listed ? listed->path : value;
        // A port that did not open says why: absent, busy, no access; one that opened while
        // another program has it open says so too, as that program may take the answers.
        QString stateWord = r.typeVisible ? QStringLiteral("present") : QStringLiteral("not-used");
        QString line = r.typeVisible ? r.typeText : Text::tr("not available");
        if (value == QLatin1String(EmulatorPortValue)) stateWord = QStringLiteral("emulated");
        if (isDevice && !r.typeVisible) {
            const PortState state = DescribePort(value, present, list);
            stateWord = PortStateWord(state.kind);
            if (state.kind != PortState::Present) line = state.brief;
            busy = busy || state.kind == PortState::Busy;
        } else if (isDevice) {
            const QList<DeviceUser> others = DeviceUsers(path);
            if (!others.isEmpty()) error(Printable(where + QStringLiteral(": ") + AlsoOpenText(others)));
        }
        text += Printable(where + QStringLiteral(": ") + line) + QLatin1Char('\n');
        QJsonObject port{
            {QStringLiteral("device"), value},
            {QStringLiteral("available"), r.typeVisible},
            {QStringLiteral("answer"),
             jsonOrNull(r.typeVisible && r.typeText != QLatin1String(TamLink::NoDevice), r.typeText)},
            {QStringLiteral("kiv"), r.optionEnabled},
            {QStringLiteral("state"), stateWord},
            {QStringLiteral("text"), line}};
        if (device.isEmpty()) port.insert(QStringLiteral("port"), i + 1);
        ports.append(port);
    }
    if (args.isSet(QStringLiteral("json")))
        out() << QJsonDocument(QJsonObject{{QStringLiteral("ports"), ports}}).toJson(QJsonDocument::Indented);
    else
        out() << text;
    out() << Qt::flush;
    // A busy port may hold the Kiv that was looked for.
    return kivFound ? ExitOk : busy ? ExitPortFailed : ExitNotResponding;
}

int runProgram(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    // Several --port and --device: a Kiv on each, programmed side by side.
    const QStringList portValues = args.values(QStringLiteral("port"));
    const QStringList deviceValues = args.values(QStringLiteral("device"));
    if (portValues.size() + deviceValues.size() > 1) {
        std::vector<KivPlace> places;
        std::set<QString> seen;
        for (const QString& v : portValues) {
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok || n < 1 || n > 4) return usageError(cmd, Text::tr("--port takes 1 to 4"));
            places.push_back(KivPlace{n, QString()});
        }
        for (const QString& v : deviceValues) {
            if (v.isEmpty()) return usageError(cmd, Text::tr("--device takes a path"));
            places.push_back(KivPlace{0, v});
        }
        for (const KivPlace& p : places)
            if (!seen.insert(p.name()).second)
                return usageError(cmd, Text::tr("%1 is given twice").arg(p.name()));
        for (const char* one : {"repeat", "count", "log", "verbose"})
            if (args.isSet(QLatin1String(one)))
                return usageError(cmd,
                                  Text::tr("--%1 takes a single --port or --device").arg(QLatin1String(one)));
        if (args.positionalArguments().isEmpty()) return usageError(cmd, Text::tr("no configuration file"));
        if (!positional(cmd, args, 1, pos, status)) return status;
        setQuiet(args.isSet(QStringLiteral("quiet")));
        ConfigStore store;
        if (!loadImage(pos[0], store)) return ExitFailure;
        const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()),
                               int(store.ConfigImage.size()));
        return programSideBySide(pos[0], places, image);
    }
    const bool hasPort = args.isSet(QStringLiteral("port"));
    const QString device = deviceOf(args, hasPort);
    // KIVTOOL_DEVICE counts as --device when no --port is given.
    const bool hasDevice = args.isSet(QStringLiteral("device")) || !device.isEmpty();
    int portNumber = 0;
    if (hasPort) {
        bool ok = false;
        portNumber = args.value(QStringLiteral("port")).toInt(&ok);
        if (!ok || portNumber < 1 || portNumber > 4) return usageError(cmd, Text::tr("--port takes 1 to 4"));
    }
    if (args.isSet(QStringLiteral("device")) && device.isEmpty())
        return usageError(cmd, Text::tr("--device takes a path"));
    const bool repeat = args.isSet(QStringLiteral("repeat"));
    const bool counting = args.isSet(QStringLiteral("count"));
    int count = 0;
    if (counting) {
        bool ok = false;
        count = args.value(QStringLiteral("count")).toInt(&ok);
        if (!ok || count < 0) return usageError(cmd, Text::tr("--count takes 0 or more"));
        if (repeat) return usageError(cmd, Text::tr("--count programs without asking; drop --repeat"));
    }
    const QString logPath = args.value(QStringLiteral("log"));
    if (args.isSet(QStringLiteral("log")) && logPath.isEmpty())
        return usageError(cmd, Text::tr("--log takes a file"));
    // The log is appended to and read back, which stdout cannot be; "-" is no file's name here.
    if (logPath == QLatin1String("-")) return usageError(cmd, Text::tr("--log takes a file, not -"));
    if (args.positionalArguments().isEmpty()) return usageError(cmd, Text::tr("no configuration file"));
    if (!positional(cmd, args, 1, pos, status)) return status;
    if (hasPort == hasDevice) return usageError(cmd, Text::tr("give either --port or --device"));
    setQuiet(args.isSet(QStringLiteral("quiet")));
    const QString file = pos[0];

    ConfigStore store;
    if (!loadImage(file, store)) return ExitFailure;
    const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()),
                           int(store.ConfigImage.size()));
    std::unique_ptr<ProductionLog> log;
    if (!logPath.isEmpty()) {
        log = std::make_unique<ProductionLog>(logPath);
        if (!log->open()) {
            error(logPath + QStringLiteral(": ") + log->errorString());
            return ExitFailure;
        }
    }

    ConsolePrompts prompts(repeat);
    const QString where = hasDevice ? device : Text::tr("port %1").arg(portNumber);
    // The log's column stays the same in every language.
    const QString logWhere = hasDevice ? device : QStringLiteral("port %1").arg(portNumber);
    ConsoleProgress progress(where);
    KivtoolLink l(hasDevice ? device : QString(), args.isSet(QStringLiteral("verbose")), prompts, &progress);
    TamLink& link = l.link();
    CommPort& port = l.port();
    Waits& waits = l.waits();
    int programmed = 0;
    prompts.beforeMessage = [&](PromptButtons buttons) {
        progress.finish();
        // Only a Kiv that took its image and restarted is asked about another.
        if (buttons == PromptButtons::YesNo)
            note(Text::tr("Kiv %1 programmed on %2").arg(++programmed).arg(where));
    };
    link.setImage(image);
    StopSignals stop([&] { waits.setUnloading(true); });
    bool logFailed = false;
    auto record = [&](const QDateTime& at, int32_t id, TamLink::Outcome outcome, double seconds) {
        if (!log || logFailed) return;
        if (!log->append({at, logWhere, id, outcome, seconds, image})) {
            error(logPath + QStringLiteral(": ") + log->errorString());
            logFailed = true;
        }
    };

    link.choosePort(hasDevice ? 0 : portNumber - 1);
    // A port failure as one line: the device once (the port's own reason names it), then why.
    auto portFailure = [&](const QString& fallback) {
        const QString why = port.errorString();
        error(why.isEmpty() ? where + QStringLiteral(": ") + fallback
                            : (hasDevice ? why : where + QStringLiteral(": ") + why));
        status = ExitPortFailed;
    };
    // The port is opened once here so that one that will not open gets kivtool's one line
    // rather than the link's "Port not open" message.
    const QDateTime openedAt = QDateTime::currentDateTime();
    link.set_active_port();
    if (!port.portOpen()) {
        const DeviceProbe::Result failed = port.openResult();
        if (failed == DeviceProbe::Busy || failed == DeviceProbe::NotSerial)
            // "PATH: busy: in use by another program (picocom, pid 1234)"
            error(hasDevice ? port.errorString() : where + QStringLiteral(": ") + port.errorString());
        else
            // The words the dialogs use, with the access hint on "Permission denied".
            error(hasDevice ? DeviceNotOpenText(device, port.errorString())
                            : PortNotOpenText(portNumber, port.deviceName(), port.errorString()));
        record(openedAt, 0, TamLink::Outcome::PortNotOpen, 0);
        return ExitPortFailed;
    }
    if (!port.openWarning().isEmpty()) error(where + QStringLiteral(": ") + port.openWarning());
    note(Text::tr("programming %1 on %2").arg(file, where));
    if (!counting) {
        // The programming loop the dialog runs: again on the same port while the answer
        // to "Program another kiv" is yes.
        link.setLog(log.get(), logWhere);
        link.ProgramKivs(true);
        progress.finish();
        logFailed = link.logFailed();
        status = exitFor(link.lastOutcome());
    } else {
        int attempts = 0;
        const int imageBaud = KivEmulator::BaudOfCode(uint8_t(image[9]));
        for (;;) {
            if (attempts > 0) {
                link.set_active_port();
                if (!port.portOpen()) {
                    portFailure(Text::tr("cannot open"));
                    record(QDateTime::currentDateTime(), 0, TamLink::Outcome::PortNotOpen, 0);
                    break;
                }
            }
            QDateTime at;
            QElapsedTimer took;
            const int32_t waited = waitForKiv(l, attempts > 0, imageBaud, at, took);
            if (waited == 0) {
                if (!waits.Unloading()) portFailure(Text::tr("the device went away"));
                break;
            }
            // The Kiv just identified, programmed without a second identification.
            link.Configure_Tam(waited);
            progress.finish();
            const TamLink::Outcome outcome = link.lastOutcome();
            record(at, waited, outcome, double(took.elapsed()) / 1000.0);
            ++attempts;
            if (exitFor(outcome) != ExitOk) status = exitFor(outcome);
            // A log that cannot be written ends the run: the Kivs after it would go unrecorded.
            if (waits.Unloading() || outcome == TamLink::Outcome::PortLost || logFailed) break;
            if (count > 0 && attempts >= count) break;
            if (!waitUntilUnplugged(l, imageBaud, where)) {
                if (!waits.Unloading()) portFailure(Text::tr("the device went away"));
                break;
            }
        }
    }
    // A Kiv that answered and was stopped before its restart gets it now, where the link
    // has not given it already.
    if (waits.Unloading()) link.restartIfAnswered();
    if (port.portOpen()) port.setPortOpen(false);
    // A stop at the question after a Kiv was programmed is still a stop.
    if (waits.Unloading()) {
        if (link.leftUnprogrammed())
            error(Text::tr("stopped while programming: the Kiv on %1 was left unprogrammed and will "
                           "not work until it is programmed again")
                      .arg(where));
        else if (link.leftInProgrammingMode())
            error(TamLink::LeftInProgrammingText(where));
        return ExitInterrupted;
    }
    if (logFailed && status == ExitOk) return ExitFailure;
    return status;
}

int runEmulate(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(cmd, args, 0, pos, status)) return status;
    KivOptions options;
    if (args.isSet(QStringLiteral("baud"))) {
        const BaudRow* rate = BaudRowOfRate(args.value(QStringLiteral("baud")).toInt());
        if (!rate) return usageError(cmd, Text::tr("--baud takes %1").arg(KivRatesText()));
        options.baudCode = rate->kivCode;
    }
    if (args.isSet(QStringLiteral("version")) &&
        !parseVersion(args.value(QStringLiteral("version")), options.major, options.minor))
        return usageError(cmd, Text::tr("--version takes M.m, each 0 to 255"));
    const QString saveImage = args.value(QStringLiteral("save-image"));
    // stdout carries the pty's path; an image there would only be mixed into it.
    if (saveImage == QLatin1String("-"))
        return usageError(cmd, Text::tr("--save-image takes a file, not - (stdout holds the pty's path)"));
    for (const QString& f : args.values(QStringLiteral("fault")))
        if (!applyFault(f, options)) return usageError(cmd, Text::tr("unknown fault '%1'").arg(f));
    if (args.isSet(QStringLiteral("units"))) {
        bool ok = false;
        options.units = args.value(QStringLiteral("units")).toInt(&ok);
        if (!ok || options.units < 1) return usageError(cmd, Text::tr("--units takes 1 or more"));
    }
    if (args.isSet(QStringLiteral("swap-ms"))) {
        bool ok = false;
        options.swapMs = args.value(QStringLiteral("swap-ms")).toInt(&ok);
        if (!ok || options.swapMs < 0 || options.swapMs > 600000)
            return usageError(cmd, Text::tr("--swap-ms takes 0 to 600000"));
        if (!args.isSet(QStringLiteral("units"))) return usageError(cmd, Text::tr("--swap-ms needs --units"));
    }
    if (args.isSet(QStringLiteral("lone-byte"))) {
        const QString word = args.value(QStringLiteral("lone-byte"));
        if (word != QLatin1String("map") && word != QLatin1String("mask"))
            return usageError(cmd, Text::tr("--lone-byte takes map or mask"));
        options.oneByte = word == QLatin1String("map") ? KivOneByte::Map : KivOneByte::Mask;
    }
    if (!args.isSet(QStringLiteral("pty")))
        return usageError(cmd, Text::tr("--pty is the only way to serve it"));
    setQuiet(args.isSet(QStringLiteral("quiet")));

    auto kiv = std::make_shared<KivEmulator>(options);
    if (!quiet()) kiv->log = [](const QString& line) { err() << Printable(line) << Qt::endl; };
    bool saveFailed = false;
    kiv->restarted = [&](const QByteArray& image) {
        if (saveImage.isEmpty()) return;
        const FileResult written = WriteWholeFile(saveImage, image);
        if (!written.ok()) {
            error(saveImage + QStringLiteral(": ") + written.reason);
            saveFailed = true;
        }
    };
    KivEmulatorPty server(kiv);
    if (!server.open()) {
        error(Text::tr("cannot create a pseudo-terminal: %1").arg(server.errorString()));
        return ExitFailure;
    }
    // Caught before the path is out: whoever reads it may stop the emulator at once. The
    // handler only writes to a socket that the event loop reads, so a signal that comes
    // before exec() ends the loop as soon as it runs.
    bool stopped = false;
    StopSignals stop([&stopped] {
        stopped = true;
        QCoreApplication::quit();
    });
    out() << server.devicePath() << Qt::endl;
    // --show-outputs: a line on stdout for each output that switched, after every byte and
    // image, and every 100 ms for the Pulse outputs, which end without a byte.
    int listener = 0;
    QTimer pulses;
    KivView shown;
    if (args.isSet(QStringLiteral("show-outputs"))) {
        auto nowUs = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        shown = kiv->view(nowUs());
        auto compare = [&shown, nowUs, k = kiv.get()] {
            const KivView now = k->view(nowUs());
            const QStringList lines = OutputChangeLines(shown, now);
            shown = now;
            for (const QString& line : lines)
                out() << line << '\n';
            if (!lines.isEmpty()) out() << Qt::flush;
        };
        listener = kiv->addListener(compare);
        QObject::connect(&pulses, &QTimer::timeout, &pulses, compare);
        pulses.start(100);
    }
    QCoreApplication::exec();
    if (listener) kiv->removeListener(listener);
    // Only a signal ends it; an image that could not be saved outranks that.
    if (saveFailed) return ExitFailure;
    return stopped ? ExitInterrupted : ExitOk;
}

// For send and test: the link's port as program opens it.
namespace {
class LinkPort : public KivtoolPort {
public:
    LinkPort(const QString& device, bool trace) : m_link(device, trace, m_prompts) {}
    CommPort& port() override { return m_link.port(); }
    Waits& waits() override { return m_link.waits(); }

private:
    ConsolePrompts m_prompts{false};
    KivtoolLink m_link;
};
} // namespace

std::unique_ptr<KivtoolPort> makeKivtoolPort(const QString& device, bool trace) {
    return std::make_unique<LinkPort>(device, trace);
}

QString deviceFor(const QCommandLineParser& args, bool hasPort) {
    return deviceOf(args, hasPort);
}

std::shared_ptr<void> onStopSignals(std::function<void()> stop) {
    return std::make_shared<StopSignals>(std::move(stop));
}

} // namespace kivtool
