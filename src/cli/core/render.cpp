#include "cli/core/render.h"

#include <QJsonDocument>

#include "cli/core/clitext.h"
#include "link/protocol/portsearch.h"

#include <QJsonArray>
#include <QStringList>

namespace kivtool {

QByteArray jsonText(QJsonObject doc) {
    doc.insert(QStringLiteral("format"), JsonFormat);
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

QString valueText(const QString& value) {
    return value.isEmpty() ? Text::tr("(not used)") : value;
}

QJsonValue jsonOrNull(bool present, const QString& text) {
    return present ? QJsonValue(text) : QJsonValue(QJsonValue::Null);
}

QString imageText(const std::array<uint8_t, 256>& image) {
    QString text;
    for (int row = 0; row < 16; ++row) {
        QStringList bytes;
        for (int col = 0; col < 16; ++col)
            bytes
                << QStringLiteral("%1").arg(image[size_t(row * 16 + col)], 2, 16, QLatin1Char('0')).toUpper();
        text += bytes.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

QJsonObject imageJson(const QString& file, const std::array<uint8_t, 256>& image) {
    QJsonArray bytes;
    for (const uint8_t b : image)
        bytes.append(int(b));
    return QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("image"), bytes}};
}

QJsonObject sendJson(const QString& mode, const PortSettings& settings, const QByteArray& bytes, int sent,
                     int port, const QString& device) {
    QJsonArray values;
    for (const char b : bytes)
        values.append(int(uint8_t(b)));
    QJsonObject doc{{QStringLiteral("mode"), mode},
                    {QStringLiteral("settings"), settings.text()},
                    {QStringLiteral("bytes"), values},
                    {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex(' ').toUpper())},
                    {QStringLiteral("sent"), sent}};
    if (device.isEmpty())
        doc.insert(QStringLiteral("port"), port);
    else
        doc.insert(QStringLiteral("device"), device);
    return doc;
}

QJsonObject programJson(const QString& file, const std::vector<ProgramUnit>& units,
                        const std::vector<TamTypeRecord>& types) {
    QJsonArray rows;
    for (const ProgramUnit& u : units) {
        const ProductionLog::Entry& a = u.attempt;
        const QString version = TamProtocol::VersionText(a.identification);
        QJsonObject row{
            {QStringLiteral("device"), jsonOrNull(!u.device.isEmpty(), u.device)},
            {QStringLiteral("outcome"), ProductionLog::OutcomeWord(a.outcome)},
            {QStringLiteral("version"), jsonOrNull(!version.isEmpty(), version)},
            {QStringLiteral("found"),
             jsonOrNull(a.identification != 0, PortSearch::FoundText(a.identification, types))},
            {QStringLiteral("block"), u.failedBlock >= 0 ? QJsonValue(u.failedBlock) : QJsonValue()},
            {QStringLiteral("started"), a.time.toOffsetFromUtc(a.time.offsetFromUtc()).toString(Qt::ISODate)},
            {QStringLiteral("seconds"), QString::number(a.seconds, 'f', 3).toDouble()}};
        if (u.port > 0) row.insert(QStringLiteral("port"), u.port);
        rows.append(row);
    }
    return QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("units"), rows}};
}

QString messageLine(const QString& where, const QString& title, const QString& text,
                    const QStringList& kinds) {
    QString reason = text;
    // One mention of the place is cut, wherever it stands. With where "port 1", "port 1: no
    // answer" becomes "no answer", "Failed: port 1: no answer" becomes "Failed: no answer", and
    // "no answer: port 1" loses its end.
    if (!where.isEmpty()) {
        const QString named = where + QStringLiteral(": ");
        if (reason.startsWith(named))
            reason = reason.mid(named.size());
        else if (const int at = reason.indexOf(QStringLiteral(": ") + named); at >= 0)
            reason.remove(at + 2, named.size());
        else if (reason.endsWith(QStringLiteral(": ") + where))
            reason.chop(where.size() + 2);
    }
    QString kind;
    // The longest matching kind wins, so the order of kinds does not matter and the rest of a
    // longer kind is not taken for a block number.
    for (const QString& k : kinds)
        if (title.startsWith(k) && k.size() > kind.size()) kind = k;
    // An empty title matches neither branch and leaves the reason as it is.
    if (kind.isEmpty() && !title.isEmpty()) {
        reason = title + QStringLiteral(": ") + reason;
    } else if (const QString number = title.mid(kind.size()).trimmed(); !number.isEmpty()) {
        reason += QStringLiteral(" (") + Text::tr("block %1").arg(number) + QLatin1Char(')');
    }
    return where.isEmpty() ? reason : where + QStringLiteral(": ") + reason;
}

} // namespace kivtool
