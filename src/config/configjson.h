#pragma once

#include "config/configstore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// A configuration as JSON, both ways (docs/configuration-json.md). The document carries
// everything a configuration file holds, so that reading back what was written gives the
// same file, apart from the version in its first line.
constexpr int ConfigJsonFormat = 1;

// How a code is shown in its "text" member; none when not given (config/ knows no notation).
using CodeTextFn = std::function<QString(const SerialEditorData&)>;

// The document of a configuration: "format", "settings" and "outputs". The caller may add
// members of its own ("file").
QJsonObject ConfigToJson(const ConfigStore& store, const CodeTextFn& shownText = {});

// The configuration a JSON document describes, written over a new configuration (outputs
// emptied, On/Off, period 1, 9600 baud, no parity): members left out keep those values.
// On any fault, the store is unchanged and the result names the member and what is wrong,
// e.g. "outputs[3].on.bytes: 15 bytes; a code holds at most 14".
struct ConfigJsonResult {
    bool ok = true;
    QString reason;
};
ConfigJsonResult ConfigFromJson(const QByteArray& json, ConfigStore& store);

// The entry mode of each code as the configuration file's lines hold it: reading a file
// checks that field but does not take it, so a document of the file would lose it.
// Lines that are missing or do not parse leave their message's mode as it is.
void TakeEntryModesFromFile(const QByteArray& fileText, ConfigStore& store);

// "ascii", "decimal", "hexadecimal", "binary", "control", "unassigned", "ignore"; empty for
// another code.
QString ByteTypeWord(int16_t type);
