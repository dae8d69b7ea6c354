#include "link/port/networkport.h"

#include <QCoreApplication>

#include <algorithm>

const char* const NetworkPortScheme = "rfc2217://";

bool IsNetworkPortValue(const QString& value) {
    return value.trimmed().startsWith(QLatin1String(NetworkPortScheme), Qt::CaseInsensitive);
}

QString NetworkAddress::text() const {
    const QString h = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("%1:%2").arg(h).arg(port);
}

std::optional<NetworkAddress> ParseNetworkPort(const QString& value) {
    const QString v = value.trimmed();
    if (!IsNetworkPortValue(v)) return std::nullopt;
    QString rest = v.mid(int(qstrlen(NetworkPortScheme)));
    if (rest.endsWith(QLatin1Char('/'))) rest.chop(1);
    QString host, port;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = int(rest.indexOf(QLatin1Char(']')));
        if (close < 0 || rest.mid(close + 1, 1) != QLatin1String(":")) return std::nullopt;
        host = rest.mid(1, close - 1);
        port = rest.mid(close + 2);
    } else {
        const int colon = int(rest.lastIndexOf(QLatin1Char(':')));
        if (colon < 0) return std::nullopt;
        host = rest.left(colon);
        port = rest.mid(colon + 1);
        if (host.contains(QLatin1Char(':'))) return std::nullopt; // an IPv6 address needs brackets
    }
    // The host is the resolver's to judge; only what cannot be part of one is refused here.
    static const QString notInHost = QStringLiteral("/@?# \t[]");
    if (host.isEmpty() ||
        std::any_of(host.begin(), host.end(), [](QChar c) { return notInHost.contains(c); }))
        return std::nullopt;
    bool ok = false;
    const uint n = port.toUInt(&ok);
    if (!ok || n < 1 || n > 65535 || port.startsWith(QLatin1Char('+'))) return std::nullopt;
    return NetworkAddress{host, quint16(n)};
}

QString NoLineSettingsText(const QString& address) {
    return QCoreApplication::translate(
               "Rfc2217CommPort",
               "%1: the server does not carry line settings (RFC 2217), which the Kiv needs")
        .arg(address);
}
