#include "message/serialeditordata.h"

#include "message/decimalreader.h"

#include <QCoreApplication>

#include <stdexcept>

// Resets the mode too, which SetAllDataTo and UnpackFromString leave alone.
void SerialEditorData::EmptyOut() {
    *this = SerialEditorData();
}

void SerialEditorData::checkSlot(int WhichByte) {
    // The text spells out the range, so it has to follow any change to Slots.
    if (WhichByte < 0 || WhichByte >= Slots)
        throw std::out_of_range("message slot " + std::to_string(WhichByte) + " is outside 0 to 14");
}

int16_t SerialEditorData::ByteValue(int WhichByte) const {
    checkSlot(WhichByte);
    return m_value[WhichByte];
}

void SerialEditorData::setByteValue(int WhichByte, int16_t RHS) {
    checkSlot(WhichByte);
    m_value[WhichByte] = RHS;
}

int16_t SerialEditorData::ByteType(int WhichByte) const {
    checkSlot(WhichByte);
    return m_type[WhichByte];
}

void SerialEditorData::setByteType(int WhichByte, int16_t RHS) {
    checkSlot(WhichByte);
    m_type[WhichByte] = RHS;
}

// With count 1, value 65 and everything else 0, this gives "1,0,0,0,65,0,0,0,"; an empty message
// still writes one pair.
QString SerialEditorData::PackedIntoString() const {
    QString out;
    auto field = [&out](int v) {
        out += QString::number(v);
        out += QLatin1Char(',');
    };
    field(m_count);
    field(m_currentByte);
    field(m_currentMode);
    field(m_canDoIgnore ? 1 : 0);
    // count + 1 pairs: the slot just past the last byte is written too.
    for (int k = 0; k <= m_count; ++k) {
        field(ByteValue(k));
        field(ByteType(k));
    }
    return out;
}

int16_t PackedFieldValue(const QString& field) {
    QString s;
    s.reserve(field.size());
    // Blanks go even from between digits, so "1 2" reads as 12.
    for (QChar c : field)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s += c;
    // A Lenient read returns a number for any text, so only the 16-bit check can come back empty.
    const std::optional<int16_t> value = ReadDecimal(s, DecimalRule::Lenient)->toInt16();
    if (!value)
        throw std::overflow_error(
            QCoreApplication::translate("SerialEditorData", "number %1 is outside the 16-bit range")
                .arg(field)
                .toStdString());
    return *value;
}

namespace {
// What field n (from 1) of a packed text holds: the count, the cursor, the entry mode, the
// Ignore flag, then a value and a type per byte.
QString fieldMeaning(int n) {
    switch (n) {
    case 1:
        return QCoreApplication::translate("SerialEditorData", "the byte count");
    case 2:
        return QCoreApplication::translate("SerialEditorData", "the cursor");
    case 3:
        return QCoreApplication::translate("SerialEditorData", "the entry mode");
    case 4:
        return QCoreApplication::translate("SerialEditorData", "Ignore allowed");
    default:
        return ((n - 5) % 2 == 0 ? QCoreApplication::translate("SerialEditorData", "byte %1's value")
                                 : QCoreApplication::translate("SerialEditorData", "byte %1's type"))
            .arg((n - 5) / 2 + 1);
    }
}
} // namespace

bool SerialEditorData::unpack(const QString& text, SerialEditorData& temp, QString& why) {
    if (text.isEmpty()) {
        why = QCoreApplication::translate("SerialEditorData", "the line is empty");
        return false;
    }
    int pos = 0;
    int field = 0;
    QString fieldText;
    auto next = [&](QString& out) {
        ++field;
        const int comma = text.indexOf(QLatin1Char(','), pos);
        if (comma >= 0) {
            out = text.mid(pos, comma - pos);
            pos = comma + 1;
            return true;
        }
        why = pos < text.size()
                  ? QCoreApplication::translate(
                        "SerialEditorData",
                        "field %1 (%2) '%3' has no comma after it; every field ends with one")
                        .arg(field)
                        .arg(fieldMeaning(field), text.mid(pos).left(20))
                  : QCoreApplication::translate("SerialEditorData",
                                                "the line ends after field %1; field %2 (%3) is missing")
                        .arg(field - 1)
                        .arg(field)
                        .arg(fieldMeaning(field));
        return false;
    };
    // The entry mode and the byte types are type codes, 0 to 6.
    auto notATypeCode = [&](int value) {
        why = QCoreApplication::translate("SerialEditorData", "field %1 (%2) is %3, not 0 to 6")
                  .arg(field)
                  .arg(fieldMeaning(field))
                  .arg(value);
        return false;
    };

    if (!next(fieldText)) return false;
    temp.m_count = PackedFieldValue(fieldText);
    if (!next(fieldText)) return false;
    temp.m_currentByte = PackedFieldValue(fieldText);
    if (!next(fieldText)) return false;
    const int16_t mode = PackedFieldValue(fieldText);
    if (mode < 0 || mode > 6) return notATypeCode(mode);
    if (!next(fieldText)) return false;
    if (fieldText == QLatin1String("1")) {
        temp.m_canDoIgnore = true;
    } else if (fieldText == QLatin1String("0")) {
        temp.m_canDoIgnore = false;
    } else {
        why = QCoreApplication::translate("SerialEditorData", "field %1 (%2) is '%3', not 0 or 1")
                  .arg(field)
                  .arg(fieldMeaning(field), fieldText.left(20));
        return false;
    }

    for (int k = 0; k < temp.m_count; ++k) {
        if (!next(fieldText)) return false;
        const int16_t value = PackedFieldValue(fieldText);
        if (!next(fieldText)) return false;
        const int16_t type = PackedFieldValue(fieldText);
        if (type < 0 || type > 6) return notATypeCode(type);
        temp.setByteValue(k, value); // slot 15 and beyond raise out_of_range
        temp.setByteType(k, type);
    }
    return true;
}

bool SerialEditorData::UnpackFromString(const QString& UseThisString) {
    SerialEditorData temp;
    QString why;
    if (!unpack(UseThisString, temp, why)) return false;
    const int16_t keepMode = m_currentMode; // the mode field is checked, not applied
    *this = temp;
    m_currentMode = keepMode;
    return true;
}

QString SerialEditorData::WhyNotPacked(const QString& text) {
    SerialEditorData temp;
    QString why;
    return unpack(text, temp, why) ? QString() : why;
}

void SerialEditorData::SetAllDataTo(const SerialEditorData& ThisData) {
    m_value = ThisData.m_value;
    m_type = ThisData.m_type;
    m_canDoIgnore = ThisData.m_canDoIgnore;
    m_currentByte = ThisData.m_currentByte;
    m_count = ThisData.m_count;
}

// Slots past the count are compared too, so leftovers there make two messages differ.
bool SerialEditorData::IsTheSameAs(const SerialEditorData& ThisData) const {
    for (int k = 0; k < Slots; ++k) {
        if (m_value[k] != ThisData.m_value[k] || m_type[k] != ThisData.m_type[k]) return false;
    }
    return m_canDoIgnore == ThisData.m_canDoIgnore && m_count == ThisData.m_count;
}
