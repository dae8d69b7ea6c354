// Identification: the identify request at each rate, its answers, and the quiet restart of
// whatever answered.
#include "link/protocol/tamprotocol.h"

#include <QCoreApplication>

#include "config/configimage.h"
#include "config/linesettings.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/tamwire.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"

#include <algorithm>

using namespace TamWire;

const std::vector<PortSettings>& TamProtocol::IdentifySettings() {
    static const std::vector<PortSettings> settings = [] {
        std::vector<BaudRow> rows(BaudRows.begin(), BaudRows.end());
        std::sort(rows.begin(), rows.end(), [](const BaudRow& a, const BaudRow& b) {
            if ((a.index == DefaultBaudIndex) != (b.index == DefaultBaudIndex))
                return a.index == DefaultBaudIndex;
            return a.rate > b.rate;
        });
        std::vector<PortSettings> all;
        for (const BaudRow& r : rows)
            all.push_back(IdentifyLine(r.rate));
        return all;
    }();
    return settings;
}

void TamProtocol::send_break() {
    // A stop before the first byte sends nothing, and one during the pause ends it: the
    // request after it looks at the stop too.
    if (m_waits.Unloading()) return;
    MSComm1.setSettings(PortSettings{110, 'n', 8, 2});
    MSComm1.output(QByteArray(1, '\0'));
    m_waits.timedWaitUnlessUnloading(breakMs);
}

TamProtocol::Probe TamProtocol::identifyStep(const PortSettings& settings, int32_t& value) {
    value = 0;
    if (m_waits.Unloading()) return Probe::Ended;
    dropIdentifyAnswers();
    MSComm1.setSettings(settings);
    // A request cut short by a stop identifies nothing: the device goes on as it was.
    for (int j = 0; j < identifyRequestLength - 1; ++j) {
        MSComm1.output(QByteArray(1, identifyRequest[j]));
        if (!m_waits.timedWaitUnlessUnloading(identifyPauseMs)) return Probe::Ended;
        watchIdentifyAnswers();
    }
    dropIdentifyAnswers();
    MSComm1.output(QByteArray(1, identifyRequest[identifyRequestLength - 1]));
    // A device that heard a request waits in programming mode, deaf to the other rates: a
    // late answer is to the first request since the last one answered.
    if (m_identify.sentMs < 0) m_identify.sentMs = m_waits.nowMs();
    // Whatever answers the whole request is in programming mode now, until it is restarted;
    // after a stop in the wait for its answer, a device may have heard it all the same.
    auto heard = [this](bool stopped) {
        if (stopped || (MSComm1.portOpen() && MSComm1.inBufferCount() > 0)) m_answered = true;
    };
    const bool paused = m_waits.timedWaitUnlessUnloading(identifyPauseMs);
    heard(!paused);
    if (!paused) return Probe::Ended;
    m_waits.startTimer(m_waits.replyMs(identifyReplyMs + MSComm1.replyAllowanceMs()));
    const bool waited = m_waits.replyWait(MSComm1, 4, Waits::Threshold::Exceeds);
    heard(!waited);
    if (!waited) return Probe::Ended;
    if (MSComm1.inBufferCount() < 4) {
        // A short answer in time is no late one when it is dropped before the next request.
        m_identify.kept = MSComm1.portOpen() ? MSComm1.inBufferCount() : 0;
        return Probe::Silent;
    }

    const QByteArray reply = MSComm1.input();
    m_identify.sentMs = -1; // answered
    const int n = reply.size();
    if (n < 4) return Probe::Silent; // the buffer was emptied between count and read
    const QByteArray frame = reply.mid(n > 5 ? n - 5 : 0, 4);
    if (!FrameCheck(frame)) return Probe::Received;
    // The frame's own code byte, also when bytes came before the frame.
    const uint8_t code = uint8_t(frame[0]);
    if (!TamTypeTable::findByReply(m_types, code)) return Probe::Received;
    value = int32_t(code) + 256 * int32_t(uint8_t(frame[1])) + 65536 * int32_t(uint8_t(frame[2]));
    return Probe::Received;
}

void TamProtocol::watchIdentifyAnswers() {
    if (m_identify.sentMs < 0 || m_identify.seenMs >= 0 || !MSComm1.portOpen()) return;
    if (MSComm1.inBufferCount() > m_identify.kept) m_identify.seenMs = m_waits.nowMs();
}

void TamProtocol::dropIdentifyAnswers() {
    watchIdentifyAnswers();
    if (m_identify.seenMs >= 0) {
        // An answer to an earlier request, come after its wait: whatever sent it heard a
        // whole request and is in programming mode now.
        m_answered = true;
        if (!m_identify.lateSaid) {
            m_identify.lateSaid = true;
            m_notices.push_back(
                {QCoreApplication::translate("TamLink", "Warning!"),
                 AnswersLateText(portName(), IdentifyExchange, int(m_identify.seenMs - m_identify.sentMs))});
        }
    }
    if (m_identify.seenMs >= 0) m_identify.sentMs = -1;
    m_identify.kept = 0;
    m_identify.seenMs = -1;
    discardInput();
}

int32_t TamProtocol::IdentifyAt(int baudIndex) {
    const BaudRow* row = BaudRowAt(baudIndex);
    if (!row) return 0;
    int32_t value = 0;
    identifyStep(IdentifyLine(row->rate), value);
    restartIfAnswered();
    return value;
}

int32_t TamProtocol::IdentifyForDownload(int baudIndex) {
    const BaudRow* row = BaudRowAt(baudIndex);
    if (!row) return 0;
    int32_t value = 0;
    const Probe probe = identifyStep(IdentifyLine(row->rate), value);
    // Stopped before the download can follow: the device goes back to its codes now.
    if (probe == Probe::Ended || value == 0 || m_waits.Unloading()) {
        restartIfAnswered();
        return 0;
    }
    return value;
}

int32_t TamProtocol::Find_tam(bool restart) {
    // Said once an identification, and once until the notices are taken: probes repeated
    // by a caller that shows nothing between them add no more.
    if (m_notices.empty()) m_identify.lateSaid = false;
    send_break();
    bool received = false;
    for (int pass = 0; pass < passes; ++pass) {
        for (const PortSettings& settings : IdentifySettings()) {
            int32_t value = 0;
            const Probe probe = identifyStep(settings, value);
            if (probe == Probe::Ended) {
                restartIfAnswered();
                return 0;
            }
            if (probe == Probe::Silent) continue;
            received = true;
            if (value == 0) continue;
            if (restart) restart_unit();
            // Stopped before the restart went out: it goes out now. Without restart, the
            // caller downloads next.
            if (restart || m_waits.Unloading()) restartIfAnswered();
            return value;
        }
        if (!received) {
            restartIfAnswered(); // a reply too short to look at is still an answer
            return 0;
        }
        if (restart) dumb_restart_unit();
    }
    // Nothing identified is never followed by a download: whatever answered is restarted.
    restartIfAnswered();
    return 0;
}

void TamProtocol::restartIfAnswered() {
    if (!m_answered) return;
    m_answered = false;
    if (!MSComm1.portOpen() || m_commandCut) {
        // Closed under it, or a block command waits for data that will never come.
        m_leftInProgramming << portName();
        return;
    }
    if (!m_waits.Unloading()) {
        quietRestart();
        return;
    }
    // The stop asked for is kept, but not before the device goes back to its codes: the
    // command's pause does not look at it.
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'o', 8, 1});
    MSComm1.output(QByteArray(1, restartCommand));
    m_waits.timedWait(commandPauseMs);
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'e', 8, 1});
    MSComm1.output(restartData);
    // Time for the byte to leave before the caller closes the port.
    m_waits.timedWait(commandPauseMs);
    if (!MSComm1.portOpen()) m_leftInProgramming << portName();
}

void TamProtocol::quietRestart() {
    discardInput();
    if (!sendCommand(restartCommand, restartData)) return;
    m_waits.startTimer(m_waits.replyMs(ackWaitMs + MSComm1.replyAllowanceMs()));
    m_waits.replyWait(MSComm1, 2, Waits::Threshold::Reaches);
    discardInput();
}
