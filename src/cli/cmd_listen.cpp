// kivtool listen: watches what a controller sends and says what the Kiv would do with it.
#include "cli/console.h"
#include "cli/kivtool.h"
#include "cli/sendtarget.h"

#include "config/configstore.h"
#include "link/port/portmap.h"
#include "link/port/readonlyline.h"
#include "testconsole/core/listener.h"
#include "testconsole/core/testmodes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace kivtool {

namespace {

// The device that taps the line: the one given, or the one the target's port is mapped to;
// empty, after saying why, for an emulated or an unused port.
QString tappedDevice(const Target& target) {
    if (!target.device.isEmpty()) return target.device;
    const QString device = ReadPortMap()[size_t(target.port - 1)];
    if (device == QLatin1String(EmulatorPortValue))
        error(Text::tr("port %1 is the emulated Kiv: there is no line to listen to").arg(target.port));
    else if (device.isEmpty())
        error(Text::tr("port %1 is not used: map it to the device that taps the line").arg(target.port));
    else
        return device;
    return QString();
}

// What was heard in all, once the listening has ended.
void printSummary(const ListenSummary& summary, bool json) {
    if (json) {
        out() << QJsonDocument(QJsonObject{{QStringLiteral("summary"), SummaryJson(summary)}})
                     .toJson(QJsonDocument::Compact)
              << '\n';
    } else {
        for (const QString& s : SummaryLines(summary))
            out() << s << '\n';
    }
    out() << Qt::flush;
}

} // namespace

int runListen(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(cmd, args, 1, pos, status)) return status;
    Target target;
    if (!targetOf(cmd, args, target, status)) return status;
    setQuiet(args.isSet(QStringLiteral("quiet")));
    const bool json = args.isSet(QStringLiteral("json"));

    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()),
                           int(store.ConfigImage.size()));
    // The image was built, so the rate and parity are the table's.
    const PortSettings settings = KivLineSettings(store).value_or(PortSettings{});

    const QString device = tappedDevice(target);
    if (device.isEmpty()) return ExitPortFailed;

    BurstListener listener(image, settings);
    listener.heard = [json](const HeardBurst& burst) {
        if (json)
            out() << QJsonDocument(BurstJson(burst)).toJson(QJsonDocument::Compact) << '\n';
        else
            out() << Printable(BurstLine(burst)) << '\n';
        out() << Qt::flush;
    };
    // The end of a burst is a quiet line: checked when the Kiv would have ended it.
    QTimer quietTimer;
    quietTimer.setSingleShot(true);
    quietTimer.setTimerType(Qt::PreciseTimer);
    auto armQuiet = [&] {
        const qint64 at = listener.burstEndsAtUs();
        if (at < 0) return;
        const qint64 left = at - ReadOnlyLine::NowUs();
        quietTimer.start(int(qMax<qint64>(0, (left + 999) / 1000)));
    };
    QObject::connect(&quietTimer, &QTimer::timeout, &quietTimer, [&] {
        listener.quiet(ReadOnlyLine::NowUs());
        armQuiet();
    });
    QString lostWhy;
    ReadOnlyLine line(
        [&](const QByteArray& bytes, const QByteArray& errors, qint64 atUs) {
            listener.receive(bytes, errors, atUs);
            armQuiet();
        },
        [&](const QString& why) {
            lostWhy = why;
            QCoreApplication::quit();
        });
    const DeviceProbe opened = line.open(device, settings);
    if (opened.result != DeviceProbe::Opens) {
        error(target.device.isEmpty() ? PortNotOpenText(target.port, device, opened.reason)
                                      : DeviceNotOpenText(device, opened.reason));
        return ExitPortFailed;
    }
    note(Text::tr("listening on %1 at %2, read only; Ctrl-C ends").arg(device, settings.text()));
    bool stopped = false;
    StopSignals stop([&stopped] {
        stopped = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    line.close();
    listener.finish();
    printSummary(listener.summary(), json);
    if (!lostWhy.isEmpty()) {
        error(QStringLiteral("%1: %2").arg(device, lostWhy));
        return ExitPortFailed;
    }
    return ExitOk;
}

} // namespace kivtool
