#pragma once

#include <QByteArray>

// Turns the byte stream of a Linux tty opened with PARMRK back into plain received bytes:
// FF FF is a received FF, FF 00 x is a byte x received with a parity or framing error
// and becomes '?'. A break arrives as FF 00 00 and so also becomes '?'. Marks may be split
// across reads, so the decoder keeps its place between calls.
class ParityMarkDecoder {
public:
    static constexpr char ErrorChar = '?';

    // Decodes the next raw bytes and returns the complete bytes they finish.
    QByteArray decode(const QByteArray& raw);
    // The same, keeping what was received of a byte with an error (rather than '?') and
    // marking it with a 1 in errors, which gets one entry for each byte returned.
    QByteArray decode(const QByteArray& raw, QByteArray& errors);
    // True while the start of a mark is held back waiting for its next byte.
    bool pending() const { return m_state != Plain; }
    void reset() { m_state = Plain; }

private:
    enum State { Plain, Mark, MarkZero };
    QByteArray run(const QByteArray& raw, QByteArray* errors);

    State m_state = Plain;
};
