#include "config/configjson.h"

#include "config/linesettings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QList>

#include <cmath>
#include <optional>
#include <set>

// Reading a configuration document: every member checked, the first fault named by where it is.

namespace {

std::optional<int16_t> typeOfWord(const QString& word) {
    for (int16_t t = 0; t < 7; ++t)
        if (word == ByteTypeWord(t)) return t;
    return std::nullopt;
}

// A reader that stops at the first fault, naming the member where it is.
class Reader {
public:
    QString fault;

    bool fail(const QString& where, const QString& why) {
        if (fault.isEmpty()) fault = where.isEmpty() ? why : where + QStringLiteral(": ") + why;
        return false;
    }

    bool onlyKnown(const QJsonObject& o, const QString& where, std::initializer_list<const char*> known) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool found = false;
            for (const char* k : known)
                found = found || it.key() == QLatin1String(k);
            if (!found)
                return fail(join(where, it.key()),
                            QCoreApplication::translate("ConfigJson", "unknown member"));
        }
        return true;
    }

    static QString join(const QString& where, const QString& key) {
        return where.isEmpty() ? key : where + QLatin1Char('.') + key;
    }

    // A whole number within [low, high].
    bool integer(const QJsonValue& v, const QString& where, int low, int high, int& out) {
        if (!v.isDouble())
            return fail(where, QCoreApplication::translate("ConfigJson", "a number is expected"));
        const double d = v.toDouble();
        if (d != std::floor(d))
            return fail(where, QCoreApplication::translate("ConfigJson", "%1 is not a whole number").arg(d));
        if (d < low || d > high)
            return fail(where, QCoreApplication::translate("ConfigJson", "%1 is outside %2 to %3")
                                   .arg(d)
                                   .arg(low)
                                   .arg(high));
        out = int(d);
        return true;
    }

    bool boolean(const QJsonValue& v, const QString& where, bool& out) {
        if (!v.isBool())
            return fail(where, QCoreApplication::translate("ConfigJson", "true or false is expected"));
        out = v.toBool();
        return true;
    }

    bool typeCode(const QJsonValue& v, const QString& where, int16_t& out) {
        if (v.isString()) {
            const std::optional<int16_t> t = typeOfWord(v.toString());
            if (!t)
                return fail(where,
                            QCoreApplication::translate(
                                "ConfigJson", "'%1' is no byte type (ascii, decimal, hexadecimal, binary, "
                                              "control, ignore)")
                                .arg(v.toString()));
            out = *t;
            return true;
        }
        int t = 0;
        if (!integer(v, where, 0, 6, t)) return false;
        out = int16_t(t);
        return true;
    }

    // A code's bytes, as a list of values.
    bool codeBytes(const QJsonObject& o, const QString& where, QList<int>& values, QList<int16_t>& types) {
        const QString at = join(where, QStringLiteral("bytes"));
        if (!o.value(QStringLiteral("bytes")).isArray())
            return fail(at, QCoreApplication::translate("ConfigJson", "a list of byte values is expected"));
        const QJsonArray a = o.value(QStringLiteral("bytes")).toArray();
        if (a.size() > int(SerialEditorData::MaxBytes))
            return fail(at, QCoreApplication::translate("ConfigJson", "%1 bytes; a code holds at most %2")
                                .arg(a.size())
                                .arg(int(SerialEditorData::MaxBytes)));
        for (int k = 0; k < a.size(); ++k) {
            int b = 0;
            if (!integer(a.at(k), QStringLiteral("%1[%2]").arg(at).arg(k), 0, 255, b)) return false;
            values << b;
            types << ByteTypes::Decimal;
        }
        return true;
    }

    // A code's bytes, as its characters.
    bool codeText(const QJsonObject& o, const QString& where, QList<int>& values, QList<int16_t>& types) {
        const QString at = join(where, QStringLiteral("text"));
        if (!o.value(QStringLiteral("text")).isString())
            return fail(at, QCoreApplication::translate("ConfigJson", "a string is expected"));
        const QString text = o.value(QStringLiteral("text")).toString();
        if (text.size() > int(SerialEditorData::MaxBytes))
            return fail(at,
                        QCoreApplication::translate("ConfigJson", "%1 characters; a code holds at most %2")
                            .arg(text.size())
                            .arg(int(SerialEditorData::MaxBytes)));
        for (const QChar c : text) {
            if (c.unicode() > 255)
                return fail(at, QCoreApplication::translate("ConfigJson",
                                                            "'%1' is not a byte (characters up to U+00FF)")
                                    .arg(c));
            values << c.unicode();
            types << (c.unicode() < 32 ? ByteTypes::Control : ByteTypes::Ascii);
        }
        return true;
    }

    // The types given for a code's bytes, one each, over those its bytes or text implied.
    bool codeTypes(const QJsonObject& o, const QString& where, int count, QList<int16_t>& types) {
        const QString at = join(where, QStringLiteral("types"));
        if (!o.value(QStringLiteral("types")).isArray())
            return fail(at, QCoreApplication::translate("ConfigJson", "a list of byte types is expected"));
        const QJsonArray a = o.value(QStringLiteral("types")).toArray();
        if (a.size() != count)
            return fail(
                at,
                QCoreApplication::translate("ConfigJson", "%1 types for %2 bytes").arg(a.size()).arg(count));
        for (int k = 0; k < a.size(); ++k)
            if (!typeCode(a.at(k), QStringLiteral("%1[%2]").arg(at).arg(k), types[k])) return false;
        return true;
    }

    // The editing state that travels with a code: its cursor (at the end unless given), its
    // entry mode (ASCII) and whether it may hold Ignore bytes (when it does).
    bool codeState(const QJsonObject& o, const QString& where, SerialEditorData& m, bool anyIgnore) {
        const int count = m.NumberOfBytesInMessage();
        int cursor = count;
        if (o.contains(QStringLiteral("cursor")) &&
            !integer(o.value(QStringLiteral("cursor")), join(where, QStringLiteral("cursor")), 0, count,
                     cursor))
            return false;
        m.setCurrentByte(int16_t(cursor));
        int16_t entry = ByteTypes::Ascii;
        if (o.contains(QStringLiteral("entry")) &&
            !typeCode(o.value(QStringLiteral("entry")), join(where, QStringLiteral("entry")), entry))
            return false;
        m.setCurrentMode(entry);
        bool ignore = anyIgnore;
        if (o.contains(QStringLiteral("ignore")) &&
            !boolean(o.value(QStringLiteral("ignore")), join(where, QStringLiteral("ignore")), ignore))
            return false;
        m.setCanDoIgnore(ignore);
        return true;
    }

    bool code(const QJsonValue& v, const QString& where, SerialEditorData& out) {
        QJsonObject o;
        if (v.isArray()) {
            o.insert(QStringLiteral("bytes"), v);
        } else if (v.isObject()) {
            o = v.toObject();
            if (!onlyKnown(o, where, {"text", "bytes", "types", "cursor", "entry", "ignore"})) return false;
        } else {
            return fail(where, QCoreApplication::translate("ConfigJson",
                                                           "a code is an object or a list of byte values"));
        }
        QList<int> values;
        QList<int16_t> types;
        if (o.contains(QStringLiteral("bytes"))) {
            if (!codeBytes(o, where, values, types)) return false;
        } else if (o.contains(QStringLiteral("text"))) {
            // Only read when there are no bytes: written documents carry both, and the text
            // is then the code as shown ("Hi,CR"), not its characters.
            if (!codeText(o, where, values, types)) return false;
        }
        if (o.contains(QStringLiteral("types")) && !codeTypes(o, where, int(values.size()), types))
            return false;
        SerialEditorData m;
        bool anyIgnore = false;
        for (int k = 0; k < values.size(); ++k) {
            m.setByteValue(k, int16_t(values[k]));
            m.setByteType(k, types[k]);
            anyIgnore = anyIgnore || types[k] == ByteTypes::Ignore;
        }
        m.setNumberOfBytesInMessage(int16_t(values.size()));
        if (!codeState(o, where, m, anyIgnore)) return false;
        out = m;
        return true;
    }

    bool output(const QJsonObject& o, const QString& where, int index, ConfigStore& store) {
        if (!onlyKnown(o, where, {"output", "mode", "period", "periodSetting", "on", "off"})) return false;
        const size_t i = size_t(index);
        if (o.contains(QStringLiteral("mode"))) {
            const QString mode = o.value(QStringLiteral("mode")).toString();
            if (mode == QLatin1String("Pulse"))
                store.PulseMode[i] = true;
            else if (mode == QLatin1String("On/Off"))
                store.PulseMode[i] = false;
            else
                return fail(join(where, QStringLiteral("mode")),
                            QCoreApplication::translate("ConfigJson", "\"Pulse\" or \"On/Off\" is expected"));
        }
        std::optional<int> period;
        if (o.contains(QStringLiteral("period"))) {
            // Seconds as shown: 0.1, or a whole number 1 to 255.
            const QJsonValue v = o.value(QStringLiteral("period"));
            const QString at = join(where, QStringLiteral("period"));
            if (v.isDouble() && v.toDouble() == 0.1) {
                period = 0;
            } else {
                int p = 0;
                if (!integer(v, at, 1, 255, p)) {
                    fault.clear();
                    return fail(at, QCoreApplication::translate(
                                        "ConfigJson", "seconds are 0.1 or a whole number 1 to 255"));
                }
                period = p;
            }
        }
        if (o.contains(QStringLiteral("periodSetting"))) {
            int p = 0;
            const QString at = join(where, QStringLiteral("periodSetting"));
            if (!integer(o.value(QStringLiteral("periodSetting")), at, 0, 255, p)) return false;
            if (period && *period != p)
                return fail(at,
                            QCoreApplication::translate("ConfigJson", "%1 disagrees with \"period\"").arg(p));
            period = p;
        }
        if (period) store.OutputPeriod[i] = int16_t(*period);
        if (o.contains(QStringLiteral("on")) &&
            !code(o.value(QStringLiteral("on")), join(where, QStringLiteral("on")), store.OnMessage[i]))
            return false;
        if (o.contains(QStringLiteral("off")) &&
            !code(o.value(QStringLiteral("off")), join(where, QStringLiteral("off")), store.OffMessage[i]))
            return false;
        return true;
    }

    bool settings(const QJsonValue& v, ConfigStore& store) {
        const QString where = QStringLiteral("settings");
        if (!v.isObject())
            return fail(where, QCoreApplication::translate("ConfigJson", "an object is expected"));
        const QJsonObject o = v.toObject();
        if (!onlyKnown(o, where, {"text", "baud", "parity", "baudIndex", "parityIndex"})) return false;
        std::optional<int> baud, parity;
        // The indexes as the file holds them, also one no row has (a hand-edited file); the
        // rate and the parity word then only have to agree with them.
        for (auto [key, value] : {std::pair{"baudIndex", &baud}, std::pair{"parityIndex", &parity}}) {
            if (!o.contains(QLatin1String(key))) continue;
            int index = 0;
            if (!integer(o.value(QLatin1String(key)), join(where, QLatin1String(key)), -32768, 32767, index))
                return false;
            *value = index;
        }
        if (o.contains(QStringLiteral("baud"))) {
            const QJsonValue b = o.value(QStringLiteral("baud"));
            const QString at = join(where, QStringLiteral("baud"));
            const BaudRow* row = b.isDouble() ? BaudRowOfRate(int(b.toDouble())) : nullptr;
            if (baud) {
                const BaudRow* indexed = BaudRowAt(*baud);
                if (!b.isDouble() || b.toDouble() != (indexed ? indexed->rate : 0))
                    return fail(at,
                                QCoreApplication::translate("ConfigJson", "%1 disagrees with \"baudIndex\"")
                                    .arg(b.toVariant().toString()));
            } else if (!row || b.toDouble() != row->rate) {
                return fail(
                    at, QCoreApplication::translate("ConfigJson", "the Kiv runs at %1").arg(KivRatesText()));
            } else {
                baud = row->index;
            }
        }
        if (o.contains(QStringLiteral("parity"))) {
            const QString word = o.value(QStringLiteral("parity")).toString();
            const QString at = join(where, QStringLiteral("parity"));
            std::optional<int> named;
            for (const ParityRow& r : ParityRows)
                if (word.compare(QLatin1String(r.word), Qt::CaseInsensitive) == 0 ||
                    word.compare(QLatin1String(r.listWord), Qt::CaseInsensitive) == 0)
                    named = r.index;
            if (parity) {
                if (named != (ParityRowAt(*parity) ? std::optional<int>(*parity) : std::nullopt) ||
                    !o.value(QStringLiteral("parity")).isString())
                    return fail(
                        at, QCoreApplication::translate("ConfigJson", "\"%1\" disagrees with \"parityIndex\"")
                                .arg(word));
            } else if (!named) {
                return fail(at, QCoreApplication::translate(
                                    "ConfigJson", "\"No\" (or \"None\"), \"Even\" or \"Odd\" is expected"));
            } else {
                parity = named;
            }
        }
        if (baud) store.BaudIndex = int16_t(*baud);
        if (parity) store.ParityIndex = int16_t(*parity);
        return true;
    }

    bool document(const QJsonObject& o, ConfigStore& store) {
        if (!onlyKnown(o, QString(), {"format", "file", "settings", "outputs"})) return false;
        if (o.contains(QStringLiteral("format"))) {
            int format = 0;
            if (!integer(o.value(QStringLiteral("format")), QStringLiteral("format"), 0, 1 << 30, format))
                return false;
            if (format != ConfigJsonFormat)
                return fail(QStringLiteral("format"),
                            QCoreApplication::translate(
                                "ConfigJson", "format %1 is not known (this kivtool reads format %2)")
                                .arg(format)
                                .arg(ConfigJsonFormat));
        }
        if (o.contains(QStringLiteral("settings")) && !settings(o.value(QStringLiteral("settings")), store))
            return false;
        if (!o.contains(QStringLiteral("outputs"))) return true;
        if (!o.value(QStringLiteral("outputs")).isArray())
            return fail(QStringLiteral("outputs"),
                        QCoreApplication::translate("ConfigJson", "a list of outputs is expected"));
        const QJsonArray outputs = o.value(QStringLiteral("outputs")).toArray();
        if (outputs.size() > ConfigStore::Outputs)
            return fail(
                QStringLiteral("outputs"),
                QCoreApplication::translate("ConfigJson", "%1 outputs; a Kiv has 8").arg(outputs.size()));
        std::set<int> seen;
        for (int k = 0; k < outputs.size(); ++k) {
            const QString where = QStringLiteral("outputs[%1]").arg(k);
            if (!outputs.at(k).isObject())
                return fail(where, QCoreApplication::translate("ConfigJson", "an object is expected"));
            const QJsonObject out = outputs.at(k).toObject();
            int n = k + 1;
            if (out.contains(QStringLiteral("output")) &&
                !integer(out.value(QStringLiteral("output")), join(where, QStringLiteral("output")), 1, 8, n))
                return false;
            if (!seen.insert(n).second)
                return fail(join(where, QStringLiteral("output")),
                            QCoreApplication::translate("ConfigJson", "output %1 is given twice").arg(n));
            if (!output(out, where, n - 1, store)) return false;
        }
        return true;
    }
};

} // namespace

ConfigJsonResult ConfigFromJson(const QByteArray& json, ConfigStore& store) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        // The line and column of the offset, as an editor shows them.
        const QByteArray before = json.left(parse.offset);
        const int line = int(before.count('\n')) + 1;
        const int column = int(parse.offset - (before.lastIndexOf('\n') + 1)) + 1;
        return {false, QCoreApplication::translate("ConfigJson", "not valid JSON: line %1, column %2: %3")
                           .arg(line)
                           .arg(column)
                           .arg(parse.errorString())};
    }
    if (!doc.isObject())
        return {false, QCoreApplication::translate("ConfigJson",
                                                   "not a configuration: the document is not an object")};
    ConfigStore built;
    built.NewConfiguration();
    built.BaudIndex = DefaultBaudIndex;
    built.ParityIndex = 0;
    Reader r;
    if (!r.document(doc.object(), built)) return {false, r.fault};
    store.OnMessage = built.OnMessage;
    store.OffMessage = built.OffMessage;
    store.OutputPeriod = built.OutputPeriod;
    store.PulseMode = built.PulseMode;
    store.BaudIndex = built.BaudIndex;
    store.ParityIndex = built.ParityIndex;
    return {};
}
