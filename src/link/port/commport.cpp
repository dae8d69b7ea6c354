#include "link/port/commport.h"

#include <QStringList>

QString PortSettings::text() const {
    return QStringLiteral("%1,%2,%3,%4").arg(baud).arg(QLatin1Char(parity)).arg(dataBits).arg(stopBits);
}

std::optional<PortSettings> ParsePortSettings(const QString& text) {
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4) return std::nullopt;
    bool ok = false;
    PortSettings s;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    const QString p = f[1].trimmed().toLower();
    if (p.size() != 1) return std::nullopt;
    s.parity = p[0].toLatin1();
    s.dataBits = f[2].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    s.stopBits = f[3].trimmed().toInt(&ok);
    if (!ok || !s.valid()) return std::nullopt;
    return s;
}
