/*
 * Escapes what could garble a terminal line and passes the rest through, one UTF-16 unit at a
 * time.
 */
#include "cli/core/clitext.h"

namespace kivtool {

QString Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Escape (0x1B) becomes \x1b, and 0x9B becomes \x9b.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (u == 0xFFFD || c.isNonCharacter() || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace kivtool
