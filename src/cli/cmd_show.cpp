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

namespace kivtool {

namespace {

// Everything the file holds (config/configjson.h), with the codes as the text shows them.
void printJson(const QString& path, const QByteArray& text, ConfigStore& store) {
    // Reading a file does not take the codes' entry modes; the document keeps them.
    TakeEntryModesFromFile(text, store);
    QJsonObject doc = ConfigToJson(store, [](const SerialEditorData& code) {
        return Printable(ShownMessageText(ControlBytesByName(code)));
    });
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
                                             ControlBytesByName(store.OnMessage[size_t(i)]),
                                             ControlBytesByName(store.OffMessage[size_t(i)])))
              << '\n';
    out() << Qt::flush;
    return ExitOk;
}

} // namespace kivtool
