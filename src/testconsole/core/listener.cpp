#include "testconsole/core/listener.h"

#include <QCoreApplication>

#include "editor/core/bytetext.h"
#include "message/serialeditordata.h"

#include <QJsonArray>

namespace {

// The texts of this file, in the context ListenerText.
struct ListenerText {
    Q_DECLARE_TR_FUNCTIONS(ListenerText)
};

QString hexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

const char* readingWord(KivReading::As as) {
    switch (as) {
    case KivReading::As::Codes:
        return "codes";
    case KivReading::As::Map:
        return "map";
    case KivReading::As::Mask:
        return "mask";
    case KivReading::As::Bit:
        return "bit";
    case KivReading::As::Nothing:
        break;
    }
    return "nothing";
}

} // namespace

QString BytesInNotations(const QByteArray& bytes) {
    QStringList parts;
    for (int from = 0; from < bytes.size(); from += SerialEditorData::MaxBytes) {
        SerialEditorData m;
        const QByteArray chunk = bytes.mid(from, SerialEditorData::MaxBytes);
        for (int i = 0; i < chunk.size(); ++i) {
            const uint8_t b = uint8_t(chunk[i]);
            m.setByteValue(i, b);
            // A '?' as a character would read as an Ignore byte.
            m.setByteType(i, b < 32                          ? ByteTypes::Control
                             : b < 127 && b != KivIgnoreByte ? ByteTypes::Ascii
                                                             : ByteTypes::Hexadecimal);
        }
        m.setNumberOfBytesInMessage(int16_t(chunk.size()));
        parts << ShownMessageText(m);
    }
    return parts.join(QLatin1Char(','));
}

QString ReadingText(const KivReading& r) {
    QStringList acts;
    switch (r.as) {
    case KivReading::As::Nothing:
        return ListenerText::tr("no code matches");
    case KivReading::As::Codes:
    case KivReading::As::Bit:
    case KivReading::As::Mask:
        for (const KivAction& a : r.actions)
            acts << KivActionText(a);
        break;
    case KivReading::As::Map: {
        QStringList on;
        for (const KivAction& a : r.actions)
            if (a.on) on << QString::number(a.output + 1);
        return on.isEmpty() ? ListenerText::tr("map %1: every output off").arg(hexText(r.bytes))
                            : ListenerText::tr("map %1: outputs %2 on, the others off")
                                  .arg(hexText(r.bytes), on.join(' '));
    }
    }
    const QString list = acts.join(QStringLiteral(", "));
    if (r.as == KivReading::As::Bit) return ListenerText::tr("bit: %1").arg(list);
    if (r.as == KivReading::As::Mask) return ListenerText::tr("mask %1: %2").arg(hexText(r.bytes), list);
    return list;
}

QString BurstLine(const HeardBurst& b) {
    QString bytes = hexText(b.bytes);
    if (b.total > b.bytes.size()) bytes += ListenerText::tr(" … (%1 bytes)").arg(b.total);
    QString line = QStringLiteral("%1  %2  %3  %4")
                       .arg(b.time.toString(QStringLiteral("HH:mm:ss.zzz")), bytes, BytesInNotations(b.bytes),
                            ReadingText(b.reading));
    if (b.near)
        line += (b.reading.as == KivReading::As::Codes ? QStringLiteral(" (%1)") : QStringLiteral(": %1"))
                    .arg(b.near->text(b.bytes));
    return line;
}

QJsonObject BurstJson(const HeardBurst& b) {
    QJsonArray actions;
    for (const KivAction& a : b.reading.actions) {
        QJsonObject o{{QStringLiteral("output"), a.output + 1},
                      {QStringLiteral("switch"), a.on ? QStringLiteral("on") : QStringLiteral("off")}};
        if (a.pulseMs > 0) o.insert(QStringLiteral("pulseMs"), a.pulseMs);
        actions.append(o);
    }
    QJsonObject o{{QStringLiteral("time"), b.time.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("bytes"), hexText(b.bytes)},
                  {QStringLiteral("length"), b.total},
                  {QStringLiteral("text"), BytesInNotations(b.bytes)},
                  {QStringLiteral("errors"), int(b.errors.count('\1'))},
                  {QStringLiteral("reading"), QString::fromLatin1(readingWord(b.reading.as))},
                  {QStringLiteral("actions"), actions}};
    if (b.near) {
        QJsonObject n{{QStringLiteral("kind"), NearMissName(b.near->kind)},
                      {QStringLiteral("text"), b.near->text(b.bytes)}};
        if (b.near->kind != NearMissKind::LineErrors) {
            n.insert(QStringLiteral("output"), b.near->code.output + 1);
            n.insert(QStringLiteral("code"),
                     b.near->code.kind == CodeKind::On ? QStringLiteral("On") : QStringLiteral("Off"));
            n.insert(QStringLiteral("expects"), hexText(b.near->expects));
        }
        if (b.near->sentAs) n.insert(QStringLiteral("sentAs"), b.near->sentAs->text());
        o.insert(QStringLiteral("near"), n);
    }
    return o;
}

QStringList SummaryLines(const ListenSummary& s) {
    QStringList lines;
    lines << ListenerText::tr("%1 bursts: %2 matched a code, %3 test messages, %4 matched nothing")
                 .arg(s.bursts)
                 .arg(s.byCodes)
                 .arg(s.testMessages)
                 .arg(s.unmatched);
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (s.on[size_t(i)] || s.off[size_t(i)])
            lines << ListenerText::tr("output %1: on %2, off %3")
                         .arg(i + 1)
                         .arg(s.on[size_t(i)])
                         .arg(s.off[size_t(i)]);
    return lines;
}

QJsonObject SummaryJson(const ListenSummary& s) {
    QJsonArray outputs;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (s.on[size_t(i)] || s.off[size_t(i)])
            outputs.append(QJsonObject{{QStringLiteral("output"), i + 1},
                                       {QStringLiteral("on"), s.on[size_t(i)]},
                                       {QStringLiteral("off"), s.off[size_t(i)]}});
    return QJsonObject{{QStringLiteral("bursts"), s.bursts},
                       {QStringLiteral("matched"), s.byCodes},
                       {QStringLiteral("testMessages"), s.testMessages},
                       {QStringLiteral("unmatched"), s.unmatched},
                       {QStringLiteral("outputs"), outputs}};
}

BurstListener::BurstListener(const QByteArray& image, const PortSettings& listening, Clock clock)
    : m_matcher(image), m_codes(CodesOfImage(image)), m_listening(listening), m_clock(std::move(clock)) {}

void BurstListener::receive(const QByteArray& bytes, const QByteArray& errors, qint64 atUs) {
    for (int i = 0; i < bytes.size(); ++i) {
        if (m_open && atUs - m_lastUs >= KivMatcher::QuietUs) endBurst(atUs, false);
        if (!m_open) {
            m_open = true;
            m_burst = HeardBurst();
            m_burst.time = m_clock ? m_clock() : QDateTime::currentDateTime();
            m_actions.clear();
        }
        m_lastUs = atUs;
        ++m_burst.total;
        if (m_burst.bytes.size() < HeardBurst::MaxKept) {
            m_burst.bytes.append(bytes[i]);
            m_burst.errors.append(i < errors.size() && errors[i] ? '\1' : '\0');
        }
        for (const KivAction& a : m_matcher.receive(uint8_t(bytes[i]), atUs))
            m_actions.push_back(a);
    }
}

qint64 BurstListener::burstEndsAtUs() const {
    return m_open ? m_lastUs + KivMatcher::QuietUs : -1;
}

void BurstListener::quiet(qint64 nowUs) {
    if (m_open && nowUs - m_lastUs >= KivMatcher::QuietUs) endBurst(nowUs, false);
}

void BurstListener::finish() {
    if (m_open) endBurst(m_lastUs + KivMatcher::QuietUs, true);
}

void BurstListener::endBurst(qint64 nowUs, bool) {
    m_open = false;
    std::optional<KivReading> r = m_matcher.endOfBurst(qMax(nowUs, m_lastUs + KivMatcher::QuietUs));
    KivReading reading = r ? *r : KivReading();
    if (reading.as == KivReading::As::Codes) reading.actions = m_actions;
    reading.bytes = m_burst.bytes;
    m_burst.reading = reading;
    ++m_summary.bursts;
    switch (reading.as) {
    case KivReading::As::Codes:
        ++m_summary.byCodes;
        m_burst.near = MatchNote(m_codes, m_burst.bytes);
        break;
    case KivReading::As::Nothing:
        ++m_summary.unmatched;
        m_burst.near = NearestCode(m_codes, m_burst.bytes, m_burst.errors, m_listening);
        break;
    default:
        ++m_summary.testMessages;
        // The Kiv takes it as a test message; a code it nearly was is worth saying all the same.
        m_burst.near = NearestCode(m_codes, m_burst.bytes, m_burst.errors, m_listening);
        break;
    }
    for (const KivAction& a : reading.actions)
        ++(a.on ? m_summary.on : m_summary.off)[size_t(a.output)];
    if (heard) heard(m_burst);
}
