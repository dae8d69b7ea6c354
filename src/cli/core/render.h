#pragma once

#include "link/devicetypes/tamtypes.h"
#include "link/port/commport.h"
#include "link/protocol/productionlog.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kivtool {

// The shape of every JSON document kivtool prints; a script checks it before it reads on.
constexpr int JsonFormat = 1;
// A document as kivtool prints it: "format" first, then doc's members, indented.
QByteArray jsonText(QJsonObject doc);

// A port map's value as kivtool shows it: the value, or "(not used)" for none.
QString valueText(const QString& value);
// text where it is present, else JSON's null.
QJsonValue jsonOrNull(bool present, const QString& text);

// kivtool image: the 256 bytes as 16 lines of 16, "00 1F ..." in upper-case hex.
QString imageText(const std::array<uint8_t, 256>& image);
// kivtool image --json: {"file": FILE, "image": [0, 31, ...]}.
QJsonObject imageJson(const QString& file, const std::array<uint8_t, 256>& image);
// kivtool send --json: {"mode", "settings", "bytes", "hex", "sent"} and "port" when device
// is empty, else "device".
QJsonObject sendJson(const QString& mode, const PortSettings& settings, const QByteArray& bytes, int sent,
                     int port, const QString& device);
// One Kiv that kivtool program tried to program, for --json.
struct ProgramUnit {
    int port = 0;                 // 1 to 4, or 0 for a device given by its path
    QString device;               // the device path; empty when not known
    ProductionLog::Entry attempt; // when, what answered, how it ended, how long: the log's line
    int failedBlock = -1;         // the block its download was cut short at, -1 for none
};
// kivtool program --json: {"file": FILE, "units": [...]}, one member per Kiv in the order
// tried: {"port" (for port N alone), "device", "outcome" (the log's word), "version" and
// "found" (what answered, as search shows it: "Serial Kiv 1.2"; null where nothing
// answered), "block" (or null), "started" (ISO 8601), "seconds"}.
QJsonObject programJson(const QString& file, const std::vector<ProgramUnit>& units,
                        const std::vector<TamTypeRecord>& types);

// A message box of the link as one line, without "kivtool: ": the device once, then the
// reason. where names the device or port ("/dev/ttyS0", "port 1"; empty: none), and is taken
// out of text where text names it as well. A title that is one of kinds ("Error!") is left
// out; one that adds a number after the kind ("Error!  9", the block a download stopped at)
// gives the reason "(block 9)"; any other title goes before the text ("All sent ok: ...").
QString messageLine(const QString& where, const QString& title, const QString& text,
                    const QStringList& kinds);

} // namespace kivtool
