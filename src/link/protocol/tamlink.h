#pragma once

#include "link/protocol/linkview.h"
#include "link/protocol/portsearch.h"
#include "link/protocol/programmingsession.h"
#include "link/protocol/tamprotocol.h"

class CommPort;
class Prompts;
class SideBySide;
class ProductionLog;
class Waits;

// The three parts of the link over one serial port, put together as one: the protocol
// object (this, its base), the port search and the programming session, sharing the
// port, the waits and the prompts. One implementation for the programming dialog, the test
// console and kivtool. The protocol's operations that can end in a message show it here,
// through the prompts, when they end.
class TamLink : public TamProtocol {
public:
    TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
            LinkView* view = nullptr);

    TamProtocol& protocol() { return *this; }
    PortSearch& search() { return m_search; }
    const PortSearch& search() const { return m_search; }
    ProgrammingSession& session() { return m_session; }

    // The protocol's operations, their messages shown.
    int32_t Find_tam(bool restart);
    bool restart_unit();
    bool download_data(int32_t count);
    // The session's attempt, its messages and question shown: see ProgrammingSession.
    int16_t Configure_Tam(int32_t identified = 0) { return m_session.Configure_Tam(identified); }

    // The search's.
    void search_for_tam() { m_search.search_for_tam(); }
    void setSearchLines(SideBySide* lines) { m_search.setSearchLines(lines); }
    const PortRow& row(int i) const { return m_search.row(i); }
    bool selectRow(int i) { return m_search.selectRow(i); }
    void choosePort(int i) { m_search.choosePort(i); }
    void set_active_port() { m_search.set_active_port(); }
    const QStringList& openWarnings() const { return m_search.openWarnings(); }

    // The session's.
    int ProgramKivs(bool opened = false) { return m_session.ProgramKivs(opened); }
    void setLog(ProductionLog* log, const QString& where = QString()) { m_session.setLog(log, where); }
    bool logFailed() const { return m_session.logFailed(); }

private:
    PortSearch m_search;
    ProgrammingSession m_session;
};
