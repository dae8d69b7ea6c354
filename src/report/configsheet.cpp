#include "report/configsheet.h"

#include "config/codecheck.h"
#include "config/configimage.h"
#include "editor/core/bytetext.h"
#include "editor/core/outputsummary.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

int byteCount(const SerialEditorData& code) {
    return std::clamp<int>(code.NumberOfBytesInMessage(), 0, SerialEditorData::Slots);
}

QString codeText(const SerialEditorData& code) {
    return byteCount(code) > 0 ? ShownMessageText(ControlBytesByName(code)) : SheetText::tr("(none)");
}

QString hexText(const SerialEditorData& code) {
    QStringList bytes;
    for (int k = 0; k < byteCount(code); ++k)
        bytes << QStringLiteral("%1").arg(code.ByteValue(k) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(QLatin1Char(' '));
}

} // namespace

QString SheetTitle() {
    return SheetText::tr("Serial Kiv configuration");
}

ConfigSheet BuildConfigSheet(const QString& fileName, const QDateTime& modified, const ConfigStore& store) {
    ConfigSheet sheet;
    sheet.fileName = fileName;
    sheet.fileDate = modified.isValid() ? modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    sheet.settings = store.SettingsDescription();
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        SheetOutput o;
        o.number = i + 1;
        const bool pulse = store.PulseMode[size_t(i)];
        const int period = store.OutputPeriod[size_t(i)];
        o.pulse = pulse;
        o.mode = pulse ? SheetText::tr("Pulse") : SheetText::tr("On/Off");
        if (pulse) o.period = period == 0 ? SheetText::tr("0.1 s") : SheetText::tr("%1 s").arg(period);
        o.onCode = codeText(store.OnMessage[size_t(i)]);
        o.onHex = hexText(store.OnMessage[size_t(i)]);
        // A Pulse output's Off code stays in the file but never reaches the Kiv.
        if (!pulse) {
            o.offCode = codeText(store.OffMessage[size_t(i)]);
            o.offHex = hexText(store.OffMessage[size_t(i)]);
        }
        sheet.outputs.push_back(o);
    }
    for (const CodeFinding& f : CheckCodes(store))
        sheet.findings << (f.level == FindingLevel::Error ? SheetText::tr("Error: %1")
                                                          : SheetText::tr("Warning: %1"))
                              .arg(f.text);

    // Built on a copy: the sheet only reads the configuration.
    ConfigStore copy = store;
    try {
        BuildConfigImage(copy);
        const QByteArray image(reinterpret_cast<const char*>(copy.ConfigImage.data()),
                               ConfigStore::ImageSize);
        sheet.imageSha256 =
            QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    } catch (const std::out_of_range& e) {
        sheet.imageProblem = QString::fromUtf8(e.what());
    }
    return sheet;
}

QString WalkLogLine(const QDateTime& when, const QString& stepLine) {
    return when.toString(Qt::ISODateWithMs) + QLatin1Char(' ') + stepLine;
}

std::optional<std::vector<SheetWalk>> ReadWalkLog(const QByteArray& text, QString& error) {
    // "TIME output N on", "TIME output N on (pulse 2.0 s)", "TIME output N off".
    static const QRegularExpression line(
        QStringLiteral("^(\\S+) output ([1-8]) (on|off)(?: \\(pulse [0-9.]+ s\\))?$"));
    std::vector<SheetWalk> walk;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString l = QString::fromUtf8(lines[n]).trimmed();
        if (l.isEmpty()) continue;
        const QRegularExpressionMatch m = line.match(l);
        const QDateTime when =
            m.hasMatch() ? QDateTime::fromString(m.captured(1), Qt::ISODateWithMs) : QDateTime();
        if (!when.isValid()) {
            error =
                SheetText::tr("line %1: not a line of the commissioning log: %2").arg(n + 1).arg(l.left(60));
            return std::nullopt;
        }
        const int number = m.captured(2).toInt();
        auto it =
            std::find_if(walk.begin(), walk.end(), [&](const SheetWalk& w) { return w.number == number; });
        if (it == walk.end()) {
            walk.push_back(SheetWalk{number, QString(), QString()});
            it = walk.end() - 1;
        }
        const QString shown = when.toString(QStringLiteral("HH:mm:ss.zzz"));
        if (m.captured(3) == QLatin1String("on")) {
            it->onTime = shown;
            it->offTime.clear(); // an earlier Off belongs to an earlier switch-on
        } else {
            it->offTime = shown;
        }
    }
    return walk;
}
