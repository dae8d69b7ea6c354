#include "cli/kivtool.h"

#include "config/codecheck.h"
#include "config/configstore.h"
#include "config/linesettings.h"
#include "editor/core/bytetext.h"
#include "editor/core/outputsummary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kivtool {

namespace {

// A code as a terminal shows it. A control byte typed as a character has no glyph, and the
// editor draws it as the character 127, which a terminal does not show at all: here it is
// shown by its control name instead. What is still not printable (127 itself, 128 to 159)
// is escaped as \xNN.
SerialEditorData printableCode(const SerialEditorData& code) {
    SerialEditorData shown;
    shown.SetAllDataTo(code);
    const int count = std::clamp<int>(code.NumberOfBytesInMessage(), 0, SerialEditorData::Slots);
    for (int k = 0; k < count; ++k)
        if (code.ByteType(k) == ByteTypes::Ascii && code.ByteValue(k) >= 0 && code.ByteValue(k) < 32)
            shown.setByteType(k, ByteTypes::Control);
    return shown;
}

// A code as the text shows it and as the bytes it holds.
QJsonObject codeJson(const SerialEditorData& code) {
    QJsonArray bytes;
    for (int k = 0; k < code.NumberOfBytesInMessage(); ++k)
        bytes.append(int(code.ByteValue(k)));
    const QString text =
        code.NumberOfBytesInMessage() > 0 ? Printable(ShownMessageText(printableCode(code))) : QString();
    return {{QStringLiteral("text"), text}, {QStringLiteral("bytes"), bytes}};
}

void printJson(const QString& path, const ConfigStore& store) {
    QJsonArray outputs;
    for (size_t i = 0; i < ConfigStore::Outputs; ++i) {
        const bool pulse = store.PulseMode[i];
        const int period = store.OutputPeriod[i];
        QJsonObject o{{QStringLiteral("output"), int(i) + 1},
                      {QStringLiteral("mode"), pulse ? QStringLiteral("Pulse") : QStringLiteral("On/Off")},
                      {QStringLiteral("on"), codeJson(store.OnMessage[i])}};
        // As the text line: the period only for a pulse, the Off code only for On/Off.
        if (pulse)
            o.insert(QStringLiteral("period"), period == 0 ? 0.1 : double(period));
        else
            o.insert(QStringLiteral("off"), codeJson(store.OffMessage[i]));
        outputs.append(o);
    }
    // An index no row has (a hand-edited file) shows as 0 and "".
    const BaudRow* baud = BaudRowAt(store.BaudIndex);
    const ParityRow* parity = ParityRowAt(store.ParityIndex);
    const QJsonObject settings{{QStringLiteral("text"), store.SettingsDescription()},
                               {QStringLiteral("baud"), baud ? baud->rate : 0},
                               {QStringLiteral("parity"), parity ? QString::fromLatin1(parity->word) : QString()}};
    const QJsonObject doc{{QStringLiteral("file"), path},
                          {QStringLiteral("settings"), settings},
                          {QStringLiteral("outputs"), outputs}};
    out() << QJsonDocument(doc).toJson(QJsonDocument::Indented) << Qt::flush;
}

} // namespace

QList<QCommandLineOption> showOptions() {
    return {QCommandLineOption(QStringLiteral("json"), QStringLiteral("print one JSON document instead"))};
}

// kivtool show FILE: the serial settings, then one line per output.
int runShow(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadConfiguration(pos[0], store)) return ExitFailure;
    if (args.isSet(QStringLiteral("json"))) {
        printJson(pos[0], store);
        return ExitOk;
    }
    out() << store.SettingsDescription() << '\n';
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        out() << Printable(OutputSummaryLine(i + 1, store.PulseMode[size_t(i)], store.OutputPeriod[size_t(i)],
                                             printableCode(store.OnMessage[size_t(i)]),
                                             printableCode(store.OffMessage[size_t(i)])))
              << '\n';
    out() << Qt::flush;
    return ExitOk;
}

QList<QCommandLineOption> checkOptions() {
    return {QCommandLineOption(QStringLiteral("json"), QStringLiteral("print one JSON array instead"))};
}

const char* const checkNotes =
    "Checks the codes of FILE against each other as the Kiv matches them: two\n"
    "outputs with the same code, an On code equal to its Off code, a code the Kiv\n"
    "also sees inside another (Ignore bytes included), an empty code, and a code\n"
    "that cannot reach the Kiv as written. One finding a line, \"error: ...\" or\n"
    "\"warning: ...\"; --json prints [{\"level\", \"check\", \"outputs\", \"codes\",\n"
    "\"text\"}, ...]. Exits 1 when a finding is an error, else 0 (warnings too).";

// kivtool check FILE: the code checker's findings, one a line.
int runCheck(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadConfiguration(pos[0], store)) return ExitFailure;
    const std::vector<CodeFinding> findings = CheckCodes(store);
    if (args.isSet(QStringLiteral("json")))
        out() << QJsonDocument(FindingsJson(findings)).toJson(QJsonDocument::Indented);
    else
        for (const CodeFinding& f : findings)
            out() << Printable(FindingLine(f)) << '\n';
    out().flush();
    return HasErrorFinding(findings) ? ExitFailure : ExitOk;
}

} // namespace kivtool
