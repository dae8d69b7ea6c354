#include "configfile.h"

#include "version.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

const char* const ConfigFileFilter = "Trel Serial Kiv configuration File (*.TRS)|*.TRS";

QString ConfigFileResult::describe(const QString& path) const {
    if (line > 0) return QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(reason);
    return QStringLiteral("%1: %2").arg(path, reason);
}

QString ConfigFileHeader() {
    return QStringLiteral("Serial Kiv" SKE_VERSION_STRING);
}

QByteArray ConfigFileText(const ConfigStore& store) {
    QByteArray text;
    auto line = [&text](const QString& s) {
        text += s.toLatin1();
        text += "\r\n";
    };
    line(ConfigFileHeader());
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        line(store.OnMessage[i].PackedIntoString());
        line(store.OffMessage[i].PackedIntoString());
        line(QString::number(store.OutputPeriod[i]));
        line(store.PulseMode[i] ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    line(QString::number(store.BaudIndex));
    line(QString::number(store.ParityIndex));
    return text;
}

ConfigFileResult WriteConfigFile(const QString& path, const ConfigStore& store) {
    ConfigFileResult result;
    result.kind = ConfigFileResult::WriteFailed;
    QByteArray text;
    try {
        text = ConfigFileText(store);
    } catch (const std::exception& e) {
        result.reason = QString::fromStdString(e.what());
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.reason = file.errorString();
        return result;
    }
    if (file.write(text) != text.size()) {
        result.reason = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.reason = file.errorString();
        return result;
    }
    return ConfigFileResult();
}

namespace {

// A plain decimal number, with an optional sign and fraction, blanks already trimmed.
bool isDecimalNumber(const QString& t) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(t).hasMatch();
}

// A period, baud or parity line: a decimal number with blanks around it, rounded half to
// even into the 16-bit range.
bool parseNumberLine(const QString& text, int16_t& out, QString& reason) {
    const QString t = text.trimmed();
    if (!isDecimalNumber(t)) {
        reason = t.isEmpty() ? QStringLiteral("a number is expected, the line is empty")
                             : QStringLiteral("'%1' is not a number").arg(t);
        return false;
    }
    const double rounded = std::nearbyint(t.toDouble());
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        reason = QStringLiteral("%1 is outside -32768 to 32767").arg(t);
        return false;
    }
    out = static_cast<int16_t>(rounded);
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
    if (!isDecimalNumber(t)) {
        reason = QStringLiteral("'%1' is not a mode (True, False or a number)").arg(t);
        return false;
    }
    out = t.toDouble() != 0.0;
    return true;
}

} // namespace

ConfigFileResult ParseConfigText(const QByteArray& text, ConfigStore& store) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the line end after the last line
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);

    ConfigFileResult fail;
    fail.kind = ConfigFileResult::ParseFailed;
    auto lineText = [&lines](int n) { return QString::fromLatin1(lines[n - 1]); };
    auto missing = [&](int n) {
        fail.line = n;
        fail.reason =
            QStringLiteral("the file ends after line %1 of %2").arg(lines.size()).arg(ConfigFileLines);
        return fail;
    };

    // Work on copies: the store changes only when the whole file has been read.
    auto on = store.OnMessage;
    auto off = store.OffMessage;
    auto period = store.OutputPeriod;
    auto pulse = store.PulseMode;
    int16_t baud = 0, parity = 0;

    auto unpack = [&](int n, SerialEditorData& message) {
        try {
            message.UnpackFromString(lineText(n)); // a refused text leaves the message as it was
        } catch (const std::exception& e) {
            fail.line = n;
            fail.reason = QStringLiteral("the code cannot be read: %1").arg(QString::fromStdString(e.what()));
            return false;
        }
        return true;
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
            fail.reason = QStringLiteral("period of output %1: %2").arg(i + 1).arg(fail.reason);
            return fail;
        }
        if (lines.size() < first + 3) return missing(first + 3);
        if (!parseModeLine(lineText(first + 3), pulse[i], fail.reason)) {
            fail.line = first + 3;
            fail.reason = QStringLiteral("mode of output %1: %2").arg(i + 1).arg(fail.reason);
            return fail;
        }
    }
    if (lines.size() < 34) return missing(34);
    if (!parseNumberLine(lineText(34), baud, fail.reason)) {
        fail.line = 34;
        fail.reason = QStringLiteral("baud setting: %1").arg(fail.reason);
        return fail;
    }
    if (lines.size() < 35) return missing(35);
    if (!parseNumberLine(lineText(35), parity, fail.reason)) {
        fail.line = 35;
        fail.reason = QStringLiteral("parity setting: %1").arg(fail.reason);
        return fail;
    }

    store.OnMessage = on;
    store.OffMessage = off;
    store.OutputPeriod = period;
    store.PulseMode = pulse;
    store.BaudIndex = baud;
    store.ParityIndex = parity;
    return ConfigFileResult();
}

ConfigFileResult ReadConfigFile(const QString& path, ConfigStore& store) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ConfigFileResult r;
        r.kind = ConfigFileResult::OpenFailed;
        r.reason = file.errorString();
        return r;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ConfigFileResult r;
        r.kind = ConfigFileResult::OpenFailed;
        r.reason = file.errorString();
        return r;
    }
    return ParseConfigText(text, store);
}
