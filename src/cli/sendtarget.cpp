#include "cli/sendtarget.h"

#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "testconsole/core/testmessage.h"

namespace kivtool {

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
        QString refusal;
        const std::optional<int> n = portNumberOf(args.value(QStringLiteral("port")), refusal);
        if (!n) {
            status = usageError(cmd, refusal);
            return false;
        }
        t.port = *n;
    } else {
        t.port = 1;
    }
    return true;
}

int outputOf(const QString& word) {
    bool ok = false;
    const int n = word.toInt(&ok);
    // Writing the number back and comparing accepts only its plain form: "3" gives 2, while "03"
    // and "+3" also parse as 3 but give -1.
    return ok && n >= 1 && n <= 8 && word == QString::number(n) ? n - 1 : -1;
}

std::optional<bool> onOffOf(const QString& word) {
    if (word == QLatin1String("on")) return true;
    if (word == QLatin1String("off")) return false;
    return std::nullopt;
}

int sendFailure(const TestMessageSent& sent, const Target& t, CommPort& port) {
    // Only a port that did not open has its own error string read and its own exit status; other
    // failures carry their reason in sent.
    if (sent.notOpened) {
        const QString why = port.errorString();
        error(t.device.isEmpty() ? PortNotOpenText(t.port, port.deviceName(), why)
                                 : DeviceNotOpenText(t.device, why));
        return ExitPortFailed;
    }
    error(Text::tr("%1: nothing sent: %2").arg(t.where(), sent.reason));
    return ExitFailure;
}

} // namespace kivtool
