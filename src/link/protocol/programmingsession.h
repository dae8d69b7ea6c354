#pragma once

#include "link/protocol/productionlog.h"
#include "link/protocol/tamprotocol.h"

#include <QDateTime>
#include <QString>

#include <functional>

class PortSearch;
class Prompts;

// The programming of Kivs one after another on the checked port: the loop, the questions
// and messages it shows, and the production log it writes, over a protocol object and the
// search whose checked row names the port.
class ProgrammingSession {
public:
    // What comes before the next attempt: whether there is one, and a device already
    // identified and left in programming mode on the open port (0 for none: the attempt
    // opens the checked row's port again and identifies first). The log line of the
    // attempt starts at startedAt and startedMs (the waits' clock) where these are set,
    // else when the attempt starts.
    struct Next {
        bool go = false;
        int32_t identified = 0;
        QDateTime startedAt;
        qint64 startedMs = -1;
    };
    // Asked before every attempt after the first, or before every attempt at all with
    // beforeFirst: it may wait for the next unit, or end the loop. Without it, another
    // attempt follows while the answer to "Program another kiv" is yes and nothing has
    // stopped the loop.
    using BetweenAttempts = std::function<Next(int attempt)>;

    ProgrammingSession(TamProtocol& link, PortSearch& search, Prompts& prompts);

    // One attempt on the open port, its messages and its question shown: 1 programmed,
    // user wants another; 0 failed, interrupted or no other wanted; -1 port not open; -2 no
    // Kiv answered; -4 restart not acknowledged. identified as TamProtocol::Configure_Tam
    // takes it.
    int16_t Configure_Tam(int32_t identified = 0);
    // The programming loop: opens the port of the checked row and programs the Kiv on it,
    // again on the same port while Configure_Tam gives 1 and nothing has stopped it (or as
    // the hook between attempts says), then closes the port. Returns how many Kivs took
    // their image and restarted; the protocol's lastOutcome() tells how the last attempt
    // ended. With opened, the caller has just opened the port of the checked row
    // (set_active_port), and the first attempt takes it as it is.
    int ProgramKivs(bool opened = false);
    void setBetweenAttempts(BetweenAttempts between, bool beforeFirst = false) {
        m_between = std::move(between);
        m_beforeFirst = beforeFirst;
    }
    // Whether an attempt that programmed its Kiv asks "Program another kiv"; without the
    // question, the answer is no.
    void setAskAnother(bool ask) { m_askAnother = ask; }

    // The production log ProgramKivs appends one line to after each attempt, or nullptr
    // for none; where names the port in it, "port N" of the checked row when empty. The
    // log must be open and outlive the programming. A line that cannot be written shows
    // "Error!" with the log's path and reason and ends the programming.
    void setLog(ProductionLog* log, const QString& where = QString()) {
        m_log = log;
        m_logWhere = where;
    }
    // Called after each attempt with its line of the log (whether or not there is a log),
    // before the log gets it: how kivtool program --json reports each Kiv.
    void setAttemptEnded(std::function<void(const ProductionLog::Entry&)> ended) {
        m_attemptEnded = std::move(ended);
    }
    // The last programming ended because its log could not be written.
    bool logFailed() const { return m_logFailed; }
    // Shows what the protocol has to tell the user, and forgets it.
    void showNotices();

private:
    // The log's line of the attempt that started at startedAt (nowMs startedMs).
    ProductionLog::Entry attemptEntry(const QDateTime& startedAt, qint64 startedMs) const;
    // Appends it to m_log.
    bool logAttempt(const ProductionLog::Entry& entry);

    TamProtocol& m_link;
    PortSearch& m_search;
    Prompts& m_prompts;
    BetweenAttempts m_between;
    std::function<void(const ProductionLog::Entry&)> m_attemptEnded;
    bool m_beforeFirst = false;
    bool m_askAnother = true;
    ProductionLog* m_log = nullptr;
    QString m_logWhere;
    bool m_logFailed = false;
};
