/*
 * Wraps three protocol operations so their notices are shown as they end; the base methods are not
 * virtual, so calls made inside TamProtocol bypass these wrappers.
 */
#include "link/protocol/tamlink.h"

TamLink::TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
                 LinkView* view)
    : TamProtocol(port, waits, types, view), m_search(*this, prompts), m_session(*this, m_search, prompts) {}

int32_t TamLink::Find_tam(bool restart) {
    const int32_t v = TamProtocol::Find_tam(restart);
    m_session.showNotices();
    return v;
}

bool TamLink::restart_unit() {
    const bool ok = TamProtocol::restart_unit();
    m_session.showNotices();
    return ok;
}

bool TamLink::download_data(int32_t count) {
    const bool ok = TamProtocol::download_data(count);
    // A download ended by a stop returns false without adding a notice.
    m_session.showNotices();
    return ok;
}
