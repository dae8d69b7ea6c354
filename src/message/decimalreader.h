#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The one reader of decimal numbers, for every text the program takes a number from: the
// fields of a packed code, the numeric spinner's typed text and the number lines of the
// configuration file. The grammar is the same for both rules: an optional sign, then ASCII
// digits with an optional fraction ("12", "-3", "2.5", "7.", ".5"), at least one digit.
enum class DecimalRule {
    // The whole text is one number, with white space around it allowed; anything else
    // ("", "1 2", "1e5", "fast") is no number.
    Strict,
    // The number at the start of the text, after spaces and tabs; reading stops at the first
    // character that does not fit, and a text without one reads as 0.
    Lenient,
};

struct DecimalValue {
    // Magnitudes beyond this are held at it: far outside any range a caller accepts.
    static constexpr qint64 Saturation = 1000000000000000;

    qint64 rounded = 0; // rounded to an integer, halves to the even neighbour
    bool zero = true;   // every digit is 0; "0.4" is not zero although it rounds to 0

    // The rounded value when it fits in 16 bits signed.
    std::optional<int16_t> toInt16() const;
};

// The number the text stands for under the rule; no value only for a Strict text that is
// not a number. Rounding works on the digits themselves, so it is exact for any length.
std::optional<DecimalValue> ReadDecimal(const QString& text, DecimalRule rule);
