/*
 * Turns message bytes into the text shown for them, and typed digits back into values. One table,
 * indexed by type code, holds the label, colour, suffix, radix and padding of each notation, and
 * lookups reach it through NotationOf. For a byte of a message, DisplayTypeOf first settles the
 * notation, from a forced mode or the byte's own type; text, suffix and separator then follow from
 * that one answer, and ShownMessageText joins the pieces in order. Messages are only read here.
 */
#include "editor/core/bytetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

// The position is the control code, so entry 13 is CR. The array is built on the first call and
// shared by later ones.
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

// Looked up again at each call, unlike ControlNames, so the captions follow the translation in
// force at that moment.
std::array<QString, 32> MenuControlChars() {
    // The captions as the menu has always shown them, their spelling corrected; the short name
    // and its spacing are what users look for.
    static const char* const captions[32] = {
        //: The short name and its spacing stay as they are; only the words after it change.
        QT_TRANSLATE_NOOP("ByteText", "NUL   Null "),
        QT_TRANSLATE_NOOP("ByteText", "SOH  Start of heading"),
        QT_TRANSLATE_NOOP("ByteText", "SOT  Start of text"),
        QT_TRANSLATE_NOOP("ByteText", "ETX   End of text"),
        QT_TRANSLATE_NOOP("ByteText", "EOT  End of transmission"),
        QT_TRANSLATE_NOOP("ByteText", "ENQ  Enquiry"),
        QT_TRANSLATE_NOOP("ByteText", "ACK  Acknowledge"),
        QT_TRANSLATE_NOOP("ByteText", "BEL   Bell"),
        QT_TRANSLATE_NOOP("ByteText", "BS    Backspace"),
        QT_TRANSLATE_NOOP("ByteText", "HT    Horizontal tab"),
        QT_TRANSLATE_NOOP("ByteText", "LF     Linefeed"),
        QT_TRANSLATE_NOOP("ByteText", "VT    Vertical tab"),
        QT_TRANSLATE_NOOP("ByteText", "FF    Form feed"),
        QT_TRANSLATE_NOOP("ByteText", "CR   Carriage return"),
        QT_TRANSLATE_NOOP("ByteText", "SO   Shift out"),
        QT_TRANSLATE_NOOP("ByteText", "SI    Shift in"),
        QT_TRANSLATE_NOOP("ByteText", "DLE  Data link escape"),
        QT_TRANSLATE_NOOP("ByteText", "DC1  Device control 1"),
        QT_TRANSLATE_NOOP("ByteText", "DC2  Device control 2"),
        QT_TRANSLATE_NOOP("ByteText", "DC3  Device control 3"),
        QT_TRANSLATE_NOOP("ByteText", "DC4  Device control 4"),
        QT_TRANSLATE_NOOP("ByteText", "NAK  Negative acknowledge"),
        QT_TRANSLATE_NOOP("ByteText", "SYN  Synchronous idle"),
        QT_TRANSLATE_NOOP("ByteText", "ETB  End of transmission block"),
        QT_TRANSLATE_NOOP("ByteText", "CAN Cancel"),
        QT_TRANSLATE_NOOP("ByteText", "EM    End of medium"),
        QT_TRANSLATE_NOOP("ByteText", "SUB  Substitute"),
        QT_TRANSLATE_NOOP("ByteText", "ESC  Escape"),
        QT_TRANSLATE_NOOP("ByteText", "FS    File separator"),
        QT_TRANSLATE_NOOP("ByteText", "GS   Group separator"),
        QT_TRANSLATE_NOOP("ByteText", "RS   Record Separator"),
        QT_TRANSLATE_NOOP("ByteText", "US   Unit separator"),
    };
    std::array<QString, 32> shown;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = QCoreApplication::translate("ByteText", captions[i]);
    return shown;
}

namespace {
using namespace EditorColours;
// clang-format off
constexpr Notation notations[] = {
    // The submenu captions are translated in the context "ByteText".
    // code                   label  Mode submenu                                 Display as                                   colour     suffix radix zeros low byte stray
    {ByteTypes::Ascii,        "ASC", QT_TRANSLATE_NOOP("ByteText", "&ASCII"),      QT_TRANSLATE_NOOP("ByteText", "ASCII"),       Black,     "",    0,    0,    false,   -1},
    {ByteTypes::Decimal,      "DEC", QT_TRANSLATE_NOOP("ByteText", "Decimal"),     QT_TRANSLATE_NOOP("ByteText", "Decimal"),     Blue,      "d",   10,   3,    false,   -1},
    {ByteTypes::Hexadecimal,  "HEX", QT_TRANSLATE_NOOP("ByteText", "Hexadecimal"), QT_TRANSLATE_NOOP("ByteText", "Hexadecimal"), Red,       "h",   16,   2,    false,   -1},
    {ByteTypes::Binary,       "BIN", QT_TRANSLATE_NOOP("ByteText", "Binary"),      QT_TRANSLATE_NOOP("ByteText", "Binary"),      Magenta,   "b",   2,    8,    true,    0},
    {ByteTypes::Control,      "CNT", QT_TRANSLATE_NOOP("ByteText", "Control"),     QT_TRANSLATE_NOOP("ByteText", "Control"),     DarkGreen, "",    0,    0,    false,   -1},
    {ByteTypes::Unassigned,   "",    "",                                           "",                                           Black,     "",    0,    0,    false,   -1},
    {ByteTypes::Ignore,       "",    "",                                           "",                                           Orange,    "",    0,    0,    false,   -1},
};
// clang-format on
constexpr int offeredModes = 5; // ASCII to Control: the types a user can choose
// Lets NotationOf index the table instead of searching it. A row inserted or moved out of place
// stops the build at the assertion below.
constexpr bool rowIsCode() {
    for (int i = 0; i < int(std::size(notations)); ++i)
        if (notations[i].code != i) return false;
    return true;
}
static_assert(rowIsCode(), "row i is the notation of code i");
} // namespace

// A code outside the table gets the Unassigned row, which has no label, suffix or radix, so
// callers need no range check of their own.
const Notation& NotationOf(int code) {
    const int rows = int(std::size(notations));
    return notations[code >= 0 && code < rows ? code : ByteTypes::Unassigned];
}

QString ModeLabelText(int code) {
    return QLatin1String(NotationOf(code).label);
}

std::array<QString, 5> ModeMenuCaptions() {
    std::array<QString, offeredModes> c;
    for (int k = 0; k < offeredModes; ++k)
        c[size_t(k)] = QCoreApplication::translate("ByteText", notations[k].modeCaption);
    return c;
}

// "Individual" takes position 0 and shifts the types by one: Hexadecimal, code 2, is at position
// 3.
std::array<QString, 6> DisplayMenuCaptions() {
    std::array<QString, offeredModes + 1> c;
    c[0] = QCoreApplication::translate("ByteText", "Individual");
    for (int k = 0; k < offeredModes; ++k)
        c[size_t(k) + 1] = QCoreApplication::translate("ByteText", notations[k].displayCaption);
    return c;
}

EditorColour TypeColour(int code) {
    return NotationOf(code).colour;
}

// The rows without digits have radix 0, so this also tells whether digitsOf may be used: it needs
// a real radix.
bool IsNumericType(int code) {
    return NotationOf(code).radix > 0;
}

namespace {
// The digits of v in a notation with digits, upper case, with leading zeros when asked.
QString digitsOf(int v, const Notation& n, bool zeros) {
    // Has to come before the sign is looked at: in binary, -1 becomes 255 and shows as 11111111,
    // never with a minus.
    if (n.lowByteOnly) v &= 0xFF;
    // Negated as 64 bits, because the smallest int has no positive counterpart in an int.
    QString text = QString::number(v < 0 ? -qint64(v) : qint64(v), n.radix).toUpper();
    // The width is a minimum, not a limit: in decimal 7 becomes 007, while 1000 stays as it is.
    // Negative numbers are not padded.
    if (zeros && v >= 0) text = text.rightJustified(n.zeroWidth, QLatin1Char('0'));
    return v < 0 ? QStringLiteral("-") + text : text;
}
} // namespace

QString BinaryText(int v, bool zeros) {
    return digitsOf(v, NotationOf(ByteTypes::Binary), zeros);
}

// Gives the value alone; the suffix comes from SuffixOfType. Types with a radix are settled first,
// so the switch sees only the others.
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
    // Unassigned and codes outside the table show nothing.
    default:
        return QString();
    }
}

QString SuffixOfType(int t) {
    return QLatin1String(NotationOf(t).suffix);
}

// Returns -1 for a character that is no digit in this notation, which ParseByteText relies on to
// spot strays.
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
    // The radix decides last: 9 is refused in binary, A in decimal, and everything in a notation
    // whose radix is 0.
    return digit >= 0 && digit < radix ? digit : -1;
}

// Strays are skipped in decimal and hexadecimal but count as 0 in binary: "1x2" in decimal gives
// 12, "1x1" in binary gives 101, which is 5. Text without digits gives 0, the same as a typed 0.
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
        // Capping at every step keeps the next product small, at most 32767 * 16 + 15, and makes
        // the final cast lossless. Hexadecimal FFFF ends at 32767.
        value = std::min(value * n.radix + digit, 32767);
    }
    return static_cast<int16_t>(value);
}

// The type alone is not enough: the message must also allow ignoring.
bool IsIgnoreByteOf(const SerialEditorData& m, int i) {
    return m.CanDoIgnore() && m.ByteType(i) == ByteTypes::Ignore;
}

// A negative forcedMode means each byte keeps its own type. A forced mode overrides that type
// except for an ignore byte, which stays Ignore so that it still shows as a question mark.
int16_t DisplayTypeOf(const SerialEditorData& m, int i, int forcedMode) {
    if (forcedMode >= 0) return IsIgnoreByteOf(m, i) ? ByteTypes::Ignore : static_cast<int16_t>(forcedMode);
    return m.ByteType(i);
}

// Forcing a mode changes the notation, not the value: 65 reads A in ASCII, 65 in decimal and 41 in
// hexadecimal.
QString ByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    return FormatByteText(m.ByteValue(i), DisplayTypeOf(m, i, forcedMode), zeros);
}

QString ByteSuffixOf(const SerialEditorData& m, int i, int forcedMode) {
    return SuffixOfType(DisplayTypeOf(m, i, forcedMode));
}

// Only two ASCII neighbours run together. The first byte has no separator, and returning early for
// it also keeps i - 1 from going below 0.
bool NeedsSeparatorOf(const SerialEditorData& m, int i, int forcedMode) {
    if (i <= 0) return false;
    return DisplayTypeOf(m, i, forcedMode) != ByteTypes::Ascii ||
           DisplayTypeOf(m, i - 1, forcedMode) != ByteTypes::Ascii;
}

// Counts neither separator nor suffix. A control name counts as one position whatever its length,
// so CR gives 1 although its text has two characters.
int ByteTextWidthOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    if (DisplayTypeOf(m, i, forcedMode) == ByteTypes::Control) return 1;
    return static_cast<int>(ByteTextOf(m, i, forcedMode, zeros).size());
}

QString ShownByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros) {
    QString s = NeedsSeparatorOf(m, i, forcedMode) ? QStringLiteral(",") : QString();
    return s + ByteTextOf(m, i, forcedMode, zeros) + ByteSuffixOf(m, i, forcedMode);
}

// With zeros on, the ASCII bytes A and B followed by a decimal 13 give "AB,013d".
QString ShownMessageText(const SerialEditorData& m, int forcedMode, bool zeros) {
    // Clamped so that a count below 0 or above MaxBytes cannot lead the loop to a byte position
    // outside that range.
    const int count = std::clamp<int>(m.NumberOfBytesInMessage(), 0, SerialEditorData::MaxBytes);
    QString line;
    for (int i = 0; i < count; ++i)
        line += ShownByteTextOf(m, i, forcedMode, zeros);
    return line;
}
