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

void TamProtocol::portLost() {
    const QString why = MSComm1.errorString();
    MSComm1.setPortOpen(false);
    m_outcome = Outcome::PortLost;
    error(why.isEmpty() ? QCoreApplication::translate("TamLink", "Port lost")
                        : QCoreApplication::translate("TamLink", "Port lost: %1").arg(why));
}

void TamProtocol::startAttempt() {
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
}

TamProtocol::Outcome TamProtocol::Configure_Tam(int32_t identified) {
    startAttempt();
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
