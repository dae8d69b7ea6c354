#include "cli/kivtoollink.h"

#include "cli/console.h"
#include "cli/kivtool.h"
#include "link/devicetypes/machinestore.h"

namespace kivtool {

std::vector<TamTypeRecord> deviceTypes() {
    // Read, never written: search, send and show leave no file behind.
    MachineStore store(MachineStore::DefaultPath(), MachineStore::ReadOnly);
    TamTypeTable table(store);
    table.LoadTamTypes();
    // Said once a run, however many links load the table.
    static bool told = false;
    if (!told && !table.StoreReadError().isEmpty()) {
        told = true;
        error(Text::tr("cannot read the device types: %1; using the built-in ones")
                  .arg(table.StoreReadError()));
    }
    return table.TamTypes;
}

KivtoolLink::KivtoolLink(const QString& device, bool trace, Prompts& prompts, LinkView* view)
    : m_device(device),
      // A device given by its path is port 1; the other ports are not there.
      m_session([this](int n) {
          if (m_device.isEmpty()) return m_ports.factory.create(n);
          return n == 1 ? DevicePort(m_device) : std::unique_ptr<CommPort>();
      }),
      m_types(deviceTypes()) {
    if (trace)
        m_traced = std::make_unique<TracingCommPort>(
            m_session.port, [this] { return m_session.waits.nowMs(); },
            [](const QString& line) { err() << Printable(line) << Qt::endl; });
    if (m_traced && !m_device.isEmpty()) m_traced->setPlace(m_device);
    m_link = std::make_unique<TamLink>(port(), m_session.waits, m_types, prompts, view);
    // Its messages name the device as kivtool's own do.
    if (!m_device.isEmpty()) m_link->setPortName(m_device);
}

std::unique_ptr<CommPort> KivtoolLink::portOn(int n, Scheduler& scheduler) {
    if (m_device.isEmpty()) return m_ports.factory.create(n, scheduler);
    return n == 1 ? DevicePort(m_device) : std::unique_ptr<CommPort>();
}

namespace {
// For send and test: the link's port as program opens it.
class LinkPort : public KivtoolPort {
public:
    LinkPort(const QString& device, bool trace)
        : m_prompts(false, device), m_link(device, trace, m_prompts) {}
    CommPort& port() override { return m_link.port(); }
    Waits& waits() override { return m_link.waits(); }

private:
    ConsolePrompts m_prompts;
    KivtoolLink m_link;
};
} // namespace

std::unique_ptr<KivtoolPort> makeKivtoolPort(const QString& device, bool trace) {
    return std::make_unique<LinkPort>(device, trace);
}

QString deviceFor(const QCommandLineParser& args, bool hasPort) {
    if (args.isSet(QStringLiteral("device"))) return args.value(QStringLiteral("device"));
    if (hasPort) return QString();
    return qEnvironmentVariable("KIVTOOL_DEVICE");
}

} // namespace kivtool
