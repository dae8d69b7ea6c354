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

// The dot must lie after the first character of the file name, and both kinds of slash end a
// folder name. "dir/a.trs" gives 5, while "a.b/file" and ".TRS" give -1, so a dot in a folder name
// or at the start of a name is not an extension.
int ExtensionDot(const QString& path) {
    const int nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > nameStart ? dot : -1;
}

// An extension already there is kept whatever it is: with TRS, "setup" becomes "setup.TRS" but
// "setup.txt" stays.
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
        // The whole text is built before anything is written, so a code that cannot be packed
        // leaves a file already at path untouched.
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
    // A value out of range is reported instead of being cut to 16 bits, and out is assigned only
    // on success.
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

// The lines of a configuration file and the first thing wrong in them: each reader below
// takes a line, and on a failure says where and what, in the file's own terms.
class ConfigLines {
public:
    explicit ConfigLines(const QByteArray& text) {
        m_lines = text.split('\n');
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast(); // the line end after the last line
        for (QByteArray& l : m_lines)
            if (l.endsWith('\r')) l.chop(1);
        m_fail.kind = FileResult::ParseFailed;
    }

    const FileResult& failure() const { return m_fail; }

    // Line n as a code; a refused code fails the whole read: keeping the old code there would
    // mix two configurations.
    bool code(int n, SerialEditorData& message, CodeLimit limit) {
        if (!present(n)) return false;
        const QString name = codeName((n - 2) / 4, (n - 2) % 4 == 0);
        try {
            if (!message.UnpackFromString(text(n)))
                return failAt(n, QCoreApplication::translate("ConfigFile", "%1: the code cannot be read: %2")
                                     .arg(name, SerialEditorData::WhyNotPacked(text(n))));
            if (limit == CodeLimit::Editable && message.NumberOfBytesInMessage() > SerialEditorData::MaxBytes)
                // In the words a save or an image of such a code would use.
                return failAt(
                    n, QCoreApplication::translate(
                           "ConfigFile", "%1: the byte count is %2, more than the %3 bytes a code can hold")
                           .arg(name)
                           .arg(message.NumberOfBytesInMessage())
                           .arg(SerialEditorData::MaxBytes));
            return true;
        } catch (const std::exception& e) {
            return failAt(n, QCoreApplication::translate("ConfigFile", "%1: the code cannot be read: %2")
                                 .arg(name, QString::fromStdString(e.what())));
        }
    }

    // Line n as a number, or a mode; what names the line in a failure ("period of output 2:
    // %1", with the reason for %1).
    bool number(int n, int16_t& out, const QString& what) {
        QString reason;
        if (!present(n)) return false;
        return parseNumberLine(text(n), out, reason) || failAt(n, what.arg(reason));
    }
    bool mode(int n, bool& out, const QString& what) {
        QString reason;
        if (!present(n)) return false;
        return parseModeLine(text(n), out, reason) || failAt(n, what.arg(reason));
    }

private:
    QString text(int n) const { return QString::fromLatin1(m_lines[n - 1]); }
    bool present(int n) {
        if (m_lines.size() >= n) return true;
        return failAt(n, QCoreApplication::translate("ConfigFile", "the file ends after line %1 of %2")
                             .arg(QString::number(m_lines.size()), QString::number(ConfigFileLines)));
    }
    bool failAt(int n, const QString& reason) {
        m_fail.line = n;
        m_fail.reason = reason;
        return false;
    }

    QList<QByteArray> m_lines;
    FileResult m_fail;
};

} // namespace

FileResult ParseConfigText(const QByteArray& text, ConfigStore& store, CodeLimit limit) {
    ConfigLines lines(text);
    // Work on copies: the store changes only when the whole file has been read.
    auto on = store.OnMessage;
    auto off = store.OffMessage;
    auto period = store.OutputPeriod;
    auto pulse = store.PulseMode;
    int16_t baud = 0, parity = 0;
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        const int first = 2 + 4 * i;
        const QString output = QString::number(i + 1);
        if (!lines.code(first, on[i], limit) || !lines.code(first + 1, off[i], limit) ||
            !lines.number(first + 2, period[i],
                          QCoreApplication::translate("ConfigFile", "period of output %1: %2")
                              .arg(output, QStringLiteral("%1"))) ||
            !lines.mode(first + 3, pulse[i],
                        QCoreApplication::translate("ConfigFile", "mode of output %1: %2")
                            .arg(output, QStringLiteral("%1"))))
            return lines.failure();
    }
    if (!lines.number(34, baud, QCoreApplication::translate("ConfigFile", "baud setting: %1")) ||
        !lines.number(35, parity, QCoreApplication::translate("ConfigFile", "parity setting: %1")))
        return lines.failure();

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
    // A failed read returns before any parsing, so the store keeps its contents in that case too.
    const FileResult read = ReadWholeFile(path, ConfigFileMaxSize, text);
    if (!read.ok()) return read;
    return ParseConfigText(text, store, limit);
}
