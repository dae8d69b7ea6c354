#pragma once

#include "config/codecheck.h"
#include "link/port/commport.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Why a burst the controller sent switched nothing: the code it comes nearest to and the
// difference, in a technician's words. One table of the kinds of near miss, each with a
// stable name (for --json) and its test, tried in the table's order.

enum class NearMissKind {
    // Said of a code that matched: bytes before or after it changed nothing. The Kiv acts
    // on a code as its last byte arrives, so neither keeps a code from switching.
    ExtraTrailing, // the code, then more bytes
    ExtraLeading,  // bytes, then the code
    MissingCr,     // the code without its closing CR
    MissingLf,     // the code without its closing LF
    LetterCase,    // the same letters in the other case
    OtherNotation, // a digit sent as a character where the code has the number, or back
    Swapped,       // two neighbouring bytes in the other order
    OneByteDifferent,
    MissingFirst, // the code without its first byte
    MissingByte,  // one byte inside the code left out
    ExtraByte,    // one byte too many inside the code
    Truncated,    // only the code's first bytes
    WrongParity,  // the code, sent with another parity: errors where its bits disagree
    WrongRate,    // the code, sent at another rate: what this rate reads of it
    LineErrors,   // parity or framing errors that no rate or parity explains
};

struct NearMissRow {
    NearMissKind kind;
    const char* name; // stable: "extra-trailing", ...
};
// The table, in the order the kinds are tried.
const std::vector<NearMissRow>& NearMissKinds();
QString NearMissName(NearMissKind kind);

struct NearMiss {
    NearMissKind kind = NearMissKind::OneByteDifferent;
    CodeRef code;
    QByteArray expects; // the code's bytes
    QString difference; // "one byte too many at the end (LF)"
    // WrongRate, WrongParity: the settings that read the burst as the code
    std::optional<PortSettings> sentAs;

    // "Output 3 On expects 42 31 0D; got 42 31 0D 0A: one byte too many at the end (LF)"
    QString text(const QByteArray& got) const;
};

// What one received byte is called: "LF", "'B'", "FFh".
QString ByteWords(uint8_t byte);

// The nearest code to a burst that matched none: tried kind by kind in the table's order,
// each over every code, the longest code first. errors marks the bytes received with a
// parity or framing error (empty: none). listening is what the bytes were read at; the
// rates and parities a Kiv can use are tried against it. nullopt when no code is near.
std::optional<NearMiss> NearestCode(const KivCodes& codes, const QByteArray& got, const QByteArray& errors,
                                    const PortSettings& listening);
// A note on a burst that a code matched, where bytes came before or after the code
// (ExtraLeading, ExtraTrailing); nullopt when the burst is the code alone.
std::optional<NearMiss> MatchNote(const KivCodes& codes, const QByteArray& got);

// The difference between a code and what came, for one kind; nullopt when the kind does
// not describe it. For the table tests and NearestCode.
std::optional<QString> NearMissDifference(NearMissKind kind, const QByteArray& code, const QByteArray& got);

// What a receiver at readAs makes of bytes sent back to back at sentAs: the bytes it
// assembles, and in errors a 1 for each with a parity or framing error. An ideal line:
// the receiver starts a byte at each falling edge and samples every bit in its middle.
QByteArray ReadAtOtherSettings(const QByteArray& sent, const PortSettings& sentAs, const PortSettings& readAs,
                               QByteArray* errors = nullptr);
