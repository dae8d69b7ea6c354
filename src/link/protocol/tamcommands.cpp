// The commands after identification: the download's blocks and the restart, each with its
// acknowledgement, retries and the answers that come late.
#include "link/protocol/tamprotocol.h"

#include <QCoreApplication>

#include "config/configimage.h"
#include "config/linesettings.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/tamwire.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"

using namespace TamWire;

void TamProtocol::discardInput() {
    MSComm1.input();
}

bool TamProtocol::sendCommand(char command, const QByteArray& data) {
    if (m_waits.Unloading()) return false;
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'o', 8, 1});
    MSComm1.output(QByteArray(1, command));
    if (command == restartCommand) {
        // Once begun, a restart is finished whatever comes: half of one would leave the
        // device waiting for the rest.
        m_waits.timedWait(commandPauseMs);
    } else if (!m_waits.timedWaitUnlessUnloading(commandPauseMs)) {
        m_commandCut = true; // the Kiv waits for a block that will not come
        return false;
    }
    MSComm1.setSettings(PortSettings{ProgrammingRate, 'e', 8, 1});
    MSComm1.output(data);
    if (command == restartCommand) restartSent();
    return true;
}

TamProtocol::Reply TamProtocol::awaitAcknowledge(qint64 sentMs) {
    m_exchange.lastSendMs = sentMs;
    m_exchange.sendsMs.push_back(sentMs);
    m_waits.startTimer(m_waits.replyMs(ackWaitMs + MSComm1.replyAllowanceMs()));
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
