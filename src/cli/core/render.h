#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <array>
#include <cstdint>

namespace kivtool {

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
QJsonObject sendJson(const QString& mode, const QString& settings, const QByteArray& bytes, int sent,
                     int port, const QString& device);

} // namespace kivtool
