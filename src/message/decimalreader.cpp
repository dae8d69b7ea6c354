/*
 * Reads a decimal number in one left-to-right pass: sign, whole digits, fraction. The whole part
 * grows up to a ceiling, while the fraction is reduced to its first digit and a flag for the rest.
 * These decide the rounding at the end, so no floating point is involved.
 */
#include "message/decimalreader.h"

namespace {
int digitAt(const QString& t, int i) {
    const char16_t c = t[i].unicode();
    return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
}
} // namespace

std::optional<int16_t> DecimalValue::toInt16() const {
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return int16_t(rounded);
}

std::optional<DecimalValue> ReadDecimal(const QString& text, DecimalRule rule) {
    const bool strict = rule == DecimalRule::Strict;
    const QString t = strict ? text.trimmed() : text;
    const int n = int(t.size());
    int i = 0;
    if (!strict)
        while (i < n && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t')))
            ++i;

    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    DecimalValue v;
    bool anyDigit = false;
    qint64 whole = 0;
    for (int d; i < n && (d = digitAt(t, i)) >= 0; ++i) {
        anyDigit = true;
        v.zero = v.zero && d == 0;
        // Tested before multiplying, so the arithmetic cannot overflow; once at the ceiling,
        // further digits leave it there.
        whole = whole > (DecimalValue::Saturation - d) / 10 ? DecimalValue::Saturation : whole * 10 + d;
    }
    int firstFraction = 0;    // the digit that decides the rounding
    bool restNonZero = false; // whether anything after it lifts an exact half
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        for (int k = 0, d; i < n && (d = digitAt(t, i)) >= 0; ++i, ++k) {
            anyDigit = true;
            v.zero = v.zero && d == 0;
            if (k == 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    if (strict && (!anyDigit || i != n)) return std::nullopt;
    // Only Lenient gets here without digits: a lone sign or point reads as 0.
    if (!anyDigit) return DecimalValue();

    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, but 2.501 gives 3.
    const bool up = firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
    const qint64 magnitude = up && whole < DecimalValue::Saturation ? whole + 1 : whole;
    v.rounded = negative ? -magnitude : magnitude;
    return v;
}
