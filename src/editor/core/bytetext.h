#pragma once

#include "message/serialeditordata.h"

#include <QString>

#include <array>
#include <cstdint>

// How the editor writes and reads one byte: its text in each type, suffix, separator,
// colour, the control-character names and the parsing of typed digits. Pure functions.

// Colours as 0xRRGGBB, so the core needs no GUI library.
using EditorColour = uint32_t;
namespace EditorColours {
constexpr EditorColour Black = 0x000000;
constexpr EditorColour White = 0xFFFFFF;
constexpr EditorColour Blue = 0x0000FF;
constexpr EditorColour Red = 0xFF0000;
constexpr EditorColour Magenta = 0xFF00FF;
constexpr EditorColour DarkGreen = 0x008000;
constexpr EditorColour Orange = 0xFF8000;
} // namespace EditorColours

// One row per byte type code: what the editor (and the spinner, for its decimal and
// hexadecimal display) shows of a notation. The functions below read it; a new notation
// is a new row.
struct Notation {
    int16_t code;
    const char* label;          // the mode label, "DEC"; empty for a type that has none
    const char* modeCaption;    // its item in the "Mode" submenu; empty when not offered
    const char* displayCaption; // its item in the "Display as" submenu; empty when not offered
    EditorColour colour;
    const char* suffix; // after the text of a byte: "d"
    int radix;          // of the digits: 10, 16, 2; 0 for a type written without digits
    int zeroWidth;      // digits shown with leading zeros on
    bool lowByteOnly;   // only bits 0 to 7 are written
    int strayDigit;     // what a typed character that is no digit counts as; -1 skipped
};
// The row of a code; 5 and every code without a notation get the row of no text, in black.
const Notation& NotationOf(int code);

// The short names of the control characters 0..31, as the text shows them.
const std::array<QString, 32>& ControlNames();
// The captions of the "Insert Control" submenu, item index = value.
std::array<QString, 32> MenuControlChars();
// "ASC", "DEC", "HEX", "BIN", "CNT" for codes 0..4; empty otherwise.
QString ModeLabelText(int code);
// Captions of the "Mode" submenu (index = code) and the "Display as" submenu (index = code + 1).
std::array<QString, 5> ModeMenuCaptions();
std::array<QString, 6> DisplayMenuCaptions();

EditorColour TypeColour(int code);
bool IsNumericType(int code); // Decimal, Hexadecimal or Binary

// Eight binary digits of v's low byte; leading zeros dropped (down to one digit) unless zeros.
QString BinaryText(int v, bool zeros);
// The text of value v shown as display type t.
QString FormatByteText(int v, int t, bool zeros);
// "d", "h", "b" for Decimal, Hexadecimal, Binary; empty for every other type.
QString SuffixOfType(int t);
// The value of one typed character as a digit of type code (1 decimal, 2 hexadecimal in
// either case, 3 binary); -1 when it is no digit of that type.
int DigitValue(int character, int code);
// The value a typed digit text stands for in type code (1 decimal, 2 hex, 3 binary; else 0).
int16_t ParseByteText(const QString& text, int code);

// The same rules applied to slot i of a message under a forced display mode (-1: each
// byte in its own type). These are what the editor draws, measures and edits.
bool IsIgnoreByteOf(const SerialEditorData& m, int i);
int16_t DisplayTypeOf(const SerialEditorData& m, int i, int forcedMode);
QString ByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros);
QString ByteSuffixOf(const SerialEditorData& m, int i, int forcedMode);
bool NeedsSeparatorOf(const SerialEditorData& m, int i, int forcedMode);
int ByteTextWidthOf(const SerialEditorData& m, int i, int forcedMode, bool zeros);
// Separator (when due), text and suffix of slot i: the unit that is drawn and measured.
QString ShownByteTextOf(const SerialEditorData& m, int i, int forcedMode, bool zeros);
// The whole line of a message as the editor shows it, e.g. Hi,CR,FFh,5d,?
// A count outside 0..14 is read as the nearest of those.
QString ShownMessageText(const SerialEditorData& m, int forcedMode = -1, bool zeros = false);
