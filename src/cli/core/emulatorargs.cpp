#include "cli/core/emulatorargs.h"

#include <map>

namespace kivtool {

bool parseVersion(const QString& text, uint8_t& major, uint8_t& minor) {
    // Empty parts are kept, so "1." splits into "1" and "" and fails in toInt.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2);
    if (!ok1 || !ok2 || a < 0 || a > 255 || b < 0 || b > 255) return false;
    major = uint8_t(a);
    minor = uint8_t(b);
    return true;
}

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
    else if (name == QLatin1String("lost-identify") && hasValue && value >= 1)
        o.faults.lostIdentifies.insert(value);
    else if (name == QLatin1String("code") && hasValue && value >= 0 && value <= 255)
        o.code = uint8_t(value);
    else
        return false;
    return true;
}

QStringList faultWords() {
    return {QStringLiteral("silent"),          QStringLiteral("bad-check"),
            QStringLiteral("slow="),           QStringLiteral("slow-ack="),
            QStringLiteral("code="),           QStringLiteral("restart-lost"),
            QStringLiteral("restart-nak"),     QStringLiteral("restart-one-byte"),
            QStringLiteral("lost-block="),     QStringLiteral("nak-block="),
            QStringLiteral("one-byte-block="), QStringLiteral("unplug-block="),
            QStringLiteral("lost-identify=")};
}

} // namespace kivtool
