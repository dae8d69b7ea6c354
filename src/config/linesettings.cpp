/*
 * Lists the rates by Kiv code, not by row, because codes rise with the rate while row 0 is 9600.
 */
#include "config/linesettings.h"

#include <QCoreApplication>

QString KivRatesText() {
    QString text;
    for (size_t code = 0; code < BaudRows.size(); ++code) {
        if (code > 0)
            text += code + 1 < BaudRows.size() ? QStringLiteral(", ")
                                               : QCoreApplication::translate("LineSettings", " or ");
        text += QLatin1String(BaudRowOfKivCode(int(code))->word);
    }
    return text;
}
