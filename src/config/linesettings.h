#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The Kiv's serial settings, each fact once: the rates and the parities a configuration
// can choose. Row i is list position i in the settings dialog, which is also the BaudIndex
// or ParityIndex the store and the configuration file hold. Every other view of these
// settings is drawn from here: the settings description, the dialog's lists, the test
// console's line settings, the codes of the configuration image, the rates the emulated Kiv
// listens at, the rates identification probes, and kivtool's --baud.
//
// Adding a rate is one edit: one more row in BaudRows, with the next index and the Kiv's
// code for it. The Kiv numbers its rates upwards from the slowest (0 = 2400), so the codes
// must rise with the rates; the checks below refuse a table where they do not. The
// documents that list the rates or the parities (the man page, the help in each language,
// docs/) are not drawn from here: tst_linesettings compares each with this table and names
// the one a new row leaves behind.

struct BaudRow {
    int16_t index;    // BaudIndex: the position in the dialog's list
    int rate;         // baud
    const char* word; // the rate as the description and the dialog's list write it
    uint8_t kivCode;  // byte 9 of the image
};

struct ParityRow {
    int16_t index;        // ParityIndex: the position in the dialog's list
    const char* word;     // in the settings description: "No parity" (translated as "ParityWord")
    const char* listWord; // in the dialog's list: "None" (translated as "ParityList")
    char letter;          // in a port settings text: "9600,n,8,1"
    uint8_t kivCode;      // byte 10 of the image: the Kiv counts 0 none, 1 odd, 2 even
};

inline constexpr std::array<BaudRow, 7> BaudRows{{
    {0, 9600, "9600", 2},
    {1, 2400, "2400", 0},
    {2, 4800, "4800", 1},
    {3, 14400, "14400", 3},
    {4, 19200, "19200", 4},
    {5, 28800, "28800", 5},
    {6, 38400, "38400", 6},
}};

inline constexpr std::array<ParityRow, 3> ParityRows{{
    //: The parity in the settings description, before "parity": "No parity". A language that
    //: puts its words in another order may say the whole phrase here ("keine Parität").
    {0, QT_TRANSLATE_NOOP("ParityWord", "No"), QT_TRANSLATE_NOOP("ParityList", "None"), 'n', 0},
    {1, QT_TRANSLATE_NOOP("ParityWord", "Even"), QT_TRANSLATE_NOOP("ParityList", "Even"), 'e', 2},
    {2, QT_TRANSLATE_NOOP("ParityWord", "Odd"), QT_TRANSLATE_NOOP("ParityList", "Odd"), 'o', 1},
}};

// The rate a Kiv is identified into and programmed at, whatever rate it listens at in
// service: commands go at odd parity, their data at even, 8 data bits and 1 stop bit.
inline constexpr int ProgrammingRate = 9600;

// The settings a new configuration has, and the rate a Kiv listens at before it is programmed.
inline constexpr int16_t DefaultBaudIndex = 0;

// The row of a stored index, or nullptr for an index outside the list (a hand-edited file).
constexpr const BaudRow* BaudRowAt(int index) {
    return index >= 0 && index < int(BaudRows.size()) ? &BaudRows[size_t(index)] : nullptr;
}
constexpr const ParityRow* ParityRowAt(int index) {
    return index >= 0 && index < int(ParityRows.size()) ? &ParityRows[size_t(index)] : nullptr;
}
// The row whose Kiv code (byte 9 of an image) is code; nullptr when the Kiv has no such rate.
constexpr const BaudRow* BaudRowOfKivCode(int code) {
    for (const BaudRow& r : BaudRows)
        if (r.kivCode == code) return &r;
    return nullptr;
}
// The row of a rate in baud; nullptr when the Kiv cannot be set to it.
constexpr const BaudRow* BaudRowOfRate(int rate) {
    for (const BaudRow& r : BaudRows)
        if (r.rate == rate) return &r;
    return nullptr;
}

// The Kiv's rates, slowest first, as a user reads them: "2400, 4800, ... or 38400".
QString KivRatesText();

namespace LineSettingsChecks {
constexpr bool spells(const char* word, int n) {
    int digits = 0;
    for (int m = n; m > 0; m /= 10)
        ++digits;
    for (int k = digits - 1; k >= 0; --k, n /= 10)
        if (word[k] != char('0' + n % 10)) return false;
    return word[digits] == '\0';
}
constexpr bool baudRowsSound() {
    for (size_t i = 0; i < BaudRows.size(); ++i) {
        const BaudRow& r = BaudRows[i];
        if (r.index != int(i) || r.rate <= 0 || !spells(r.word, r.rate) || r.kivCode >= BaudRows.size())
            return false;
        for (size_t j = 0; j < BaudRows.size(); ++j) {
            const BaudRow& o = BaudRows[j];
            if (j != i && (o.rate == r.rate || (o.rate < r.rate) != (o.kivCode < r.kivCode))) return false;
        }
    }
    return DefaultBaudIndex >= 0 && DefaultBaudIndex < int(BaudRows.size());
}
constexpr bool parityRowsSound() {
    for (size_t i = 0; i < ParityRows.size(); ++i)
        if (ParityRows[i].index != int(i)) return false;
    return true;
}
} // namespace LineSettingsChecks
static_assert(LineSettingsChecks::baudRowsSound(),
              "each rate row: index = position, word spells the rate, Kiv codes 0.. rising with the rate");
static_assert(LineSettingsChecks::parityRowsSound(), "each parity row: index = position");
