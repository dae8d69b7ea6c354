#pragma once

// Small configurations written as text, for the code checker's tables and the emulated
// Kiv's matching table.
//   "1 AB/CD, 2p AB/X"  output 1 On/Off with On "AB" and Off "CD"; output 2 Pulse, On "AB",
//                       (hidden) Off "X". A missing "/..." leaves the Off code empty.
// In a code: '?' an Ignore byte, '#' a "?" typed as a character (63, not Ignore),
// '!' a byte marked Ignore that holds 65, '%' the value 300. A code of 15 characters gets
// a count of 15.

#include "config/codecheck.h"
#include "config/configstore.h"

#include <QStringList>

inline void setCodeText(SerialEditorData& m, const QString& text) {
    m.EmptyOut();
    m.setCanDoIgnore(true);
    for (int j = 0; j < text.size(); ++j) {
        const QChar c = text[j];
        int16_t value = int16_t(c.unicode()), type = ByteTypes::Ascii;
        if (c == QLatin1Char('?')) {
            value = 63;
            type = ByteTypes::Ignore;
        } else if (c == QLatin1Char('#')) {
            value = 63;
        } else if (c == QLatin1Char('!')) {
            value = 65;
            type = ByteTypes::Ignore;
        } else if (c == QLatin1Char('%')) {
            value = 300;
            type = ByteTypes::Decimal;
        }
        m.setByteValue(j, value);
        m.setByteType(j, type);
    }
    m.setNumberOfBytesInMessage(int16_t(text.size()));
}

inline ConfigStore storeFromText(const QString& text) {
    ConfigStore s;
    s.NewConfiguration();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.trimmed().split(QLatin1Char(' '));
        const int output = words[0].left(1).toInt() - 1;
        s.PulseMode[output] = words[0].endsWith(QLatin1Char('p'));
        const QStringList codes = words.value(1).split(QLatin1Char('/'));
        setCodeText(s.OnMessage[output], codes.value(0));
        setCodeText(s.OffMessage[output], codes.value(1));
    }
    return s;
}

// "1On" / "2Off" for a code.
inline QString refText(const CodeRef& r) {
    return QString::number(r.output + 1) +
           (r.kind == CodeKind::On ? QStringLiteral("On") : QStringLiteral("Off"));
}

// "E inside 2On+1On": level, check and the codes, for comparing findings in a table.
inline QString findingSignature(const CodeFinding& f) {
    QStringList codes;
    for (const CodeRef& r : f.codes)
        codes << refText(r);
    return QStringLiteral("%1 %2 %3")
        .arg(f.level == FindingLevel::Error ? QStringLiteral("E") : QStringLiteral("W"), f.check,
             codes.join(QLatin1Char('+')));
}

inline QStringList signatures(const std::vector<CodeFinding>& findings) {
    QStringList list;
    for (const CodeFinding& f : findings)
        list << findingSignature(f);
    return list;
}
