#include "link/protocol/portsearch.h"

#include <QCoreApplication>

#include "link/port/commport.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "seams/prompts.h"

#include <exception>

namespace {
constexpr int activePortMs = 100;
} // namespace

QString PortSearch::FoundText(int32_t v, const std::vector<TamTypeRecord>& types) {
    const uint8_t code = uint8_t(v & 0xFF);
    QString text;
    if (code == TamTypeTable::KivReply)
        text = QStringLiteral("Serial Kiv ");
    else if (const TamTypeRecord* t = v != 0 ? TamTypeTable::findByReply(types, code) : nullptr)
        // Nothing identified is no code at all, even when the table has an unfilled row
        // whose Reply is 0.
        text = t->Name;
    else
        text = QString::fromLatin1(TamProtocol::NoDevice);
    return text + TamProtocol::VersionText(v);
}

PortSearch::PortSearch(TamProtocol& link, Prompts& prompts) : m_link(link), m_prompts(prompts) {}

void PortSearch::setRow(int i, const PortRow& r) {
    // Equal rows are dropped, so the view hears only of changes. A new PortRow field must also
    // join its operator==, or a change in that field alone would be lost here.
    if (m_rows[i] == r) return;
    m_rows[i] = r;
    m_link.view().rowChanged(i, r);
}

int PortSearch::checkedRow() const {
    for (int i = 0; i < Ports; ++i)
        if (m_rows[i].optionChecked) return i;
    return -1;
}

bool PortSearch::selectRow(int i) {
    // The range test comes first because it guards the indexing. After a search a row can be
    // visible yet not enabled, when its port opened but no Kiv answered; such a row is refused.
    if (i < 0 || i >= Ports || !m_rows[i].optionVisible || !m_rows[i].optionEnabled) return false;
    choosePort(i);
    return true;
}

int PortSearch::onlyKivRow() const {
    int only = -1;
    for (int i = 0; i < Ports; ++i) {
        if (!m_rows[i].optionVisible || !m_rows[i].optionEnabled) continue;
        if (only >= 0) return -1;
        only = i;
    }
    return only;
}

void PortSearch::choosePort(int i) {
    // Goes through every row so that the earlier check is removed; an i outside the rows leaves
    // none checked.
    for (int j = 0; j < Ports; ++j) {
        PortRow r = m_rows[j];
        r.optionChecked = j == i;
        setRow(j, r);
    }
}

void PortSearch::set_active_port() {
    CommPort& MSComm1 = m_link.port();
    // Closed first, because a routed port picks its backend only when it opens, so a new number
    // would not affect one already open. With no row checked the port stays closed.
    if (MSComm1.portOpen()) MSComm1.setPortOpen(false);
    for (int i = 0; i < Ports; ++i) {
        if (!m_rows[i].optionChecked) continue;
        MSComm1.setCommPort(i + 1);
        MSComm1.setPortOpen(true);
        m_link.waits().timedWait(activePortMs);
    }
}

PortRow PortSearch::probe(TamProtocol& link, int i, PortRow r, QStringList& warnings) {
    CommPort& MSComm1 = link.port();
    // A probe must not stop the search: whatever goes wrong, close and go on.
    try {
        MSComm1.setCommPort(i + 1);
        r.notOpened = false;
        r.openError.clear();
        r.openResult = DeviceProbe::Opens;
        r.openDevice.clear();
        MSComm1.setPortOpen(true);
        if (!MSComm1.portOpen()) {
            r.notOpened = true;
            r.openError = MSComm1.errorString();
            r.openResult = MSComm1.openResult();
            r.openDevice = MSComm1.deviceName();
            r.typeText = QString::fromLatin1(TamProtocol::NoDevice);
            r.optionEnabled = false;
            r.typeVisible = false;
        } else {
            if (const QString warning = MSComm1.openWarning(); !warning.isEmpty())
                warnings << QCoreApplication::translate("TamLink", "port %1: %2").arg(i + 1).arg(warning);
            const int32_t v = link.Find_tam(true);
            r.typeVisible = true;
            r.typeEnabled = uint8_t(v & 0xFF) == TamTypeTable::KivReply;
            if (r.typeEnabled) r.optionEnabled = true;
            r.typeText = FoundText(v, link.types());
        }
    } catch (const std::exception&) {
    }
    if (MSComm1.portOpen()) MSComm1.setPortOpen(false);
    return r;
}

void PortSearch::search_for_tam() {
    m_link.clearLeftInProgramming();
    m_openWarnings.clear();
    LinkView& view = m_link.view();
    view.searchStarting();
    for (int i = 0; i < Ports; ++i) {
        PortRow r = m_rows[i];
        r.blankingVisible = true;
        r.optionChecked = false;
        r.optionEnabled = false;
        r.optionVisible = false;
        setRow(i, r);
    }
    if (!m_searchLines) {
        for (int i = 0; i < Ports; ++i) {
            PortRow r = probe(m_link, i, m_rows[i], m_openWarnings);
            TamProtocol::ShowNotices(m_prompts, m_link.takeNotices());
            r.blankingVisible = false;
            setRow(i, r);
        }
    } else {
        // Each port on its own line, with its own port object, waits and link; the rows
        // are shown here, on this thread, as each line ends.
        std::array<PortRow, Ports> found = m_rows;
        std::array<QStringList, Ports> left;
        std::array<QStringList, Ports> warnings;
        m_searchLines->run(
            Ports, m_link.waits(), m_prompts,
            [&](SideLine& line) {
                TamLink lineLink(line.port, line.waits, m_link.types());
                TamProtocol& one = lineLink.protocol();
                found[line.index] = probe(one, line.index, found[line.index], warnings[line.index]);
                TamProtocol::ShowNotices(line.prompts, one.takeNotices());
                left[line.index] = one.leftInProgrammingPorts();
            },
            [&](int i) {
                PortRow r = found[i];
                r.blankingVisible = false;
                setRow(i, r);
            });
        for (const QStringList& l : left)
            m_link.addLeftInProgramming(l);
        for (const QStringList& w : warnings)
            m_openWarnings += w;
    }
    for (int i = 0; i < Ports; ++i) {
        PortRow r = m_rows[i];
        r.optionVisible = r.typeVisible;
        r.optionChecked = false;
        setRow(i, r);
    }
    // A search has no other way to tell it: every caller gets the same words.
    for (const QString& port : m_link.leftInProgrammingPorts())
        m_prompts.message(QCoreApplication::translate("TamLink", "Warning!"),
                          TamProtocol::LeftInProgrammingText(port), PromptIcon::Exclamation,
                          PromptButtons::Ok, PromptAnswer::Ok);
    view.searchFinished();
}
