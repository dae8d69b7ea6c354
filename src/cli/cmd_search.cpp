// kivtool search: ports 1-4, or one device, probed for a Kiv and the other known devices.
#include "cli/console.h"
#include "cli/kivtool.h"
#include "cli/kivtoollink.h"

#include "cli/core/render.h"
#include "link/port/devicelist.h"
#include "link/port/portlock.h"
#include "link/port/portmap.h"
#include "link/protocol/sidebyside.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kivtool {

int runSearch(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 0, pos, status)) return status;
    if (args.isSet(QStringLiteral("device")) && args.value(QStringLiteral("device")).isEmpty())
        return usageError(me, Text::tr("--device takes a path"));
    const QString device = deviceFor(args, false);
    ConsolePrompts prompts(false, device);
    KivtoolLink l(device, args.isSet(QStringLiteral("verbose")), prompts);
    StopSignals stop([&] { l.waits().setUnloading(true); });
    // The four ports side by side, as the dialogs probe them; one device, or a trace that
    // would interleave four ports' frames, one after another.
    PortSearch& search = l.link().search();
    if (device.isEmpty() && !args.isSet(QStringLiteral("verbose"))) search.setSearchLines(l.link().lines());
    search.search_for_tam();
    if (l.waits().Unloading()) return ExitInterrupted;
    // With a device, its one row; otherwise ports 1 to 4, each with its device from the map.
    const PortMap map = ReadPortMap();
    const int rows = device.isEmpty() ? TamProtocol::Ports : 1;
    bool kivFound = false;
    bool blocked = false; // busy, or no access: the Kiv may be there all the same
    QJsonArray ports;
    QString text;
    QtSerialDeviceList list;
    const QList<SerialDevice> present = list.devices();
    for (int i = 0; i < rows; ++i) {
        const PortRow& r = search.row(i);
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
        QString line = r.typeVisible ? r.typeText : DescribePort(value, present, list).brief;
        if (value == QLatin1String(EmulatorPortValue)) stateWord = QStringLiteral("emulated");
        if (isDevice && !r.typeVisible) {
            const PortState state = DescribePort(value, present, list);
            stateWord = PortStateWord(state.kind);
            if (state.kind != PortState::Present) line = state.brief;
            blocked = blocked || state.kind == PortState::Busy || state.kind == PortState::NoAccess;
        } else if (isDevice) {
            const QList<DeviceUser> others = DeviceUsers(path);
            if (!others.isEmpty()) error(Printable(where + QStringLiteral(": ") + AlsoOpenText(others)));
        }
        text += Printable(where + QStringLiteral(": ") + line) + QLatin1Char('\n');
        QJsonObject port{
            {QStringLiteral("device"), value},
            {QStringLiteral("available"), r.typeVisible},
            {QStringLiteral("answer"),
             jsonOrNull(r.typeVisible && r.typeText != QLatin1String(TamProtocol::NoDevice), r.typeText)},
            {QStringLiteral("kiv"), r.optionEnabled},
            {QStringLiteral("state"), stateWord},
            {QStringLiteral("text"), line}};
        if (device.isEmpty()) port.insert(QStringLiteral("port"), i + 1);
        ports.append(port);
    }
    if (args.isSet(QStringLiteral("json")))
        out() << jsonText(QJsonObject{{QStringLiteral("ports"), ports}});
    else
        out() << text;
    out() << Qt::flush;
    // A busy port, or one this user may not open, may hold the Kiv that was looked for.
    return kivFound ? ExitOk : blocked ? ExitPortFailed : ExitNotResponding;
}

} // namespace kivtool
