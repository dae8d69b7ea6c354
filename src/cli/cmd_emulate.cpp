// kivtool emulate: an emulated Kiv served on a pseudo-terminal.
#include "cli/console.h"
#include "cli/kivtool.h"

#include "cli/core/emulatorargs.h"
#include "config/linesettings.h"
#include "config/wholefile.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <memory>

namespace kivtool {

namespace {

// The Kiv's options from the command line; false after a usage error, its status in status.
bool emulatorOptionsOf(const Command& cmd, const QCommandLineParser& args, KivOptions& options, int& status) {
    auto refuse = [&](const QString& why) {
        status = usageError(cmd, why);
        return false;
    };
    if (args.isSet(QStringLiteral("baud"))) {
        const BaudRow* rate = BaudRowOfRate(args.value(QStringLiteral("baud")).toInt());
        if (!rate) return refuse(Text::tr("--baud takes %1").arg(KivRatesText()));
        options.baudCode = rate->kivCode;
    }
    if (args.isSet(QStringLiteral("version")) &&
        !parseVersion(args.value(QStringLiteral("version")), options.major, options.minor))
        return refuse(Text::tr("--version takes M.m, each 0 to 255"));
    // stdout carries the pty's path; an image there would only be mixed into it.
    if (args.value(QStringLiteral("save-image")) == QLatin1String("-"))
        return refuse(Text::tr("--save-image takes a file, not - (stdout holds the pty's path)"));
    for (const QString& f : args.values(QStringLiteral("fault")))
        if (!applyFault(f, options)) return refuse(Text::tr("unknown fault '%1'").arg(f));
    if (args.isSet(QStringLiteral("units"))) {
        bool ok = false;
        options.units = args.value(QStringLiteral("units")).toInt(&ok);
        if (!ok || options.units < 1) return refuse(Text::tr("--units takes 1 or more"));
    }
    if (args.isSet(QStringLiteral("swap-ms"))) {
        bool ok = false;
        options.swapMs = args.value(QStringLiteral("swap-ms")).toInt(&ok);
        if (!ok || options.swapMs < 0 || options.swapMs > 600000)
            return refuse(Text::tr("--swap-ms takes 0 to 600000"));
        if (!args.isSet(QStringLiteral("units"))) return refuse(Text::tr("--swap-ms needs --units"));
    }
    if (args.isSet(QStringLiteral("lone-byte"))) {
        const QString word = args.value(QStringLiteral("lone-byte"));
        if (word != QLatin1String("map") && word != QLatin1String("mask"))
            return refuse(Text::tr("--lone-byte takes map or mask"));
        options.oneByte = word == QLatin1String("map") ? KivOneByte::Map : KivOneByte::Mask;
    }
    return true;
}

// A line on stdout for each output of the Kiv that switched, after every byte and image,
// and every 100 ms for the Pulse outputs, which end without a byte.
class OutputLines {
public:
    explicit OutputLines(std::shared_ptr<KivEmulator> kiv) : m_kiv(std::move(kiv)) {
        m_shown = m_kiv->view(nowUs());
        m_listener = m_kiv->addListener([this] { compare(); });
        QObject::connect(&m_pulses, &QTimer::timeout, &m_pulses, [this] { compare(); });
        m_pulses.start(100);
    }
    ~OutputLines() { m_kiv->removeListener(m_listener); }
    OutputLines(const OutputLines&) = delete;
    OutputLines& operator=(const OutputLines&) = delete;

private:
    static qint64 nowUs() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void compare() {
        const KivView now = m_kiv->view(nowUs());
        const QStringList lines = OutputChangeLines(m_shown, now);
        m_shown = now;
        for (const QString& line : lines)
            out() << line << '\n';
        if (!lines.isEmpty()) out() << Qt::flush;
    }

    std::shared_ptr<KivEmulator> m_kiv;
    KivView m_shown;
    int m_listener = 0;
    QTimer m_pulses;
};

} // namespace

int runEmulate(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(cmd, args, 0, pos, status)) return status;
    KivOptions options;
    if (!emulatorOptionsOf(cmd, args, options, status)) return status;
    if (!args.isSet(QStringLiteral("pty")))
        return usageError(cmd, Text::tr("--pty is the only way to serve it"));
    setQuiet(args.isSet(QStringLiteral("quiet")));

    const QString saveImage = args.value(QStringLiteral("save-image"));
    KivHooks hooks;
    if (!quiet()) hooks.log = [](const QString& line) { err() << Printable(line) << Qt::endl; };
    bool saveFailed = false;
    hooks.restarted = [&](const QByteArray& image) {
        if (saveImage.isEmpty()) return;
        const FileResult written = WriteWholeFile(saveImage, image);
        if (!written.ok()) {
            error(saveImage + QStringLiteral(": ") + written.reason);
            saveFailed = true;
        }
    };
    auto kiv = std::make_shared<KivEmulator>(options, std::move(hooks));
    KivEmulatorPty server(kiv);
    // Behind a server that sets the line (ser2net over RFC 2217), the Kiv hears each byte at
    // the rate and parity the terminal has then, as a real one would.
    server.setCheckLine(args.isSet(QStringLiteral("check-line")));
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
    std::unique_ptr<OutputLines> lines;
    if (args.isSet(QStringLiteral("show-outputs"))) lines = std::make_unique<OutputLines>(kiv);
    QCoreApplication::exec();
    lines.reset();
    // Only a signal ends it, and that is its normal end: a service manager sees a clean
    // stop. An image that could not be saved is a failure all the same.
    // A stdout that failed stopped it too: main says that, or nothing for a reader gone.
    if (stopped && stdoutFailure() == 0) note(Text::tr("stopped"));
    return saveFailed ? ExitFailure : ExitOk;
}

} // namespace kivtool
