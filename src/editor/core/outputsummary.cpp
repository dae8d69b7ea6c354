#include "outputsummary.h"

#include "bytetext.h"

QString OutputSummaryLine(int number, bool pulse, int period, const SerialEditorData& on,
                          const SerialEditorData& off) {
    QString mode;
    if (pulse)
        mode =
            QStringLiteral("Pulse %1 s").arg(period == 0 ? QStringLiteral("0.1") : QString::number(period));
    else
        mode = QStringLiteral("On/Off");
    QString line =
        QStringLiteral("%1  %2  On: %3").arg(number).arg(mode.leftJustified(11)).arg(ShownMessageText(on));
    // The Off code is kept but not used while the output pulses.
    if (!pulse) line += QStringLiteral("  Off: ") + ShownMessageText(off);
    return line;
}
