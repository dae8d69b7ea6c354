#pragma once

#include "config/configstore.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// How a Kiv reads what it receives in service: its codes (docs/matching.md) and, for a
// burst that no code matched, the test console's Map, Mask and Bit messages. The emulated
// Kiv, the code checker and the listener all use these, so what one of them says a burst
// does is what the others do with it.

// A code byte of this value matches any received byte. The image keeps no byte types, so
// the Kiv treats every 63 this way, whether or not the editor marked it Ignore.
constexpr uint8_t KivIgnoreByte = 63;
// The longest code a record holds.
constexpr int KivCodeLength = SerialEditorData::MaxBytes;

// True when the received bytes (latest last) end with the code, a code byte 63 matching
// any byte. An empty code, or one longer than a record holds, never matches.
bool CodeMatches(const QByteArray& code, const QByteArray& received);

// The codes a Kiv acts on: each output's On code, and the Off code of an On/Off output.
// The Off code of a Pulse output is empty: the image does not carry it.
struct KivCodes {
    std::array<QByteArray, ConfigStore::Outputs> On;
    std::array<QByteArray, ConfigStore::Outputs> Off;
};

// The codes of a 256-byte image's records; a record whose count is 0 or above 14 gives an
// empty code. A shorter image counts as padded with zeros.
KivCodes CodesOfImage(const QByteArray& image);

enum class KivSwitch { None, On, Off };
// What the Kiv does to each output after its latest received byte: On when the output's
// On code matches, else Off when its Off code does. Outputs are independent of each other.
std::array<KivSwitch, ConfigStore::Outputs> MatchCodes(const KivCodes& codes, const QByteArray& received);

// One output switched.
struct KivAction {
    int output = 0; // 0..7
    bool on = false;
    int pulseMs = 0; // a Pulse output switched on: how long it stays on; else 0
};
// "output 3 on", "output 3 off", "output 8 pulse 2.0 s".
QString KivActionText(const KivAction& action);

// What the Kiv made of a burst, or of one byte of it.
struct KivReading {
    enum class As {
        Nothing, // no code matched and it is no test message
        Codes,   // one or more codes matched
        Map,     // one byte: every output as its bit says
        Mask,    // one byte with one bit set (that output on) or one clear (that one off)
        Bit,     // two bytes S N: output N (1..8) on for S 255, off for S 0
    };
    As as = As::Nothing;
    QByteArray bytes; // the burst
    std::vector<KivAction> actions;
};

// The Kiv's reading of its line in service: the last 14 bytes for its codes, and the
// burst (bytes with no quiet gap of QuietUs between them) for the test messages. Fed one
// byte at a time with the time it arrived; time is passed in.
class KivMatcher {
public:
    static constexpr qint64 QuietUs = 25000;
    // The longest burst kept for the test messages: only one and two bytes are read.
    static constexpr int BurstKept = 3;

    explicit KivMatcher(const QByteArray& image = QByteArray(), bool loneByteIsMask = false);
    // A new image in use; what was received is forgotten, as after a restart.
    void setImage(const QByteArray& image);
    const QByteArray& image() const { return m_image; }
    void setLoneByteIsMask(bool mask) { m_loneByteIsMask = mask; }
    void clear();

    // Whether a byte arriving at nowUs begins a new burst.
    bool quietBefore(qint64 nowUs) const { return nowUs - m_lastUs >= QuietUs; }
    // One byte received in service: the outputs its codes switch now.
    std::vector<KivAction> receive(uint8_t byte, qint64 nowUs);
    // The line has been quiet since the last byte (nowUs at least QuietUs after it): the
    // burst ends. A burst that switched nothing through the codes is read as a Map or Mask
    // (one byte) or a Bit message (two bytes); nullopt when more came meanwhile or there
    // was no burst. A Map's actions hold every output.
    std::optional<KivReading> endOfBurst(qint64 nowUs);
    // The same reading of a whole burst as the test messages give it, without the codes.
    std::optional<KivReading> TestMessageOf(const QByteArray& burst) const;

    bool pulse(int output) const;
    int periodMs(int output) const;

private:
    KivAction action(int output, bool on) const;

    QByteArray m_image;
    KivCodes m_codes;
    bool m_loneByteIsMask = false;
    QByteArray m_history; // the last bytes received, for the codes
    QByteArray m_burst;   // since the line was last quiet, up to BurstKept bytes
    bool m_burstMatched = false;
    bool m_inBurst = false;
    qint64 m_lastUs = -QuietUs;
};
