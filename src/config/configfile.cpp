#include "config/configfile.h"

#include <QCoreApplication>

#include "config/wholefile.h"
#include "message/decimalreader.h"
#include "version.h"

#include <algorithm>
#include <stdexcept>
#include <string>

const char* const ConfigFileFilter =
    QT_TRANSLATE_NOOP("FileFilter", "Trel Serial Kiv configuration File (*.TRS)|*.TRS");

int ExtensionDot(const QString& path) {
    const int nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > nameStart ? dot : -1;
}

QString WithExtension(const QString& path, const QString& extension) {
    return ExtensionDot(path) < 0 ? path + QLatin1Char('.') + extension : path;
}

QString WithConfigExtension(const QString& path) {
    return WithExtension(path, QStringLiteral("TRS"));
}

namespace {
// "Output 3 On code": one text per kind, so that each language names the code its own way.
QString codeName(int output, bool on) {
    return (on ? QCoreApplication::translate("ConfigFile", "Output %1 On code")
               : QCoreApplication::translate("ConfigFile", "Output %1 Off code"))
        .arg(output + 1);
}
} // namespace

QString ConfigFileHeader() {
    return QStringLiteral("Serial Kiv" SKE_VERSION_STRING);
}

QByteArray ConfigFileText(const ConfigStore& store) {
    QByteArray text;
    auto line = [&text](const QString& s) {
        text += s.toLatin1();
        text += "\r\n";
    };
    auto packed = [](const SerialEditorData& message, int i, bool on) {
        try {
            return message.PackedIntoString();
        } catch (const std::out_of_range&) {
            const QString name = codeName(i, on);
            throw std::out_of_range(
                QCoreApplication::translate(
                    "ConfigFile", "%1: the byte count is %2, more than the %3 bytes a code can hold")
                    .arg(name)
                    .arg(message.NumberOfBytesInMessage())
                    .arg(SerialEditorData::MaxBytes)
                    .toStdString());
        }
    };
    line(ConfigFileHeader());
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        line(packed(store.OnMessage[i], i, true));
        line(packed(store.OffMessage[i], i, false));
        line(QString::number(store.OutputPeriod[i]));
        line(store.PulseMode[i] ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    line(QString::number(store.BaudIndex));
    line(QString::number(store.ParityIndex));
    return text;
}

FileResult WriteConfigFile(const QString& path, const ConfigStore& store) {
    QByteArray text;
    try {
        text = ConfigFileText(store);
    } catch (const std::out_of_range& e) {
        return FileResult::failure(FileResult::CodeFailed, QString::fromStdString(e.what()));
    }
    return WriteWholeFile(path, text);
}

namespace {

// A period, baud or parity line: a decimal number with blanks around it, rounded half to
// even into the 16-bit range.
bool parseNumberLine(const QString& text, int16_t& out, QString& reason) {
    const std::optional<DecimalValue> number = ReadDecimal(text, DecimalRule::Strict);
    if (!number) {
        const QString t = text.trimmed();
        reason = t.isEmpty()
                     ? QCoreApplication::translate("ConfigFile", "a number is expected, the line is empty")
                     : QCoreApplication::translate("ConfigFile", "'%1' is not a number").arg(t);
        return false;
    }
    const std::optional<int16_t> value = number->toInt16();
    if (!value) {
        reason =
            QCoreApplication::translate("ConfigFile", "%1 is outside -32768 to 32767").arg(text.trimmed());
        return false;
    }
    out = *value;
    return true;
}

// A mode line: True or False in any case, or a number (non-zero is Pulse).
bool parseModeLine(const QString& text, bool& out, QString& reason) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    const std::optional<DecimalValue> number = ReadDecimal(t, DecimalRule::Strict);
    if (!number) {
        reason =
            QCoreApplication::translate("ConfigFile", "'%1' is not a mode (True, False or a number)").arg(t);
        return false;
    }
    out = !number->zero;
    return true;
}

} // namespace

FileResult ParseConfigText(const QByteArray& text, ConfigStore& store, CodeLimit limit) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the line end after the last line
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);

    FileResult fail;
    fail.kind = FileResult::ParseFailed;
    auto lineText = [&lines](int n) { return QString::fromLatin1(lines[n - 1]); };
    auto missing = [&](int n) {
        fail.line = n;
        fail.reason = QCoreApplication::translate("ConfigFile", "the file ends after line %1 of %2")
                          .arg(QString::number(lines.size()), QString::number(ConfigFileLines));
        return fail;
    };

    // Work on copies: the store changes only when the whole file has been read.
    auto on = store.OnMessage;
    auto off = store.OffMessage;
    auto period = store.OutputPeriod;
    auto pulse = store.PulseMode;
    int16_t baud = 0, parity = 0;

    auto unpack = [&](int n, SerialEditorData& message) {
        const QString name = codeName((n - 2) / 4, (n - 2) % 4 == 0);
        try {
            // A refused code fails the whole read: keeping the old code there would mix
            // two configurations.
            if (!message.UnpackFromString(lineText(n))) {
                fail.reason = QCoreApplication::translate("ConfigFile", "%1: the code cannot be read: %2")
                                  .arg(name, SerialEditorData::WhyNotPacked(lineText(n)));
            } else if (limit == CodeLimit::Editable &&
                       message.NumberOfBytesInMessage() > SerialEditorData::MaxBytes) {
                // In the words a save or an image of such a code would use.
                fail.reason =
                    QCoreApplication::translate(
                        "ConfigFile", "%1: the byte count is %2, more than the %3 bytes a code can hold")
                        .arg(name)
                        .arg(message.NumberOfBytesInMessage())
                        .arg(SerialEditorData::MaxBytes);
            } else {
                return true;
            }
        } catch (const std::exception& e) {
            fail.reason = QCoreApplication::translate("ConfigFile", "%1: the code cannot be read: %2")
                              .arg(name, QString::fromStdString(e.what()));
        }
        fail.line = n;
        return false;
    };

    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        const int first = 2 + 4 * i;
        if (lines.size() < first) return missing(first);
        if (!unpack(first, on[i])) return fail;
        if (lines.size() < first + 1) return missing(first + 1);
        if (!unpack(first + 1, off[i])) return fail;
        if (lines.size() < first + 2) return missing(first + 2);
        if (!parseNumberLine(lineText(first + 2), period[i], fail.reason)) {
            fail.line = first + 2;
            fail.reason = QCoreApplication::translate("ConfigFile", "period of output %1: %2")
                              .arg(QString::number(i + 1), fail.reason);
            return fail;
        }
        if (lines.size() < first + 3) return missing(first + 3);
        if (!parseModeLine(lineText(first + 3), pulse[i], fail.reason)) {
            fail.line = first + 3;
            fail.reason = QCoreApplication::translate("ConfigFile", "mode of output %1: %2")
                              .arg(QString::number(i + 1), fail.reason);
            return fail;
        }
    }
    if (lines.size() < 34) return missing(34);
    if (!parseNumberLine(lineText(34), baud, fail.reason)) {
        fail.line = 34;
        fail.reason = QCoreApplication::translate("ConfigFile", "baud setting: %1").arg(fail.reason);
        return fail;
    }
    if (lines.size() < 35) return missing(35);
    if (!parseNumberLine(lineText(35), parity, fail.reason)) {
        fail.line = 35;
        fail.reason = QCoreApplication::translate("ConfigFile", "parity setting: %1").arg(fail.reason);
        return fail;
    }

    store.OnMessage = on;
    store.OffMessage = off;
    store.OutputPeriod = period;
    store.PulseMode = pulse;
    store.BaudIndex = baud;
    store.ParityIndex = parity;
    return FileResult();
}

FileResult ReadConfigFile(const QString& path, ConfigStore& store, CodeLimit limit) {
    QByteArray text;
    const FileResult read = ReadWholeFile(path, ConfigFileMaxSize, text);
    if (!read.ok()) return read;
    return ParseConfigText(text, store, limit);
}
