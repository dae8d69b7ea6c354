#include "editor/core/bytetext.h"

#include <algorithm>
#include <iterator>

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
    // The captions as the menu has always shown them, their spelling corrected; the short name
    // and its spacing are what users look for.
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
                                                     QStringLiteral("LF     Linefeed"),
                                                     QStringLiteral("VT    Vertical tab"),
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
                                                     QStringLiteral("FS    File separator"),
                                                     QStringLiteral("GS   Group separator"),
                                                     QStringLiteral("RS   Record Separator"),
                                                     QStringLiteral("US   Unit separator")};
    return captions;
}

namespace {
using namespace EditorColours;
// clang-format off
constexpr Notation notations[] = {
    // code                   label  Mode submenu   Display as     colour     suffix radix zeros low byte stray
    {ByteTypes::Ascii,        "ASC", "&ASCII",      "ASCII",       Black,     "",    0,    0,    false,   -1},
    {ByteTypes::Decimal,      "DEC", "Decimal",     "Decimal",     Blue,      "d",   10,   3,    false,   -1},
    {ByteTypes::Hexadecimal,  "HEX", "Hexadecimal", "Hexadecimal", Red,       "h",   16,   2,    false,   -1},
    {ByteTypes::Binary,       "BIN", "Binary",      "Binary",      Magenta,   "b",   2,    8,    true,    0},
    {ByteTypes::Control,      "CNT", "Control",     "Control",     DarkGreen, "",    0,    0,    false,   -1},
    {ByteTypes::Unassigned,   "",    "",            "",            Black,     "",    0,    0,    false,   -1},
    {ByteTypes::Ignore,       "",    "",            "",            Orange,    "",    0,    0,    false,   -1},
};
// clang-format on
constexpr int offeredModes = 5; // ASCII to Control: the types a user can choose
constexpr bool rowIsCode() {
    for (int i = 0; i < int(std::size(notations)); ++i)
        if (notations[i].code != i) return false;
    return true;
}
static_assert(rowIsCode(), "row i is the notation of code i");
} // namespace

const Notation& NotationOf(int code) {
    const int rows = int(std::size(notations));
    return notations[code >= 0 && code < rows ? code : ByteTypes::Unassigned];
}

QString ModeLabelText(int code) {
    return QLatin1String(NotationOf(code).label);
}

const std::array<QString, 5>& ModeMenuCaptions() {
    static const std::array<QString, offeredModes> captions = [] {
        std::array<QString, offeredModes> c;
        for (int k = 0; k < offeredModes; ++k)
            c[size_t(k)] = QLatin1String(notations[k].modeCaption);
        return c;
    }();
    return captions;
}

const std::array<QString, 6>& DisplayMenuCaptions() {
    static const std::array<QString, offeredModes + 1> captions = [] {
        std::array<QString, offeredModes + 1> c;
        c[0] = QStringLiteral("Individual");
        for (int k = 0; k < offeredModes; ++k)
            c[size_t(k) + 1] = QLatin1String(notations[k].displayCaption);
        return c;
    }();
    return captions;
}

EditorColour TypeColour(int code) {
    return NotationOf(code).colour;
}

bool IsNumericType(int code) {
    return NotationOf(code).radix > 0;
}

namespace {
// The digits of v in a notation with digits, upper case, with leading zeros when asked.
QString digitsOf(int v, const Notation& n, bool zeros) {
    if (n.lowByteOnly) v &= 0xFF;
    QString text = QString::number(v < 0 ? -qint64(v) : qint64(v), n.radix).toUpper();
    if (zeros && v >= 0) text = text.rightJustified(n.zeroWidth, QLatin1Char('0'));
    return v < 0 ? QStringLiteral("-") + text : text;
}
} // namespace

QString BinaryText(int v, bool zeros) {
    return digitsOf(v, NotationOf(ByteTypes::Binary), zeros);
}

QString FormatByteText(int v, int t, bool zeros) {
    const Notation& n = NotationOf(t);
    if (n.radix > 0) return digitsOf(v, n, zeros);
    switch (t) {
    case ByteTypes::Ascii:
        // Control codes have no glyph of their own; they show as the character 127.
        return QString(QChar(v < 32 ? 127 : v));
    case ByteTypes::Control:
        return v >= 0 && v < 32 ? ControlNames()[static_cast<size_t>(v)] : QStringLiteral("???");
    case ByteTypes::Ignore:
        return QStringLiteral("?");
    default:
        return QString();
    }
}

QString SuffixOfType(int t) {
    return QLatin1String(NotationOf(t).suffix);
}

int DigitValue(int character, int code) {
    const int radix = NotationOf(code).radix;
    const int c = character;
    // Only a to f stand for A to F: folding every code above F to a capital would turn P
    // to Y into the digits 0 to 9.
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    return digit >= 0 && digit < radix ? digit : -1;
}

int16_t ParseByteText(const QString& text, int code) {
    const Notation& n = NotationOf(code);
    if (n.radix == 0) return 0;
    // Callers pass at most one digit more than a byte's longest text, so 16 bits suffice;
    // the sum is kept in an int and saturated to stay defined for any text.
    int value = 0;
    for (QChar ch : text) {
        int digit = DigitValue(ch.unicode(), code);
        if (digit < 0) digit = n.strayDigit;
        if (digit < 0) continue;
        value = std::min(value * n.radix + digit, 32767);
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
