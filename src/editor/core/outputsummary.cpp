#include "editor/core/outputsummary.h"

#include "editor/core/bytetext.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// An empty code says so, rather than leaving a gap a reader could miss.
QString codeText(const SerialEditorData& code) {
    return code.NumberOfBytesInMessage() > 0 ? ShownMessageText(code)
                                             : QCoreApplication::translate("OutputSummary", "(none)");
}
} // namespace

QString OutputSummaryLine(int number, bool pulse, int period, const SerialEditorData& on,
                          const SerialEditorData& off) {
    QString mode;
    if (pulse)
        mode = QCoreApplication::translate("OutputSummary", "Pulse %1 s")
                   .arg(period == 0 ? QStringLiteral("0.1") : QString::number(period));
    else
        mode = QCoreApplication::translate("OutputSummary", "On/Off");
    QString line = QCoreApplication::translate("OutputSummary", "%1  %2  On: %3")
                       .arg(number)
                       .arg(mode.leftJustified(11))
                       .arg(codeText(on));
    // The Off code is kept but not used while the output pulses.
    if (!pulse) line += QCoreApplication::translate("OutputSummary", "  Off: %1").arg(codeText(off));
    return line;
}

SerialEditorData ControlBytesByName(const SerialEditorData& code) {
    SerialEditorData shown;
    shown.SetAllDataTo(code);
    const int count = std::clamp<int>(code.NumberOfBytesInMessage(), 0, SerialEditorData::Slots);
    for (int k = 0; k < count; ++k)
        if (code.ByteType(k) == ByteTypes::Ascii && code.ByteValue(k) >= 0 && code.ByteValue(k) < 32)
            shown.setByteType(k, ByteTypes::Control);
    return shown;
}
