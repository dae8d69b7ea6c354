// kivtool show: the settings and the eight outputs of a configuration file.
#include "cli/kivtool.h"

#include "config/configfile.h"
#include "config/configjson.h"
#include "config/configstore.h"
#include "config/linesettings.h"
#include "config/wholefile.h"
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

// Everything the file holds (config/configjson.h), with the codes as the text shows them.
void printJson(const QString& path, const QByteArray& text, ConfigStore& store) {
    // Reading a file does not take the codes' entry modes; the document keeps them.
    TakeEntryModesFromFile(text, store);
    QJsonObject doc = ConfigToJson(
        store, [](const SerialEditorData& code) { return Printable(ShownMessageText(printableCode(code))); });
    doc.insert(QStringLiteral("file"), path);
    out() << QJsonDocument(doc).toJson(QJsonDocument::Indented) << Qt::flush;
}

} // namespace

// kivtool show FILE: the serial settings, then one line per output.
int runShow(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    QByteArray text;
    if (!loadConfiguration(pos[0], store, &text)) return ExitFailure;
    if (args.isSet(QStringLiteral("json"))) {
        printJson(pos[0], text, store);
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

} // namespace kivtool
