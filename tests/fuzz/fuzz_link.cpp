// The link's side of identification and download, against a device whose every answer
// comes from the fuzz input, on the virtual clock. Whatever the device answers, and
// however late: every operation ends within the virtual time its waits and retries allow,
// its result is one of the documented ones and agrees with what it showed, an
// identification names a known device, and a Kiv counts as programmed only when every
// block was sent as the image has it and acknowledged by a read of exactly two bytes, F0
// first, from answers to its own sends, never by a late answer meant for an earlier block,
// nor by more bytes that only start with F0 (stray bytes ahead of a refusal); and the
// restart likewise, with nothing more come within 100 ms of its acknowledgement.

#include "fuzzcheck.h"
#include "link/port/commport.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"
#include "support/scriptedprompts.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr qint64 Ms = 1000; // virtual clock units per millisecond
constexpr int Blocks = 32;

// The longest each operation may take, from the waits and retries of the protocol:
// a break of 200 ms, up to three passes of seven rates of 70 ms of request and 100 ms of
// reply wait, a 3000 ms pause after each pass that heard something, four restart commands
// of 10 + 500 ms (the one acknowledged followed by 100 ms for what comes after it), four
// sends of each of the 32 blocks of 10 + 500 ms, and after a block whose answers are late,
// up to 3 s from its last send for them to come and be dropped.
// An identification that heard something and is not followed by a download ends with one
// restart command and up to 500 ms for its answer. Some slack on top.
constexpr qint64 CommandMs = 4 * 510;
constexpr qint64 RestartMs = CommandMs + 100;
constexpr qint64 LateAnswersMs = 3000;
constexpr qint64 FindNoRestartMs = 200 + 3 * 7 * 170 + 510;                                        // 4280
constexpr qint64 FindRestartMs = 200 + 3 * (7 * 170 + 3010) + RestartMs;                           // 14940
constexpr qint64 ConfigureMs = FindNoRestartMs + Blocks * (CommandMs + LateAnswersMs) + RestartMs; // 167700
constexpr qint64 SearchMs = 4 * FindRestartMs;                                                     // 59760
constexpr qint64 SlackMs = 1000;

// SKE_FUZZ_TRACE=1 prints the line as the device sees it, to read a reproducer by.
const bool Trace = std::getenv("SKE_FUZZ_TRACE") != nullptr;

// A device whose answers come from the script. Each request the link completes (the last
// byte of an identify request, the data of a command, a break) takes one record from the
// script: a length byte (0 is silence), a delay byte in steps of 4 ms, then the bytes.
class ScriptPort : public CommPort {
public:
    struct BlockSend {
        qint64 atUs = 0;
        QByteArray block;
    };
    // What the link read at once, and for each byte the block whose send it answers (-1
    // for anything else).
    struct Read {
        qint64 atUs = 0;
        QByteArray bytes;
        std::vector<int> blocks;
    };

    ScriptPort(VirtualClock& clock, FuzzInput& script, int presentPorts, qint64 limitUs)
        : m_clock(clock), m_script(script), m_present(presentPorts), m_limitUs(limitUs) {}

    void setCommPort(int port) override { m_port = port; }
    int commPort() const override { return m_port; }
    bool setSettings(const PortSettings& s) override {
        FUZZ_CHECK(s.valid()); // the link only ever sets valid settings
        m_settings = s;
        return true;
    }
    PortSettings settings() const override { return m_settings; }
    void setPortOpen(bool open) override {
        within();
        m_open = open && m_port >= 1 && m_port <= 4 && (m_present & (1 << (m_port - 1)));
        m_inbox.clear();
        m_inboxBlocks.clear();
        ++m_session; // answers still on their way belong to the old session
    }
    bool portOpen() const override { return m_open; }

    void output(const QByteArray& bytes) override {
        within();
        if (!m_open || bytes.isEmpty()) return;
        if (Trace)
            std::fprintf(stderr, "%9.3f ms  write %-11s %s\n", m_clock.nowUs() / 1000.0,
                         qPrintable(settings().text()), bytes.toHex(' ').constData());
        const bool even = m_settings.parity == 'e';
        if (even && m_lastWasBlockCommand && bytes.size() == 11) {
            BlockSend send;
            send.atUs = m_clock.nowUs();
            send.block = bytes;
            const int k = (uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]);
            sends[k].push_back(send);
            m_pendingBlock = {k, int(sends[k].size()) - 1};
        } else {
            m_pendingBlock = {-1, -1};
        }
        m_lastWasBlockCommand = m_settings.parity == 'o' && bytes == QByteArray(1, 0x11);
        if (m_settings.parity == 'o') commandsUs.push_back(m_clock.nowUs());

        const bool identifyEnd = m_settings.parity == 'n' && bytes == "M";
        const bool breakByte = m_settings.baud == 110;
        if (identifyEnd || breakByte || even) answer(breakByte, identifyEnd);
    }
    int inBufferCount() override {
        within();
        return int(m_inbox.size());
    }
    QByteArray input() override {
        within();
        QByteArray out = m_inbox;
        if (!out.isEmpty()) reads.push_back({m_clock.nowUs(), out, m_inboxBlocks});
        m_inbox.clear();
        m_inboxBlocks.clear();
        return out;
    }
    QString errorString() const override { return QString(); }

    std::map<int, std::vector<BlockSend>> sends;
    std::vector<Read> reads;
    std::vector<qint64> commandsUs; // when each command byte (odd parity) was written
    bool deviceLike = false;        // see answer()

    // The first command written at t or later, or -1. A block's own command byte goes out
    // 10 ms before its data; an answer due at once lets the next one go out at the same
    // virtual time as the data.
    qint64 nextCommandAfter(qint64 t) const {
        for (qint64 c : commandsUs)
            if (c >= t) return c;
        return -1;
    }

private:
    void within() const {
        if (m_clock.nowUs() > m_limitUs)
            FuzzFail(__FILE__, __LINE__, "the operation ran past its virtual time");
    }
    void answer(bool toBreak, bool toIdentify) {
        const int length = m_script.byte() % 32;
        if (length == 0) return;
        const qint64 delayMs = 4 * qint64(m_script.byte());
        QByteArray reply = m_script.bytes(size_t(length));
        if (reply.isEmpty()) return;
        if (deviceLike) {
            // No answer carries a number, so bytes that answer nothing the link sent and
            // happen to read F0 cannot be told from an acknowledgement by any link. For the
            // download's check the device is one that answers only what it is sent: never
            // a break, and an identify request with its type code first, which is never
            // the acknowledgement byte. How late, how long and how wrong stays free.
            if (toBreak) return;
            if (toIdentify && uint8_t(reply[0]) == TamProtocol::Acknowledge) reply[0] = char(0x16);
        }
        const int block = m_pendingBlock.first;
        if (Trace)
            std::fprintf(stderr, "%9.3f ms  answer due in %lld ms: %s\n", m_clock.nowUs() / 1000.0,
                         static_cast<long long>(delayMs), reply.toHex(' ').constData());
        const quint64 session = m_session;
        m_clock.scheduleAt(m_clock.nowUs() + delayMs * Ms, [this, session, reply, block] {
            if (session != m_session || !m_open) return;
            m_inboxBlocks.insert(m_inboxBlocks.end(), size_t(reply.size()), block);
            if (Trace)
                std::fprintf(stderr, "%9.3f ms  answer arrives %s\n", m_clock.nowUs() / 1000.0,
                             reply.toHex(' ').constData());
            m_inbox += reply;
        });
    }

    VirtualClock& m_clock;
    FuzzInput& m_script;
    int m_present;
    qint64 m_limitUs;
    int m_port = 1;
    PortSettings m_settings;
    bool m_open = false;
    quint64 m_session = 0;
    QByteArray m_inbox;
    std::vector<int> m_inboxBlocks;
    bool m_lastWasBlockCommand = false;
    std::pair<int, int> m_pendingBlock{-1, -1};
};

std::vector<TamTypeRecord> linkTypes() {
    std::vector<TamTypeRecord> t;
    t.push_back({0, 0x11, QStringLiteral("Type zero "), QStringLiteral("Type zero ")});
    t.push_back({4, 0x55, QStringLiteral("Relay board "), QStringLiteral("Relay boot ")});
    t.push_back({24, 0x16, QStringLiteral("Serial Kiv "), QStringLiteral("Serial Kiv ")});
    return t;
}

bool knownCode(const std::vector<TamTypeRecord>& types, int code) {
    for (const TamTypeRecord& t : types)
        if (t.Reply == code) return true;
    return false;
}

const QStringList& documentedMessages() {
    static const QStringList texts = {
        QStringLiteral("Port not open"),
        QStringLiteral("Kiv not responding"),
        QStringLiteral("Reply to download failed"),
        QStringLiteral("No reply to download"),
        QStringLiteral("Reply fail to restart"),
        QStringLiteral("No reply to restart"),
        QStringLiteral("Program another kiv"),
        QStringLiteral("Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering "
                       "the kiv off/wait/on and reprogram again"),
    };
    return texts;
}

// A message the link may show: one of the documented texts, some after the port's name.
bool documentedMessage(QString t) {
    static const QRegularExpression port(QStringLiteral("^(port [1-4]): "));
    const QRegularExpressionMatch m = port.match(t);
    if (m.hasMatch()) t = t.mid(m.capturedLength());
    static const QStringList more = {
        QStringLiteral("No reply to download: no answer in time"),
        QStringLiteral("No reply to restart: no answer in time"),
        QStringLiteral("Reply to download failed: the Kiv answered twice"),
        QStringLiteral("Reply fail to restart: the Kiv answered twice"),
        QStringLiteral("the Kiv was left unprogrammed and will not work until it is programmed again"),
    };
    static const QRegularExpression otherDevice(QStringLiteral("^a .+ answered, not a Kiv$"));
    static const QRegularExpression late(
        QStringLiteral("^the Kiv answers late \\(identification, \\d+ ms\\)$"));
    return documentedMessages().contains(t) || more.contains(t) || otherDevice.match(t).hasMatch() ||
           late.match(t).hasMatch() ||
           t.startsWith(QStringLiteral("stopped before the Kiv could be restarted")) ||
           t.startsWith(QStringLiteral("Port lost")) || t.startsWith(QStringLiteral("Port not open: "));
}

void checkIdentification(int32_t v, const std::vector<TamTypeRecord>& types) {
    if (v == 0) return;
    FUZZ_CHECK((v & 0xFF000000) == 0);
    FUZZ_CHECK(knownCode(types, v & 0xFF));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int operation = in.below(4);
    const int present = in.byte() & 0x0F;
    const int unloadAt = in.byte(); // 0: the dialog stays open
    const bool another = in.flag();

    static const qint64 limitsMs[4] = {FindNoRestartMs, FindRestartMs, ConfigureMs, SearchMs};
    const qint64 limitUs = (limitsMs[operation] + SlackMs) * Ms;

    VirtualClock clock;
    VirtualWaits waits(clock);
    const std::vector<TamTypeRecord> types = linkTypes();
    ScriptedPrompts prompts;
    prompts.answers.push_back(another ? PromptAnswer::Yes : PromptAnswer::No);
    ScriptPort port(clock, in, present, limitUs);
    TamLink link(port, waits, types, prompts);
    QByteArray image(256, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    link.protocol().setImage(image);
    if (unloadAt != 0) clock.scheduleAt(qint64(unloadAt) * 300 * Ms, [&waits] { waits.setUnloading(true); });

    int16_t result = 0;
    switch (operation) {
    case 0:
        port.setPortOpen(true);
        checkIdentification(link.Find_tam(false), types);
        break;
    case 1:
        port.setPortOpen(true);
        checkIdentification(link.Find_tam(true), types);
        break;
    case 2:
        port.deviceLike = true;
        port.setCommPort(1);
        port.setPortOpen(true);
        result = link.session().Configure_Tam();
        break;
    case 3:
        link.search().search_for_tam();
        FUZZ_CHECK(!port.portOpen());
        for (int i = 0; i < TamProtocol::Ports; ++i) {
            const PortRow& r = link.search().row(i);
            FUZZ_CHECK(!r.blankingVisible && !r.optionChecked);
            FUZZ_CHECK(r.optionVisible == r.typeVisible);
            if (r.optionEnabled) FUZZ_CHECK(r.typeText.startsWith(QStringLiteral("Serial Kiv ")));
        }
        break;
    }
    FUZZ_CHECK(clock.nowUs() <= limitUs);

    const QStringList shown = prompts.messageTexts();
    for (const QString& t : shown)
        FUZZ_CHECK(documentedMessage(t));
    if (operation != 2) return 0;

    FUZZ_CHECK(result == 1 || result == 0 || result == -1 || result == -2 || result == -4);
    const TamProtocol::Outcome outcome = link.protocol().lastOutcome();
    const bool asked = shown.contains(QStringLiteral("Program another kiv"));
    FUZZ_CHECK(asked == (outcome == TamProtocol::Outcome::Programmed));
    if (outcome == TamProtocol::Outcome::Programmed) {
        FUZZ_CHECK(result == (another ? 1 : 0));
        // Every block sent as the image has it, and each one acknowledged: a read, before the
        // link went on to the next command, of two bytes with F0 first and nothing else, all
        // of it from answers to the block's own sends. An answer still on its way when the
        // next block went out cannot have been what acknowledged this one.
        FUZZ_CHECK(int(port.sends.size()) == Blocks);
        for (int k = 0; k < Blocks; ++k) {
            const auto it = port.sends.find(k);
            FUZZ_CHECK(it != port.sends.end());
            const qint64 movedOnUs = port.nextCommandAfter(it->second.back().atUs);
            FUZZ_CHECK(movedOnUs >= 0); // the next block, or the restart after the last
            for (const ScriptPort::BlockSend& s : it->second)
                FUZZ_CHECK(s.block == TamProtocol::DownloadBlock(image, k));
            bool acknowledged = false;
            for (const ScriptPort::Read& r : port.reads) {
                if (r.atUs < it->second.front().atUs || r.atUs > movedOnUs) continue;
                bool own = r.bytes.size() == 2 && uint8_t(r.bytes[0]) == TamProtocol::Acknowledge;
                for (int b : r.blocks)
                    own = own && b == k;
                acknowledged = acknowledged || own;
            }
            if (!acknowledged)
                std::fprintf(stderr, "block %d was taken as acknowledged without an answer of its own\n", k);
            FUZZ_CHECK(acknowledged);
        }
    }
    if (outcome == TamProtocol::Outcome::Programmed) {
        // The restart acknowledged likewise, by the last read after its command, and nothing
        // more came in the 100 ms after it: the link would have read it.
        FUZZ_CHECK(!port.reads.empty() && !port.commandsUs.empty());
        const ScriptPort::Read& last = port.reads.back();
        FUZZ_CHECK(last.atUs >= port.commandsUs.back());
        FUZZ_CHECK(last.bytes.size() == 2 && uint8_t(last.bytes[0]) == TamProtocol::Acknowledge);
    }
    if (result == -1) FUZZ_CHECK(outcome == TamProtocol::Outcome::PortNotOpen);
    if (result == -2) FUZZ_CHECK(outcome == TamProtocol::Outcome::NotResponding);
    if (result == -4) FUZZ_CHECK(outcome == TamProtocol::Outcome::RestartFailed);
    // A failed download says why, then, once a block went out, what it leaves the Kiv in.
    if (outcome == TamProtocol::Outcome::DownloadFailed || outcome == TamProtocol::Outcome::PortLost) {
        const bool blockSent = !port.sends.empty();
        const QString unprogrammed = QStringLiteral(
            "port 1: the Kiv was left unprogrammed and will not work until it is programmed again");
        FUZZ_CHECK(link.protocol().leftUnprogrammed() == blockSent);
        FUZZ_CHECK(!blockSent || (!shown.isEmpty() && shown.last() == unprogrammed));
        const QString why = shown.value(shown.size() - (blockSent ? 2 : 1));
        if (outcome == TamProtocol::Outcome::DownloadFailed)
            FUZZ_CHECK(why.startsWith(QStringLiteral("Reply to download failed")) ||
                       why.startsWith(QStringLiteral("No reply to download")));
        else
            FUZZ_CHECK(why.startsWith(QStringLiteral("Port lost")));
    }
    return 0;
}
