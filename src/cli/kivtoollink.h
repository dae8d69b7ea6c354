#pragma once

#include "link/devicetypes/tamtypes.h"
#include "link/protocol/deviceports.h"
#include "link/protocol/tamlink.h"

#include <QString>

#include <memory>
#include <vector>

class Prompts;

namespace kivtool {

// The device types the search and identification know: the machine-wide table, as the
// editor loads it at start-up. A store that cannot be read is said once a run.
std::vector<TamTypeRecord> deviceTypes();

// The link as kivtool wires it: a TamLink over the real waits and the port behind a port
// number (the per-user setting, "emulator" included) or the device at a path, with the -v
// trace around it. Its protocol parts go as far as parts; from Parts::Protocol on, the
// device types are loaded for them.
class KivtoolLink {
public:
    KivtoolLink(const QString& device, bool trace, Prompts& prompts,
                TamLink::Parts parts = TamLink::Parts::Session, LinkView* view = nullptr);

    CommPort& port() { return m_link.port(); }
    Waits& waits() { return m_link.waits(); }
    TamLink& link() { return m_link; }
    // The device types the parts know; empty without them.
    const std::vector<TamTypeRecord>& types() const { return m_types; }

private:
    DevicePorts m_ports;
    std::vector<TamTypeRecord> m_types;
    TamLink m_link;
};

} // namespace kivtool
