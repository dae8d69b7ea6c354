// kivtool doctor: why a Kiv does not answer, probe by probe.
#include "cli/console.h"
#include "cli/kivtool.h"
#include "cli/kivtoollink.h"
#include "cli/sendtarget.h"

#include "link/port/commport.h"
#include "link/port/devicelist.h"
#include "link/port/portmap.h"
#include "link/protocol/doctor.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kivtool {

namespace {

// The status of one device's diagnosis: found, the port's fault, or nothing answering.
int statusOf(const DoctorReport& r) {
    if (r.kivFound) return ExitOk;
    static const char* const portFaults[] = {"absent", "brltty-took-adapter", "not-serial", "no-access",
                                             "busy",   "open-failed"};
    for (const char* f : portFaults)
        if (r.verdictName == QLatin1String(f)) return ExitPortFailed;
    return ExitNotResponding;
}

} // namespace

int runDoctor(const Command& cmd, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(cmd, args, 0, pos, status)) return status;
    const bool json = args.isSet(QStringLiteral("json"));
    const bool anyTarget = args.isSet(QStringLiteral("port")) || args.isSet(QStringLiteral("device")) ||
                           !qEnvironmentVariable("KIVTOOL_DEVICE").isEmpty();
    // The ports to look at: the one given, else every port of the map that is used.
    std::vector<Target> targets;
    if (anyTarget) {
        Target t;
        if (!targetOf(cmd, args, t, status)) return status;
        targets.push_back(t);
    } else {
        const PortMap map = ReadPortMap();
        for (int n = 1; n <= 4; ++n)
            if (!map[size_t(n - 1)].isEmpty()) targets.push_back({n, QString()});
        if (targets.empty()) {
            error(Text::tr("no port is mapped to a device: give --port or --device"));
            return ExitUsage;
        }
    }
    QtSerialDeviceList list;
    const QList<SerialDevice> present = list.devices();
    QJsonArray reports;
    int worst = ExitOk;
    bool stopped = false;
    for (const Target& t : targets) {
        ConsolePrompts prompts(false, t.where());
        KivtoolLink l(t.device, args.isSet(QStringLiteral("verbose")), prompts, TamLink::Parts::Protocol);
        StopSignals stop([&] {
            stopped = true;
            l.waits().setUnloading(true);
        });
        QString path = t.device;
        if (path.isEmpty()) {
            const QString value = ReadPortMap()[size_t(t.port - 1)];
            const SerialDevice* listed = FindDevice(value, present);
            path = value == QLatin1String(EmulatorPortValue) ? QString() : listed ? listed->path : value;
        }
        l.port().setCommPort(t.port);
        const DoctorReport r = DiagnoseDevice(path, l.port(), l.waits(), l.types());
        if (stopped) return ExitInterrupted;
        const int s = statusOf(r);
        if (worst == ExitOk || (s != ExitOk && s < worst)) worst = s;
        if (json) {
            QJsonObject o = r.json();
            if (t.device.isEmpty()) o.insert(QStringLiteral("port"), t.port);
            reports.append(o);
            continue;
        }
        if (targets.size() > 1 || t.device.isEmpty())
            out() << Printable(Text::tr("port %1 (%2):")
                                   .arg(t.port)
                                   .arg(path.isEmpty() ? QStringLiteral("emulator") : path))
                  << '\n';
        for (const QString& line : r.lines())
            out() << Printable(line) << '\n';
        out() << Qt::flush;
    }
    if (json) {
        if (reports.size() == 1)
            out() << QJsonDocument(reports.at(0).toObject()).toJson(QJsonDocument::Compact) << '\n';
        else
            out() << QJsonDocument(QJsonObject{{QStringLiteral("ports"), reports}})
                         .toJson(QJsonDocument::Compact)
                  << '\n';
        out() << Qt::flush;
    }
    return worst;
}

} // namespace kivtool
