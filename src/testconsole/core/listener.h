#pragma once

#include "config/codematch.h"
#include "link/port/commport.h"
#include "testconsole/core/nearmiss.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// Listening to a controller: the bytes it sends, framed into bursts as the Kiv frames them
// (bytes that end in a quiet line), each read by the Kiv's own rule (config/codematch.h)
// with the codes of a configuration, and where nothing matched, the nearest code. Shared
// by kivtool listen and the test console's Listen mode; it never touches a port.

// One burst as heard.
struct HeardBurst {
    QDateTime time;    // of its first byte
    QByteArray bytes;  // its first MaxKept bytes
    QByteArray errors; // 1 for each of those received with a parity or framing error
    int total = 0;     // its length, also beyond the bytes kept
    KivReading reading;
    // Why no code matched; or, for a match after other bytes, a note of those.
    std::optional<NearMiss> near;
    static constexpr int MaxKept = 256;
};

// "B1,CR,LF": received bytes as the editor writes them, characters as characters, control
// characters by name, the rest in hexadecimal.
QString BytesInNotations(const QByteArray& bytes);
// What the Kiv did: "output 3 on", "output 8 pulse 2.0 s, output 2 off", "map 81h: outputs
// 1 8 on, the others off", "bit: output 4 on", "no code matches".
QString ReadingText(const KivReading& reading);
// "14:03:07.215  42 31 0D 0A  B1,CR,LF  no code matches: Output 3 On expects ...".
QString BurstLine(const HeardBurst& burst);
// {"time", "bytes": "42 31 0D", "text": "B1,CR", "errors": N, "reading": "codes"|"map"|"mask"|
// "bit"|"nothing", "actions": [{"output": 1..8, "switch": "on"|"off", "pulseMs"}],
// "near": {"kind", "output", "code": "On"|"Off", "expects", "text"}}
QJsonObject BurstJson(const HeardBurst& burst);

struct ListenSummary {
    int bursts = 0;
    int byCodes = 0;      // bursts that a code matched
    int testMessages = 0; // read as a Map, Mask or Bit message
    int unmatched = 0;
    std::array<int, ConfigStore::Outputs> on{}, off{};
};
// "12 bursts: 7 matched a code, 1 test message, 4 matched nothing", then one line per
// output switched: "output 3: on 4, off 2".
QStringList SummaryLines(const ListenSummary& summary);
QJsonObject SummaryJson(const ListenSummary& summary);

class BurstListener {
public:
    using Clock = std::function<QDateTime()>;
    // image: the configuration's 256 bytes; listening: the settings the line is read at.
    BurstListener(const QByteArray& image, const PortSettings& listening, Clock clock = {});

    // Bytes read at atUs (a monotonic time); errors marks those with a parity or framing
    // error, or is empty.
    void receive(const QByteArray& bytes, const QByteArray& errors, qint64 atUs);
    // When the open burst ends if nothing more comes; -1 when none is open.
    qint64 burstEndsAtUs() const;
    // The line has been quiet up to nowUs: ends the open burst when its time has come.
    void quiet(qint64 nowUs);
    // Ends the open burst now, whatever the time (the end of listening).
    void finish();

    // Called for each burst as it ends.
    std::function<void(const HeardBurst&)> heard;
    const ListenSummary& summary() const { return m_summary; }
    const PortSettings& listening() const { return m_listening; }

private:
    void endBurst(qint64 nowUs, bool force);

    KivMatcher m_matcher;
    KivCodes m_codes;
    PortSettings m_listening;
    Clock m_clock;
    ListenSummary m_summary;
    bool m_open = false;
    qint64 m_lastUs = 0;
    HeardBurst m_burst;
    std::vector<KivAction> m_actions; // switched by codes during the burst
};
