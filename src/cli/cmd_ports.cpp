// kivtool ports: the serial devices present and the port map, and ports set.
#include "cli/kivtool.h"

#include "cli/core/render.h"
#include "link/port/devicelist.h"
#include "link/port/portmap.h"
#include "link/port/rfc2217commport.h"
#include "link/protocol/tamlink.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace kivtool {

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
        if (!ok || n < 1 || n > TamProtocol::Ports) return usageError(me, Text::tr("N is 1 to 4"));
        const QList<SerialDevice> present = list.devices();
        const std::optional<QString> value = PortValueFromWord(pos[2], present);
        if (!value && IsNetworkPortValue(pos[2]))
            return usageError(
                me, Text::tr("'%1' is no network port: write it as rfc2217://HOST:PORT").arg(pos[2]));
        if (!value) return usageError(me, Text::tr("no device named '%1'").arg(pos[2]));
        PortMap map = ReadPortMap();
        map[size_t(n - 1)] = *value;
        WritePortMap(map);
        // A device that is not plugged in now may well be later: mapped all the same.
        if (!value->isEmpty() && *value != QLatin1String(EmulatorPortValue) && !IsNetworkPortValue(*value) &&
            !FindDevice(*value, present) && !QFileInfo::exists(*value))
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
        for (int i = 0; i < TamProtocol::Ports; ++i) {
            const PortState state = DescribePort(map[size_t(i)], present, list);
            ports.append(QJsonObject{{QStringLiteral("port"), i + 1},
                                     {QStringLiteral("value"), map[size_t(i)]},
                                     {QStringLiteral("state"), PortStateWord(state.kind)},
                                     {QStringLiteral("text"), state.text}});
        }
        out() << jsonText(QJsonObject{{QStringLiteral("devices"), devices}, {QStringLiteral("ports"), ports}})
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
    for (int i = 0; i < TamProtocol::Ports; ++i)
        out() << "  "
              << Printable(
                     QStringLiteral("%1 %2: %3")
                         .arg(i + 1)
                         .arg(valueText(map[size_t(i)]), DescribePort(map[size_t(i)], present, list).text))
              << '\n';
    out() << Qt::flush;
    return ExitOk;
}

} // namespace kivtool
