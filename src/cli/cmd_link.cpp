// kivtool search, program and emulate: the device link from the command line.
#include "cli/kivtool.h"

#include "config/configstore.h"
#include "config/prompts.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/portfactory.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"

#include "config/wholefile.h"
#include "link/devicetypes/machinestore.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <map>
#include <optional>
#include <poll.h>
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
            err() << '[' << title << "] " << text << Qt::endl;
            return PromptAnswer::Ok;
        }
        if (!m_ask) return defaultButton;
        err() << '[' << title << "] " << text << (defaultButton == PromptAnswer::Yes ? " [Y/n] " : " [y/N] ")
              << Qt::flush;
        const std::optional<QByteArray> line = readAnswer();
        if (!line) return defaultButton;
        const QString a = QString::fromLocal8Bit(*line).trimmed().toLower();
        if (!::isatty(STDIN_FILENO))
            err() << a << Qt::endl; // show the piped answer where a typed one would be
        if (a == QLatin1String("y") || a == QLatin1String("yes")) return PromptAnswer::Yes;
        if (a == QLatin1String("n") || a == QLatin1String("no")) return PromptAnswer::No;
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

// The progress of a download: a bar on a terminal, one percentage a line otherwise.
class ConsoleProgress : public LinkView {
public:
    ConsoleProgress() : m_tty(::isatty(STDOUT_FILENO)) {}
    void progressChanged(const QString& label, int value) override {
        if (!m_tty) {
            out() << label << Qt::endl;
            return;
        }
        const int width = 40;
        const int filled = qBound(0, value * width / 1000, width);
        out() << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char('.'))
              << "] " << label.rightJustified(6) << Qt::flush;
        m_open = value < 1000;
        if (!m_open) out() << Qt::endl;
    }
    // Ends a bar that a failure left open.
    void finish() {
        if (m_tty && m_open) out() << Qt::endl;
        m_open = false;
    }

private:
    bool m_tty;
    bool m_open = false;
};

bool parseVersion(const QString& text, uint8_t& major, uint8_t& minor) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2);
    if (!ok1 || !ok2 || a < 0 || a > 255 || b < 0 || b > 255) return false;
    major = uint8_t(a);
    minor = uint8_t(b);
    return true;
}

// "silent", "bad-check", "slow=MS", "slow-ack=MS" (block and restart answers alone), "code=N",
// "restart-lost", "restart-nak", "restart-one-byte", "lost-block=K", "nak-block=K", "one-byte-block=K"
// (",times=T" after a block fault spoils only its first T sends), "unplug-block=K" (the pty goes away there).
bool applyFault(const QString& text, KivOptions& o) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 2) return false;
    const QString head = parts[0];
    const QString name = head.section(QLatin1Char('='), 0, 0);
    const bool hasEquals = head.contains(QLatin1Char('='));
    bool ok = false;
    const int value = head.section(QLatin1Char('='), 1).toInt(&ok, 0);
    const bool hasValue = hasEquals && ok;

    static const std::map<QString, KivAckFault> blockFaults{
        {QStringLiteral("lost-block"), KivAckFault::Lost},
        {QStringLiteral("nak-block"), KivAckFault::Nak},
        {QStringLiteral("one-byte-block"), KivAckFault::OneByte}};
    const auto block = blockFaults.find(name);
    if (block != blockFaults.end()) {
        if (!hasValue || value < 0 || value >= 32) return false;
        int times = -1;
        if (parts.size() == 2) {
            if (!parts[1].startsWith(QLatin1String("times="))) return false;
            times = parts[1].mid(6).toInt(&ok);
            if (!ok || times < 1) return false;
        }
        o.faults.blocks[value] = {block->second, times};
        return true;
    }
    // Only a block fault takes ",times=T".
    if (parts.size() == 2) return false;
    if (name == QLatin1String("unplug-block")) {
        if (!hasValue || value < 0 || value >= 32) return false;
        o.faults.unplugAtBlock = value;
        return true;
    }

    static const std::map<QString, KivAckFault> restartFaults{
        {QStringLiteral("restart-lost"), KivAckFault::Lost},
        {QStringLiteral("restart-nak"), KivAckFault::Nak},
        {QStringLiteral("restart-one-byte"), KivAckFault::OneByte}};
    if (const auto restart = restartFaults.find(name); restart != restartFaults.end() && !hasEquals)
        o.faults.restart = restart->second;
    else if (name == QLatin1String("silent") && !hasEquals)
        o.faults.silent = true;
    else if (name == QLatin1String("bad-check") && !hasEquals)
        o.faults.badCheck = true;
    else if (name == QLatin1String("slow") && hasValue && value >= 0 && value <= 60000)
        o.faults.replyDelayMs = value;
    else if (name == QLatin1String("slow-ack") && hasValue && value >= 0 && value <= 60000)
        o.faults.ackDelayMs = value;
    else if (name == QLatin1String("code") && hasValue && value >= 0 && value <= 255)
        o.code = uint8_t(value);
    else
        return false;
    return true;
}

// A port that would not open and one that went away mid-way are one status: the port
// failed.
constexpr int ExitPortFailed = ExitPortNotOpen;

int exitFor(TamLink::Outcome outcome) {
    switch (outcome) {
    case TamLink::Outcome::Programmed:
        return ExitOk;
    case TamLink::Outcome::PortNotOpen:
    case TamLink::Outcome::PortLost:
        return ExitPortFailed;
    case TamLink::Outcome::NotResponding:
        return ExitNotResponding;
    case TamLink::Outcome::DownloadFailed:
        return ExitDownloadFailed;
    case TamLink::Outcome::RestartFailed:
        return ExitRestartFailed;
    case TamLink::Outcome::Interrupted:
        return ExitInterrupted;
    case TamLink::Outcome::None:
        break;
    }
    return ExitFailure;
}

} // namespace

QString linkCommandNotes(const QString& name) {
    if (name == QLatin1String("search"))
        return QStringLiteral(
            "Probes ports 1-4 (setting Ports/N; the value \"emulator\" attaches an emulated Kiv)\n"
            "and prints one line a port: what answered, \"--------------\", or \"not available\".");
    if (name == QLatin1String("program"))
        return QStringLiteral(
            "Identifies, downloads the image of FILE and restarts the Kiv on port N or on the device PATH.\n"
            "--repeat asks \"Program another kiv\" after each success and programs the next on the "
            "same "
            "port.\n"
            "exit status: 0 programmed, 1 file failure, 2 usage, 3 port not open or lost,\n"
            "             4 Kiv not responding, 5 download failed, 6 restart not acknowledged, 130 "
            "interrupted");
    if (name == QLatin1String("emulate"))
        return QStringLiteral(
            "Serves an emulated Kiv on a new pseudo-terminal until SIGINT or SIGTERM; prints the pty's path\n"
            "on the first line of stdout and each received frame on stderr.\n"
            "options:\n"
            "--baud B          the rate it listens at before it is programmed (2400 ... 38400; default "
            "9600)\n"
            "--version M.m     the version it reports (default 1.2)\n"
            "--save-image FILE writes the 256-byte image it holds to FILE after each restart\n"
            "--fault F         silent, bad-check, slow=MS, slow-ack=MS, code=N, restart-lost, restart-nak,\n"
            "                  restart-one-byte, lost-block=K, nak-block=K, one-byte-block=K [,times=T],\n"
            "                  unplug-block=K (the pty goes away when block K arrives)");
    return QString();
}

int runSearch(const QStringList& args) {
    if (!args.isEmpty())
        return usageError(commandNamed("search"),
                          QStringLiteral("unexpected argument '%1'").arg(args.first()));
    QtWaits waits;
    QtScheduler scheduler;
    PortFactory factory(ConfiguredPortName, DevicePort, scheduler);
    RoutedCommPort port([&](int n) { return factory.create(n); });
    const std::vector<TamTypeRecord> types = deviceTypes();
    ConsolePrompts prompts(false);
    TamLink link(port, waits, types, prompts);
    StopSignals stop([&] { waits.setUnloading(true); });
    link.search_for_tam();
    for (int i = 0; i < TamLink::Ports; ++i) {
        const PortRow& r = link.row(i);
        out() << i + 1 << ": " << (r.typeVisible ? r.typeText : QStringLiteral("not available")) << '\n';
    }
    out() << Qt::flush;
    return waits.Unloading() ? ExitInterrupted : ExitOk;
}

int runProgram(const QStringList& args) {
    const Command& cmd = commandNamed("program");
    QString file, device;
    int portNumber = 0;
    bool repeat = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--port") && i + 1 < args.size()) {
            bool ok = false;
            portNumber = args[++i].toInt(&ok);
            if (!ok || portNumber < 1 || portNumber > 4)
                return usageError(cmd, QStringLiteral("--port takes 1 to 4"));
        } else if (a == QLatin1String("--device") && i + 1 < args.size()) {
            device = args[++i];
        } else if (a == QLatin1String("--repeat")) {
            repeat = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usageError(cmd, QStringLiteral("unknown option '%1'").arg(a));
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return usageError(cmd, QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    if (file.isEmpty()) return usageError(cmd, QStringLiteral("no configuration file"));
    if ((portNumber == 0) == device.isEmpty())
        return usageError(cmd, QStringLiteral("give either --port or --device"));

    ConfigStore store;
    if (!loadImage(file, store)) return ExitFailure;

    QtWaits waits;
    QtScheduler scheduler;
    PortFactory factory(ConfiguredPortName, DevicePort, scheduler);
    RoutedCommPort port([&](int n) { return device.isEmpty() ? factory.create(n) : DevicePort(device); });
    const std::vector<TamTypeRecord> types = deviceTypes();
    ConsolePrompts prompts(repeat);
    ConsoleProgress progress;
    int programmed = 0;
    const QString where = device.isEmpty() ? QStringLiteral("port %1").arg(portNumber) : device;
    // The port's own errors name the device already.
    const QString prefix = device.isEmpty() ? where + QStringLiteral(": ") : QString();
    prompts.beforeMessage = [&](PromptButtons buttons) {
        progress.finish();
        // Only a Kiv that took its image and restarted is asked about another.
        if (buttons == PromptButtons::YesNo)
            err() << "kivtool: Kiv " << ++programmed << " programmed on " << where << Qt::endl;
    };
    TamLink link(port, waits, types, prompts, &progress);
    link.setImage(store.ConfigImage);
    StopSignals stop([&] { waits.setUnloading(true); });

    const int row = device.isEmpty() ? portNumber - 1 : 0;
    link.choosePort(row);
    int16_t r = 0;
    do {
        link.set_active_port();
        if (!port.portOpen())
            err() << "kivtool: " << prefix
                  << (port.errorString().isEmpty() ? QStringLiteral("cannot open") : port.errorString())
                  << Qt::endl;
        r = link.Configure_Tam();
        progress.finish();
    } while (r > 0 && !waits.Unloading());
    if (port.portOpen()) port.setPortOpen(false);
    // A stop at the question after a Kiv was programmed is still a stop.
    if (waits.Unloading()) {
        if (link.leftUnprogrammed())
            err() << "kivtool: stopped while programming: the Kiv on " << where
                  << " was left unprogrammed and will not work until it is programmed again" << Qt::endl;
        return ExitInterrupted;
    }
    return exitFor(link.lastOutcome());
}

int runEmulate(const QStringList& args) {
    const Command& cmd = commandNamed("emulate");
    bool pty = false;
    QString saveImage;
    KivOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--pty")) {
            pty = true;
        } else if (a == QLatin1String("--baud") && hasValue) {
            const BaudRow* rate = BaudRowOfRate(args[++i].toInt());
            if (!rate) return usageError(cmd, QStringLiteral("--baud takes ") + KivRatesText());
            options.baudCode = rate->kivCode;
        } else if (a == QLatin1String("--version") && hasValue) {
            if (!parseVersion(args[++i], options.major, options.minor))
                return usageError(cmd, QStringLiteral("--version takes M.m, each 0 to 255"));
        } else if (a == QLatin1String("--save-image") && hasValue) {
            saveImage = args[++i];
        } else if (a == QLatin1String("--fault") && hasValue) {
            if (!applyFault(args[++i], options))
                return usageError(cmd, QStringLiteral("unknown fault '%1'").arg(args[i]));
        } else {
            return usageError(cmd, QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    if (!pty) return usageError(cmd, QStringLiteral("--pty is the only way to serve it"));

    auto kiv = std::make_shared<KivEmulator>(options);
    kiv->log = [](const QString& line) { err() << line << Qt::endl; };
    bool saveFailed = false;
    kiv->restarted = [&](const QByteArray& image) {
        if (saveImage.isEmpty()) return;
        const FileResult written = WriteWholeFile(saveImage, image);
        if (!written.ok()) {
            err() << "kivtool: " << saveImage << ": " << written.reason << Qt::endl;
            saveFailed = true;
        }
    };
    KivEmulatorPty server(kiv);
    if (!server.open()) {
        err() << "kivtool: cannot create a pseudo-terminal: " << server.errorString() << Qt::endl;
        return ExitFailure;
    }
    out() << server.devicePath() << Qt::endl;
    StopSignals stop([] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    return saveFailed ? ExitFailure : ExitOk;
}

} // namespace kivtool
