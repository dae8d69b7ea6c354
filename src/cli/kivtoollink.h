#pragma once

#include "link/devicetypes/tamtypes.h"
#include "link/port/tracingcommport.h"
#include "link/protocol/linksession.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/tamlink.h"

#include <QString>

#include <memory>
#include <vector>

class Prompts;
class Scheduler;

namespace kivtool {

// The device types the search and identification know: the machine-wide table, as the
// editor loads it at start-up. A store that cannot be read is said once a run.
std::vector<TamTypeRecord> deviceTypes();

// The link as kivtool wires it, in this one place: the real waits, the port behind a
// port number (the per-user setting, "emulator" included) or the device at a path, the -v
// trace around it, and TamLink over that.
class KivtoolLink {
public:
    KivtoolLink(const QString& device, bool trace, Prompts& prompts, LinkView* view = nullptr);

    CommPort& port() { return m_traced ? static_cast<CommPort&>(*m_traced) : m_session.port; }
    // Port n as a line of a side-by-side search makes it, on the line's own thread and
    // scheduler.
    std::unique_ptr<CommPort> portOn(int n, Scheduler& scheduler);
    Waits& waits() { return m_session.waits; }
    TamLink& link() { return *m_link; }

private:
    QString m_device;
    DevicePorts m_ports;
    LinkSession m_session;
    std::unique_ptr<TracingCommPort> m_traced;
    std::vector<TamTypeRecord> m_types;
    std::unique_ptr<TamLink> m_link;
};

} // namespace kivtool
