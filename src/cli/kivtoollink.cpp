#include "cli/kivtoollink.h"

#include "cli/console.h"
#include "cli/kivtool.h"
#include "link/devicetypes/machinestore.h"
#include "seams/testsetting.h"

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

namespace {
// The waits' reply divisor from KIVTOOL_TEST_REPLY_DIVISOR (1 to 100), else 1: only the tests
// of a device that never answers set it, to hear it silent sooner. Users never set it.
int testReplyDivisor() {
    return TestSetting("KIVTOOL_TEST_REPLY_DIVISOR", 1, 100, 1);
}
} // namespace

KivtoolLink::KivtoolLink(const QString& device, bool trace, Prompts& prompts, TamLink::Parts parts,
                         LinkView* view)
    : m_link(m_ports.factory, device) {
    m_link.waits().setReplyDivisor(testReplyDivisor());
    if (trace) m_link.trace([](const QString& line) { err() << Printable(line) << Qt::endl; });
    if (parts != TamLink::Parts::None) m_types = deviceTypes();
    m_link.build(parts, m_types, &prompts, view);
}

namespace {
// For send and test: the link's port as program opens it, without the protocol parts
// (and so without the device types) that only sending has no use for.
class LinkPort : public KivtoolPort {
public:
    LinkPort(const QString& device, bool trace)
        : m_prompts(false, device), m_link(device, trace, m_prompts, TamLink::Parts::None) {}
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
