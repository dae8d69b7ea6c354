#include "link/protocol/tamlink.h"

#include "link/port/tracingcommport.h"

TamLink::TamLink(CommPort& port, Waits& waits) : m_port(&port), m_waits(&waits) {}

TamLink::TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
                 LinkView* view, Parts parts)
    : TamLink(port, waits) {
    build(parts, types, &prompts, view);
}

TamLink::TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, LinkView* view)
    : TamLink(port, waits) {
    build(Parts::Protocol, types, nullptr, view);
}

namespace {
// Port n of a link over the run's ports, or over one device as port 1.
std::unique_ptr<CommPort> makePort(PortFactory& ports, const QString& device, int n, Scheduler* scheduler) {
    if (device.isEmpty()) return scheduler ? ports.create(n, *scheduler) : ports.create(n);
    return n == 1 ? DevicePort(device) : std::unique_ptr<CommPort>();
}
} // namespace

TamLink::TamLink(PortFactory& ports, const QString& device)
    : TamLink([&ports, device](int n) { return makePort(ports, device, n, nullptr); },
              [&ports, device](int i, Scheduler& scheduler) {
                  return makePort(ports, device, i + 1, &scheduler);
              }) {
    m_device = device;
}

TamLink::TamLink(PortFactory& ports, ThreadedLines::MakerFn lines)
    : TamLink([&ports](int n) { return ports.create(n); }, std::move(lines)) {}

TamLink::TamLink(RoutedCommPort::MakerFn port, ThreadedLines::MakerFn lines)
    : m_ownWaits(std::make_unique<QtWaits>()), m_routed(std::make_unique<RoutedCommPort>(std::move(port))),
      m_lines(std::make_unique<ThreadedLines>(std::move(lines))), m_port(m_routed.get()),
      m_waits(m_ownWaits.get()) {}

TamLink::~TamLink() = default;

void TamLink::trace(std::function<void(const QString&)> line) {
    Q_ASSERT(m_parts == Parts::None);
    Waits* waits = m_waits;
    m_traced = std::make_unique<TracingCommPort>(
        *m_port, [waits] { return waits->nowMs(); }, std::move(line));
    if (!m_device.isEmpty()) m_traced->setPlace(m_device);
    m_port = m_traced.get();
}

void TamLink::build(Parts parts, const std::vector<TamTypeRecord>& types, Prompts* prompts, LinkView* view) {
    Q_ASSERT(m_parts == Parts::None && (parts < Parts::Search || prompts));
    m_parts = parts;
    if (parts == Parts::None) return;
    m_protocol = std::make_unique<TamProtocol>(*m_port, *m_waits, types, view);
    // Its messages name the device as the caller named it.
    if (!m_device.isEmpty()) m_protocol->setPortName(m_device);
    if (parts >= Parts::Search) m_search = std::make_unique<PortSearch>(*m_protocol, *prompts);
    if (parts >= Parts::Session)
        m_session = std::make_unique<ProgrammingSession>(*m_protocol, *m_search, *prompts);
}

namespace {
// A part asked for that was never built is a fault of the caller's code: it stops at once,
// saying which, in every build, rather than reading through a null pointer.
template <typename Part> Part& built(const std::unique_ptr<Part>& part, const char* name) {
    if (!part) qFatal("TamLink: %s asked for but not built", name);
    return *part;
}
} // namespace

TamProtocol& TamLink::protocol() const {
    return built(m_protocol, "the protocol");
}

PortSearch& TamLink::search() const {
    return built(m_search, "the search");
}

ProgrammingSession& TamLink::session() const {
    return built(m_session, "the session");
}

void TamLink::showNotices() {
    if (m_session) m_session->showNotices();
}

int32_t TamLink::Find_tam(bool restart) {
    const int32_t v = protocol().Find_tam(restart);
    showNotices();
    return v;
}

bool TamLink::restart_unit() {
    const bool ok = protocol().restart_unit();
    showNotices();
    return ok;
}

bool TamLink::download_data(int32_t count) {
    const bool ok = protocol().download_data(count);
    showNotices();
    return ok;
}
