/*
 * Converts port settings to and from their text form, giving up at the first field that does not
 * fit.
 */
#include "link/port/commport.h"

#include <QStringList>

QString PortSettings::text() const {
    return QStringLiteral("%1,%2,%3,%4").arg(baud).arg(QLatin1Char(parity)).arg(dataBits).arg(stopBits);
}

std::optional<PortSettings> ParsePortSettings(const QString& text) {
    // Empty parts are kept, so "9600,n,8," has four fields and fails at the last number. Blanks
    // around a field are allowed: "9600, N, 8, 2" parses.
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4) return std::nullopt;
    bool ok = false;
    PortSettings s;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    const QString p = f[1].trimmed().toLower();
    if (p != QLatin1String("n") && p != QLatin1String("o") && p != QLatin1String("e")) return std::nullopt;
    s.parity = p[0].toLatin1();
    s.dataBits = f[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
    s.stopBits = f[3].trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2)) return std::nullopt;
    return s;
}
