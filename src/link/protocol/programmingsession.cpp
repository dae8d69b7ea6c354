#include "link/protocol/programmingsession.h"

#include <QCoreApplication>

#include "link/port/commport.h"
#include "link/protocol/portsearch.h"
#include "link/protocol/productionlog.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"

ProgrammingSession::ProgrammingSession(TamProtocol& link, PortSearch& search, Prompts& prompts)
    : m_link(link), m_search(search), m_prompts(prompts) {}

void ProgrammingSession::showNotices() {
    TamProtocol::ShowNotices(m_prompts, m_link.takeNotices());
}

int16_t ProgrammingSession::Configure_Tam(int32_t identified) {
    using Outcome = TamProtocol::Outcome;
    const Outcome outcome = m_link.Configure_Tam(identified);
    // Shown before the outcome is mapped, so what the attempt had to tell comes ahead of the
    // question about another Kiv.
    showNotices();
    switch (outcome) {
    case Outcome::PortNotOpen:
        return -1;
    case Outcome::NotResponding:
        return -2;
    case Outcome::RestartFailed:
        return -4;
    case Outcome::Programmed: {
        if (!m_askAnother) return 0;
        const PromptAnswer a =
            m_prompts.message(QCoreApplication::translate("TamLink", "All sent ok"),
                              QCoreApplication::translate("TamLink", "Program another kiv"),
                              PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
        return a == PromptAnswer::Yes ? 1 : 0;
    }
    // These give 0 just as a programmed Kiv with no other wanted does, so 0 alone does not tell
    // success from failure; lastOutcome() does.
    case Outcome::None:
    case Outcome::DownloadFailed:
    case Outcome::Interrupted:
    case Outcome::PortLost:
        break;
    }
    return 0;
}

int ProgrammingSession::ProgramKivs(bool opened) {
    CommPort& MSComm1 = m_link.port();
    Waits& waits = m_link.waits();
    int programmed = 0;
    int16_t r = 0;
    m_logFailed = false;
    for (int attempt = 0;; ++attempt) {
        Next next;
        if (attempt > 0 || m_beforeFirst) {
            if (m_between)
                next = m_between(attempt);
            else
                next.go = r > 0 && !waits.Unloading();
            if (!next.go) break;
        }
        // Each opening costs the port's settle time again; a device the hook identified is
        // programmed on the port as it is.
        int32_t identified = next.identified;
        if (!((attempt == 0 && opened) || identified != 0) || !MSComm1.portOpen()) {
            m_search.set_active_port();
            identified = 0;
        }
        m_link.view().attemptStarting();
        const QDateTime startedAt = next.startedAt.isValid() ? next.startedAt : QDateTime::currentDateTime();
        const qint64 startedMs = next.startedMs >= 0 ? next.startedMs : waits.nowMs();
        r = Configure_Tam(identified);
        if (m_link.lastOutcome() == TamProtocol::Outcome::Programmed) ++programmed;
        if (m_attemptEnded || m_log) {
            const ProductionLog::Entry entry = attemptEntry(startedAt, startedMs);
            if (m_attemptEnded) m_attemptEnded(entry);
            // The Kivs after a line that could not be written would go unrecorded.
            if (m_log && !logAttempt(entry)) break;
        }
    }
    if (MSComm1.portOpen()) MSComm1.setPortOpen(false);
    return programmed;
}

ProductionLog::Entry ProgrammingSession::attemptEntry(const QDateTime& startedAt, qint64 startedMs) const {
    QString where = m_logWhere;
    if (where.isEmpty() && m_search.checkedRow() >= 0)
        where = QStringLiteral("port %1").arg(m_search.checkedRow() + 1); // the same in every language
    // The time until the outcome was known, without the time a message or the question
    // waited for the user.
    const qint64 endMs = m_link.attemptEndMs() >= 0 ? m_link.attemptEndMs() : m_link.waits().nowMs();
    return ProductionLog::Entry{startedAt,
                                where,
                                m_link.lastIdentification(),
                                m_link.lastOutcome(),
                                double(endMs - startedMs) / 1000.0,
                                m_link.image()};
}

bool ProgrammingSession::logAttempt(const ProductionLog::Entry& entry) {
    if (m_log->append(entry)) return true;
    m_logFailed = true;
    TamProtocol::ShowNotices(
        m_prompts, {{QString(), QStringLiteral("%1: %2").arg(m_log->path(), m_log->errorString())}});
    return false;
}
