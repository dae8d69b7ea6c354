#include "link/protocol/tamprotocol.h"

#include <QCoreApplication>

#include "config/configimage.h"
#include "config/linesettings.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"

#include <algorithm>
#include <exception>

namespace {
const char identifyRequest[] = "\xFFSETTAM";
constexpr int identifyRequestLength = 7;
constexpr int identifyPauseMs = 10;
constexpr int identifyReplyMs = 100;
constexpr int ackWaitMs = 500;
constexpr int restartSettleMs = 100;
constexpr int commandPauseMs = 10;
constexpr int breakMs = 200;
constexpr int dumbRestartMs = 3000;
constexpr int activePortMs = 100;
constexpr int passes = 3;
constexpr char restartCommand = '3';
const QByteArray restartData(1, char(0xFF));
constexpr char blockCommand = 0x11;
constexpr int retries = 3;
} // namespace

const std::vector<QString>& TamProtocol::IdentifySettings() {
    static const std::vector<QString> settings = [] {
        std::vector<BaudRow> rows(BaudRows.begin(), BaudRows.end());
        std::sort(rows.begin(), rows.end(), [](const BaudRow& a, const BaudRow& b) {
            if ((a.index == DefaultBaudIndex) != (b.index == DefaultBaudIndex))
                return a.index == DefaultBaudIndex;
            return a.rate > b.rate;
        });
        std::vector<QString> texts;
        for (const BaudRow& r : rows)
            texts.push_back(QStringLiteral("%1,n,8,2").arg(r.rate));
        return texts;
    }();
    return settings;
}

TamProtocol::TamProtocol(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types,
                         LinkView* view)
    : MSComm1(port), m_waits(waits), m_types(types), m_view(view ? *view : m_noView) {}

namespace {
uint8_t sum8(const QByteArray& bytes) {
    uint8_t sum = 0;
    for (char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    return sum;
}
} // namespace

bool TamProtocol::FrameCheck(const QByteArray& frame) {
    return sum8(frame) == 0xFF;
}

QByteArray TamProtocol::DownloadBlock(const QByteArray& image, int k) {
    QByteArray block;
    block.append(char((k >> 8) & 0xFF)).append(char(k & 0xFF));
    for (int j = 0; j < 8; ++j) {
        const int at = 8 * k + j;
        block.append(at < image.size() ? image[at] : '\0');
    }
    block.append(char(0xFF - sum8(block)));
    return block;
}

QString TamProtocol::VersionText(int32_t identification) {
    if (identification == 0) return QString();
    return QStringLiteral("%1.%2").arg((identification >> 8) & 0xFF).arg((identification >> 16) & 0xFF);
}

QString TamProtocol::ProgressLabel(int p) {
    return QString::number(p / 10.0, 'f', 1) + QLatin1Char('%');
}

void TamProtocol::discardInput() {
    MSComm1.input();
}

void TamProtocol::error(const QString& text, const QString& title) {
    if (m_attemptEndMs < 0) m_attemptEndMs = m_waits.nowMs();
    m_notices.push_back({title, text});
}

std::vector<LinkNotice> TamProtocol::takeNotices() {
    std::vector<LinkNotice> taken;
    taken.swap(m_notices);
    return taken;
}

void TamProtocol::ShowNotices(Prompts& prompts, const std::vector<LinkNotice>& notices) {
    for (const LinkNotice& n : notices)
        prompts.message(n.title.isEmpty() ? QCoreApplication::translate("TamLink", "Error!") : n.title,
                        n.text, PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
}

QString TamProtocol::portName() const {
    return m_portName.isEmpty() ? QCoreApplication::translate("TamLink", "port %1").arg(MSComm1.commPort())
                                : m_portName;
}

QString TamProtocol::LeftInProgrammingText(const QString& port) {
    return QCoreApplication::translate(
               "TamLink", "%1: stopped before the Kiv could be restarted: it may stay in programming mode, "
                          "not answering its codes, until it is powered off and on")
        .arg(port);
}

QString TamProtocol::LeftUnprogrammedText(const QString& port) {
    return QCoreApplication::translate(
               "TamLink", "%1: the Kiv was left unprogrammed and will not work until it is programmed again")
        .arg(port);
}

QString TamProtocol::AnswersLateText(const QString& where, int exchange, int lateMs) {
    const QString what = exchange == IdentifyExchange
                             ? QCoreApplication::translate("TamLink", "identification")
                         : exchange < 0 ? QCoreApplication::translate("TamLink", "restart")
                                        : QCoreApplication::translate("TamLink", "block %1").arg(exchange);
    return QCoreApplication::translate("TamLink", "%1: the Kiv answers late (%2, %3 ms)")
        .arg(where, what, QString::number(lateMs));
}

void TamProtocol::send_break() {
    // A stop before the first byte sends nothing, and one during the pause ends it: the
    // request after it looks at the stop too.
    if (m_waits.Unloading()) return;
    MSComm1.setSettings(QStringLiteral("110,n,8,2"));
    MSComm1.output(QByteArray(1, '\0'));
    m_waits.timedWaitUnlessUnloading(breakMs);
}

TamProtocol::Probe TamProtocol::identifyStep(const QString& settings, int32_t& value) {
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
    m_waits.startTimer(identifyReplyMs + MSComm1.replyAllowanceMs());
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
    identifyStep(QStringLiteral("%1,n,8,2").arg(row->rate), value);
    restartIfAnswered();
    return value;
}

int32_t TamProtocol::IdentifyForDownload(int baudIndex) {
    const BaudRow* row = BaudRowAt(baudIndex);
    if (!row) return 0;
    int32_t value = 0;
    const Probe probe = identifyStep(QStringLiteral("%1,n,8,2").arg(row->rate), value);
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
        for (const QString& settings : IdentifySettings()) {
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
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'o', 8, 1}.text());
    MSComm1.output(QByteArray(1, restartCommand));
    m_waits.timedWait(commandPauseMs);
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'e', 8, 1}.text());
    MSComm1.output(restartData);
    // Time for the byte to leave before the caller closes the port.
    m_waits.timedWait(commandPauseMs);
    if (!MSComm1.portOpen()) m_leftInProgramming << portName();
}

void TamProtocol::quietRestart() {
    discardInput();
    if (!sendCommand(restartCommand, restartData)) return;
    m_waits.startTimer(ackWaitMs + MSComm1.replyAllowanceMs());
    m_waits.replyWait(MSComm1, 2, Waits::Threshold::Reaches);
    discardInput();
}

bool TamProtocol::sendCommand(char command, const QByteArray& data) {
    if (m_waits.Unloading()) return false;
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'o', 8, 1}.text());
    MSComm1.output(QByteArray(1, command));
    if (command == restartCommand) {
        // Once begun, a restart is finished whatever comes: half of one would leave the
        // device waiting for the rest.
        m_waits.timedWait(commandPauseMs);
    } else if (!m_waits.timedWaitUnlessUnloading(commandPauseMs)) {
        m_commandCut = true; // the Kiv waits for a block that will not come
        return false;
    }
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'e', 8, 1}.text());
    MSComm1.output(data);
    if (command == restartCommand) restartSent();
    return true;
}

TamProtocol::Reply TamProtocol::awaitAcknowledge(qint64 sentMs) {
    m_exchange.lastSendMs = sentMs;
    m_exchange.sendsMs.push_back(sentMs);
    m_waits.startTimer(ackWaitMs + MSComm1.replyAllowanceMs());
    m_waits.processEvents();
    if (m_waits.Unloading()) return Reply::Unloading;
    if (!MSComm1.portOpen()) return Reply::PortLost;
    if (!m_waits.replyWait(MSComm1, 2, Waits::Threshold::Reaches))
        return m_waits.Unloading() ? Reply::Unloading : Reply::PortLost;
    if (!MSComm1.portOpen()) return Reply::PortLost;
    // A lone byte, even F0, is no answer; it is dropped before the next send.
    const int n = MSComm1.inBufferCount();
    if (n <= 1) {
        m_exchange.owed = true;
        m_exchange.kept = n;
        return Reply::None;
    }
    return classifyReply(MSComm1.input());
}

TamProtocol::Reply TamProtocol::classifyReply(const QByteArray& reply) {
    // The device's answer is two bytes: with F0 first it took the command, whatever the
    // second. More bytes in one wait are no acknowledgement, even when they start with F0:
    // stray bytes on the line can, and then what follows them may be a refusal.
    m_exchange.lastReply = reply;
    noteAnswers(reply.size(), true);
    if (reply.size() == 2 && uint8_t(reply[0]) == Acknowledge) return Reply::Acknowledged;
    m_exchange.owed = true;
    bool acknowledgements = reply.size() % 2 == 0;
    for (int i = 0; acknowledgements && i < reply.size(); i += 2)
        acknowledgements = uint8_t(reply[i]) == Acknowledge;
    if (acknowledgements) {
        // Two acknowledgements or more in one wait: the device, or something on the line,
        // answered twice. Said as it is; no refusal, and no answer late either.
        m_exchange.twice = true;
        return Reply::Twice;
    }
    return Reply::Refused;
}

void TamProtocol::noteAnswers(int n, bool inWait) {
    Exchange& x = m_exchange;
    for (int i = 0; i < qMax(1, n / 2); ++i) {
        if (x.answers >= int(x.sendsMs.size())) break;
        const qint64 sentMs = x.sendsMs[size_t(x.answers++)];
        // In a wait, an answer is late only when there is proof of it outside a wait.
        const qint64 lateMs = m_waits.nowMs() - sentMs;
        if (inWait || lateMs <= ackWaitMs) continue;
        x.late = true;
        if (!m_lateSaid) {
            m_lateSaid = true;
            m_view.answersLate(x.block, int(lateMs));
        }
    }
}

void TamProtocol::dropBeforeSend() {
    const int n = MSComm1.inBufferCount();
    if (n > m_exchange.kept) noteAnswers(n - m_exchange.kept, false);
    m_exchange.kept = 0;
    discardInput();
}

void TamProtocol::dumb_restart_unit() {
    discardInput();
    if (!sendCommand(restartCommand, restartData)) return;
    m_waits.timedWaitUnlessUnloading(dumbRestartMs);
}

bool TamProtocol::restart_unit() {
    m_exchange = Exchange();
    m_exchange.block = RestartExchange;
    for (int left = retries;; --left) {
        dropBeforeSend();
        if (!sendCommand(restartCommand, restartData)) return false;
        Reply reply = awaitAcknowledge(m_waits.nowMs());
        if (reply == Reply::Acknowledged) {
            reply = afterRestartAcknowledged();
            if (reply == Reply::Acknowledged) return true;
        }
        if (reply == Reply::Unloading) return false;
        if (reply == Reply::PortLost) {
            // A probe during a search stays quiet; the restart of a download reports it.
            if (m_downloading) portLost();
            return false;
        }
        if (left == 0) {
            // An answer that came too late is no refusal, and two are not none.
            const QString why =
                m_exchange.twice
                    ? QCoreApplication::translate("TamLink", "Reply fail to restart: the Kiv answered twice")
                : m_exchange.late
                    ? QCoreApplication::translate("TamLink", "No reply to restart: no answer in time")
                : reply == Reply::Refused ? QCoreApplication::translate("TamLink", "Reply fail to restart")
                                          : QCoreApplication::translate("TamLink", "No reply to restart");
            error(QStringLiteral("%1: %2").arg(portName(), why));
            return false;
        }
    }
}

TamProtocol::Reply TamProtocol::afterRestartAcknowledged() {
    // No command follows the restart to read what comes after its acknowledgement, as the
    // next block's does for a block: what comes within restartSettleMs is read with it, so
    // that noise shaped like an acknowledgement ahead of a refusal is no restart.
    const QByteArray acknowledgement = m_exchange.lastReply;
    m_waits.startTimer(restartSettleMs);
    while (m_waits.timerEnabled()) {
        // A stop or the port's loss now leaves the acknowledgement as it came.
        if (m_waits.Unloading() || !MSComm1.portOpen()) return Reply::Acknowledged;
        m_waits.processEvents();
    }
    if (!MSComm1.portOpen() || MSComm1.inBufferCount() == 0) return Reply::Acknowledged;
    // The answer counted already; what follows is read with it as one reply.
    m_exchange.answers = qMax(0, m_exchange.answers - 1);
    return classifyReply(acknowledgement + MSComm1.input());
}

bool TamProtocol::download_data(int32_t count) {
    // Rounded up without count + 7, which overflows for the largest counts.
    const int blockCount = count <= 0 ? 0 : count / 8 + (count % 8 != 0);
    discardInput();
    for (int k = 0; k < blockCount; ++k) {
        const QByteArray block = DownloadBlock(m_image, k);
        m_failedBlock = k; // until it is through
        m_exchange = Exchange();
        m_exchange.block = k;
        for (int left = retries;; --left) {
            dropBeforeSend();
            if (!sendCommand(blockCommand, block)) return false;
            // From the first block on, a stop leaves the Kiv holding part of an image.
            m_blockSent = true;
            m_answered = false;
            // The Kiv's answers carry no number, but every send of a block carries the
            // same bytes: an answer late from an earlier send of this block, read now,
            // still answers this block. What is owed when the block is done, settle()
            // drops before the next one, so it never answers another block.
            const Reply reply = awaitAcknowledge(m_waits.nowMs());
            if (reply == Reply::Acknowledged) break;
            if (reply == Reply::Unloading) return false;
            if (reply == Reply::PortLost) {
                portLost();
                return false;
            }
            if (left == 0) {
                error(m_exchange.twice ? QCoreApplication::translate(
                                             "TamLink", "Reply to download failed: the Kiv answered twice")
                      : m_exchange.late
                          ? QCoreApplication::translate("TamLink", "No reply to download: no answer in time")
                      : reply == Reply::Refused
                          ? QCoreApplication::translate("TamLink", "Reply to download failed")
                          : QCoreApplication::translate("TamLink", "No reply to download"),
                      QCoreApplication::translate("TamLink", "Error!  %1").arg(k));
                return false;
            }
        }
        const int p = int(qint64(k) * 1000 / blockCount);
        m_view.progressChanged(ProgressLabel(p), p);
        if (!settle()) {
            if (!m_waits.Unloading()) portLost();
            return false;
        }
    }
    m_failedBlock = -1;
    m_view.progressChanged(QStringLiteral("100%"), 1000);
    return true;
}

bool TamProtocol::settle() {
    // The answers carry no number, so counting bytes cannot tell which send an answer is
    // for: once any is owed, the line is drained for the whole time an answer may take.
    dropBeforeSend();
    const qint64 leftMs = m_exchange.lastSendMs + LateReplyLimitMs - m_waits.nowMs();
    if (!m_exchange.owed || leftMs <= 0) return MSComm1.portOpen();
    m_waits.startTimer(int(leftMs));
    while (m_waits.timerEnabled()) {
        if (m_waits.Unloading() || !MSComm1.portOpen()) return false;
        m_waits.processEvents();
        dropBeforeSend();
    }
    return !m_waits.Unloading() && MSComm1.portOpen();
}

void TamProtocol::portLost() {
    const QString why = MSComm1.errorString();
    MSComm1.setPortOpen(false);
    m_outcome = Outcome::PortLost;
    error(why.isEmpty() ? QCoreApplication::translate("TamLink", "Port lost")
                        : QCoreApplication::translate("TamLink", "Port lost: %1").arg(why));
}

TamProtocol::Outcome TamProtocol::Configure_Tam(int32_t identified) {
    m_outcome = Outcome::None;
    m_identification = 0;
    m_failedBlock = -1;
    m_attemptEndMs = -1;
    m_downloading = false;
    m_leftUnprogrammed = false;
    m_blockSent = false;
    m_commandCut = false;
    m_lateSaid = false;
    m_identify.lateSaid = false;
    m_leftInProgramming.clear();
    m_notices.clear();
    m_view.progressChanged(QStringLiteral("0%"), 0);
    m_view.pleaseWaitShown();
    if (!MSComm1.portOpen()) {
        m_outcome = Outcome::PortNotOpen;
        error(PortNotOpenText(MSComm1.commPort(), MSComm1.deviceName(), MSComm1.errorString()));
        return m_outcome;
    }
    const int32_t v = identified != 0 ? identified : Find_tam(false);
    m_identification = v;
    // Closing the dialog ends the attempt without a message, and without a Kiv left in
    // programming mode where the port allows.
    if (m_waits.Unloading()) {
        restartIfAnswered();
        m_outcome = Outcome::Interrupted;
        return m_outcome;
    }
    if (!MSComm1.portOpen()) {
        portLost();
        return m_outcome;
    }
    if (v == 0) {
        m_outcome = Outcome::NotResponding;
        error(QCoreApplication::translate("TamLink", "Kiv not responding"));
        return m_outcome;
    }
    // Only a Kiv takes a Kiv's image: another known device on the port is not written to,
    // only restarted, since it answered.
    if ((v & 0xFF) != TamTypeTable::KivReply) {
        restartIfAnswered();
        m_outcome = Outcome::NotResponding;
        const TamTypeRecord* t = TamTypeTable::findByReply(m_types, uint8_t(v & 0xFF));
        const QString name = t ? t->Name.trimmed() : QCoreApplication::translate("TamLink", "device");
        error(QCoreApplication::translate("TamLink", "%1: a %2 answered, not a Kiv").arg(portName(), name));
        return m_outcome;
    }
    m_downloading = true;
    const bool sent = download_data(KivImage::Size);
    const bool restarted = sent && restart_unit();
    m_downloading = false;
    if (m_waits.Unloading() && !restarted) {
        m_outcome = Outcome::Interrupted;
        // Stopped before any block went out: the Kiv keeps its image and only needs its
        // restart.
        if (m_blockSent)
            m_leftUnprogrammed = true;
        else
            restartIfAnswered();
        return m_outcome;
    }
    if (m_outcome != Outcome::PortLost && !sent) m_outcome = Outcome::DownloadFailed;
    if (m_outcome == Outcome::PortLost || m_outcome == Outcome::DownloadFailed) {
        // Not restarted, the Kiv waits in programming mode with part of the image.
        if (m_blockSent) {
            m_leftUnprogrammed = true;
            m_notices.push_back(
                {QCoreApplication::translate("TamLink", "Warning!"), LeftUnprogrammedText(portName())});
        }
        return m_outcome;
    }
    if (restarted) {
        m_outcome = Outcome::Programmed;
        m_attemptEndMs = m_waits.nowMs();
        return m_outcome;
    }
    m_outcome = Outcome::RestartFailed;
    error(QCoreApplication::translate(
        "TamLink", "Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering the "
                   "kiv off/wait/on and reprogram again"));
    return m_outcome;
}
