#include "editor/core/bytetext.h"

#include <algorithm>

const std::array<QString, 32>& ControlNames() {
    static const std::array<QString, 32> names = {
        QStringLiteral("NUL"), QStringLiteral("SOH"), QStringLiteral("STX"), QStringLiteral("ETX"),
        QStringLiteral("EOT"), QStringLiteral("ENQ"), QStringLiteral("ACK"), QStringLiteral("BEL"),
        QStringLiteral("BS"),  QStringLiteral("HT"),  QStringLiteral("LF"),  QStringLiteral("VT"),
        QStringLiteral("FF"),  QStringLiteral("CR"),  QStringLiteral("SO"),  QStringLiteral("SI"),
        QStringLiteral("DLE"), QStringLiteral("DC1"), QStringLiteral("DC2"), QStringLiteral("DC3"),
        QStringLiteral("DC4"), QStringLiteral("NAK"), QStringLiteral("SYN"), QStringLiteral("ETB"),
        QStringLiteral("CAN"), QStringLiteral("EM"),  QStringLiteral("SUB"), QStringLiteral("ESC"),
        QStringLiteral("FS"),  QStringLiteral("GS"),  QStringLiteral("RS"),  QStringLiteral("US")};
    return names;
}

const std::array<QString, 32>& MenuControlChars() {
    // The captions as the menu has always shown them, spelling included.
    static const std::array<QString, 32> captions = {QStringLiteral("NUL   Null "),
                                                     QStringLiteral("SOH  Start of heading"),
                                                     QStringLiteral("SOT  Start of text"),
                                                     QStringLiteral("ETX   End of text"),
                                                     QStringLiteral("EOT  End of transmission"),
                                                     QStringLiteral("ENQ  Enquiry"),
                                                     QStringLiteral("ACK  Acknowledge"),
                                                     QStringLiteral("BEL   Bell"),
                                                     QStringLiteral("BS    Backspace"),
                                                     QStringLiteral("HT    Horizontal tab"),
                                                     QStringLiteral("LF     Linfeed"),
                                                     QStringLiteral("VT    Vetival tab"),
                                                     QStringLiteral("FF    Form feed"),
                                                     QStringLiteral("CR   Carriage return"),
                                                     QStringLiteral("SO   Shift out"),
                                                     QStringLiteral("SI    Shift in"),
                                                     QStringLiteral("DLE  Data link escape"),
                                                     QStringLiteral("DC1  Device control 1"),
                                                     QStringLiteral("DC2  Device control 2"),
                                                     QStringLiteral("DC3  Device control 3"),
                                                     QStringLiteral("DC4  Device control 4"),
                                                     QStringLiteral("NAK  Negative acknowledge"),
                                                     QStringLiteral("SYN  Synchronous idle"),
                                                     QStringLiteral("ETB  End of transmission block"),
                                                     QStringLiteral("CAN Cancel"),
                                                     QStringLiteral("EM    End of medium"),
                                                     QStringLiteral("SUB  Substitute"),
                                                     QStringLiteral("ESC  Escape"),
                                                     QStringLiteral("FS    File seperate"),
                                                     QStringLiteral("GS   Group seperator"),
                                                     QStringLiteral("RS   Record Seperator"),
                                                     QStringLiteral("US   Unit seperator")};
    return captions;
}

QString ModeLabelText(int code) {
    switch (code) {
    case ByteTypes::Ascii:
        return QStringLiteral("ASC");
    case ByteTypes::Decimal:
        return QStringLiteral("DEC");
    case ByteTypes::Hexadecimal:
        return QStringLiteral("HEX");
    case ByteTypes::Binary:
        return QStringLiteral("BIN");
    case ByteTypes::Control:
        return QStringLiteral("CNT");
    default:
        return QString();
    }
}

const std::array<QString, 5>& ModeMenuCaptions() {
    static const std::array<QString, 5> captions = {QStringLiteral("&ASCII"), QStringLiteral("Decimal"),
                                                    QStringLiteral("Hexadecimal"), QStringLiteral("Binary"),
                                                    QStringLiteral("Control")};
    return captions;
}

const std::array<QString, 6>& DisplayMenuCaptions() {
    static const std::array<QString, 6> captions = {
        QStringLiteral("Individual"),  QStringLiteral("ASCII"),  QStringLiteral("Decimal"),
        QStringLiteral("Hexadecimal"), QStringLiteral("Binary"), QStringLiteral("Control")};
    return captions;
}

EditorColour TypeColour(int code) {
    switch (code) {
    case ByteTypes::Decimal:
        return EditorColours::Blue;
    case ByteTypes::Hexadecimal:
        return EditorColours::Red;
    case ByteTypes::Binary:
        return EditorColours::Magenta;
    case ByteTypes::Control:
        return EditorColours::DarkGreen;
    case ByteTypes::Ignore:
        return EditorColours::Orange;
    default:
        return EditorColours::Black;
    }
}

bool IsNumericType(int code) {
    return code == ByteTypes::Decimal || code == ByteTypes::Hexadecimal || code == ByteTypes::Binary;
}

QString BinaryText(int v, bool zeros) {
    QString text;
    text.reserve(8);
    for (int bit = 7; bit >= 0; --bit)
        text.append((v >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    if (!zeros) {
        int first = 0;
        while (first < text.size() - 1 && text.at(first) == QLatin1Char('0'))
            ++first;
        text.remove(0, first);
    }
    return text;
}

QString FormatByteText(int v, int t, bool zeros) {
    switch (t) {
    case ByteTypes::Ascii:
        // Control codes have no glyph of their own; they show as the character 127.
        return QString(QChar(v < 32 ? 127 : v));
    case ByteTypes::Decimal: {
        QString text = QString::number(v);
        if (zeros && v >= 0 && text.size() < 3) text = text.rightJustified(3, QLatin1Char('0'));
        return text;
    }
    case ByteTypes::Hexadecimal: {
        QString text = v < 0 ? QStringLiteral("-") + QString::number(-v, 16).toUpper()
                             : QString::number(v, 16).toUpper();
        if (zeros && text.size() == 1) text.prepend(QLatin1Char('0'));
        return text;
    }
    case ByteTypes::Binary:
        return BinaryText(v, zeros);
    case ByteTypes::Control:
        return v >= 0 && v < 32 ? ControlNames()[static_cast<size_t>(v)] : QStringLiteral("???");
    case ByteTypes::Ignore:
        return QStringLiteral("?");
    default:
        return QString();
    }
}

QString SuffixOfType(int t) {
    switch (t) {
    case ByteTypes::Decimal:
        return QStringLiteral("d");
    case ByteTypes::Hexadecimal:
        return QStringLiteral("h");
    case ByteTypes::Binary:
        return QStringLiteral("b");
    default:
        return QString();
    }
}

int DigitValue(int character, int code) {
    const int c = character;
    switch (code) {
    case ByteTypes::Decimal:
        return c >= '0' && c <= '9' ? c - '0' : -1;
    case ByteTypes::Hexadecimal:
        // Only a to f stand for A to F: folding every code above F to a capital would
        // turn P to Y into the digits 0 to 9.
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    case ByteTypes::Binary:
        return c == '0' || c == '1' ? c - '0' : -1;
    default:
        return -1;
    }
}

int16_t ParseByteText(const QString& text, int code) {
    if (!IsNumericType(code)) return 0;
    const int base = code == ByteTypes::Decimal ? 10 : code == ByteTypes::Hexadecimal ? 16 : 2;
    // Callers pass at most one digit more than a byte's longest text, so 16 bits suffice;
    // the sum is kept in an int and saturated to stay defined for any text.
    int value = 0;
    for (QChar ch : text) {
        const int digit = DigitValue(ch.unicode(), code);
        if (code == ByteTypes::Binary)
            value = value * 2 + (digit == 1 ? 1 : 0); // any other character is a clear bit
        else if (digit >= 0)
            value = value * base + digit;
        value = std::min(value, 32767);
    }
    return static_cast<int16_t>(value);
}

bool IsIgnoreByteOf(const SerialEditorData& m, int i) {
    return m.CanDoIgnore() && m.ByteType(i) == ByteTypes::Ignore;
}

int16_t DisplayTypeOf(const SerialEditorData& m, int i, int forcedMode) {
    if (forcedMode >= 0) return IsIgnoreByteOf(m, i) ? ByteTypes::Ignore : static_cast<int16_t>(forcedMode);
    return m.ByteType(i);
}

QString ByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    return FormatByteText(m.ByteValue(i), DisplayTypeOf(m, i, forcedMode), zeros);
}

QString ByteSuffixOf(const SerialEditorData& m, int i, int forcedMode) {
    return SuffixOfType(DisplayTypeOf(m, i, forcedMode));
}

bool NeedsSeparatorOf(const SerialEditorData& m, int i, int forcedMode) {
    if (i <= 0) return false;
    return DisplayTypeOf(m, i, forcedMode) != ByteTypes::Ascii ||
           DisplayTypeOf(m, i - 1, forcedMode) != ByteTypes::Ascii;
}

int ByteTextWidthOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    if (DisplayTypeOf(m, i, forcedMode) == ByteTypes::Control) return 1;
    return static_cast<int>(ByteTextOf(m, i, forcedMode, zeros).size());
}

QString ShownByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    QString s = NeedsSeparatorOf(m, i, forcedMode) ? QStringLiteral(",") : QString();
    return s + ByteTextOf(m, i, forcedMode, zeros) + ByteSuffixOf(m, i, forcedMode);
}

QString ShownMessageText(const SerialEditorData& m, int forcedMode, bool zeros) {
    const int count = std::clamp<int>(m.NumberOfBytesInMessage(), 0, SerialEditorData::MaxBytes);
    QString line;
    for (int i = 0; i < count; ++i)
        line += ShownByteTextOf(m, i, forcedMode, zeros);
    return line;
}
