#include "editor/core/outputsummary.h"

#include "editor/core/bytetext.h"

namespace {
// An empty code says so, rather than leaving a gap a reader could miss.
QString codeText(const SerialEditorData& code) {
    return code.NumberOfBytesInMessage() > 0 ? ShownMessageText(code) : QStringLiteral("(none)");
}
} // namespace

QString OutputSummaryLine(int number, bool pulse, int period, const SerialEditorData& on,
                          const SerialEditorData& off) {
    QString mode;
    if (pulse)
        mode =
            QStringLiteral("Pulse %1 s").arg(period == 0 ? QStringLiteral("0.1") : QString::number(period));
    else
        mode = QStringLiteral("On/Off");
    QString line = QStringLiteral("%1  %2  On: %3").arg(number).arg(mode.leftJustified(11)).arg(codeText(on));
    // The Off code is kept but not used while the output pulses.
    if (!pulse) line += QStringLiteral("  Off: ") + codeText(off);
    return line;
}
