#include "link/protocol/portfactory.h"

#include <QCoreApplication>

#include "link/emulator/emulatedcommport.h"

#include "link/port/portmap.h"
#include "link/port/portnames.h"
#include "link/port/qtcommport.h"
#include "link/port/rfc2217commport.h"

PortFactory::PortFactory(DeviceNameFn deviceName, DevicePortFn devicePort, Scheduler& scheduler,
                         const KivEmulator::Options& emulatorOptions, EmulatorHooksFn emulatorHooks)
    : m_deviceName(std::move(deviceName)), m_devicePort(std::move(devicePort)), m_scheduler(scheduler),
      m_options(emulatorOptions), m_emulatorHooks(std::move(emulatorHooks)) {}

std::shared_ptr<KivEmulator> PortFactory::emulator(int port) {
    // The lock covers both lookup and creation, so threads asking for the same port share one
    // emulator. The hooks function runs under it too and must not call emulator() again, since the
    // mutex is not recursive.
    const std::lock_guard<std::mutex> lock(m_emulatorsMutex);
    auto& e = m_emulators[port];
    if (!e)
        e = std::make_shared<KivEmulator>(m_options, m_emulatorHooks ? m_emulatorHooks(port) : KivHooks());
    return e;
}

bool PortFactory::emulated(int port) const {
    return m_deviceName && m_deviceName(port) == QLatin1String(EmulatorPortValue);
}

std::shared_ptr<KivEmulator> PortFactory::emulatorIfEmulated(int port) {
    return emulated(port) ? emulator(port) : nullptr;
}

std::unique_ptr<CommPort> PortFactory::create(int port) {
    return create(port, m_scheduler);
}

std::unique_ptr<CommPort> PortFactory::create(int port, Scheduler& scheduler) {
    const QString name = m_deviceName ? m_deviceName(port) : QString();
    if (name == QLatin1String(EmulatorPortValue)) {
        auto p = std::make_unique<EmulatedCommPort>(scheduler, emulator(port));
        // Real time: the answers already take their time through the event loop.
        p->setModelLineTime(false);
        return p;
    }
    // A null port is a normal answer here: RoutedCommPort reports it as Missing.
    if (name.isEmpty() || !m_devicePort) return nullptr;
    return m_devicePort(name);
}

QString PortNotAvailableText() {
    return QCoreApplication::translate("PortMap", "not available");
}

bool RoutedCommPort::setSettings(const PortSettings& settings) {
    if (!settings.valid()) return false;
    m_settings = settings;
    return m_backend ? m_backend->setSettings(settings) : true;
}

void RoutedCommPort::setPortOpen(bool open) {
    if (!open) {
        if (m_backend) m_backend->setPortOpen(false);
        // Dropping the backend makes the next open ask the maker again, which is how a changed
        // port number takes effect.
        m_backend.reset();
        return;
    }
    if (m_backend) return;
    m_error.clear();
    m_result = DeviceProbe::Opens;
    m_device.clear();
    std::unique_ptr<CommPort> p = m_maker ? m_maker(m_port) : nullptr;
    if (!p) {
        m_error = PortNotAvailableText();
        m_result = DeviceProbe::Missing;
        return;
    }
    // Copied before the open is tried: a port that fails is destroyed on return, yet deviceName()
    // must still tell which device was tried. The error and result below are kept for the same
    // reason.
    m_device = p->deviceName();
    p->setCommPort(m_port);
    p->setSettings(m_settings);
    p->setPortOpen(true);
    if (!p->portOpen()) {
        m_error = p->errorString();
        m_result = p->openResult();
        return;
    }
    // Stored last, so a backend is held only after its open succeeded.
    m_backend = std::move(p);
}

bool RoutedCommPort::portOpen() const {
    return m_backend && m_backend->portOpen();
}

void RoutedCommPort::output(const QByteArray& bytes) {
    if (m_backend) m_backend->output(bytes);
}

int RoutedCommPort::inBufferCount() {
    return m_backend ? m_backend->inBufferCount() : 0;
}

QByteArray RoutedCommPort::input() {
    return m_backend ? m_backend->input() : QByteArray();
}

QString RoutedCommPort::errorString() const {
    if (m_backend) return m_backend->errorString();
    return m_error;
}

DeviceProbe::Result RoutedCommPort::openResult() const {
    return m_backend ? m_backend->openResult() : m_result;
}

QString RoutedCommPort::deviceName() const {
    return m_backend ? m_backend->deviceName() : m_device;
}

std::unique_ptr<CommPort> DevicePort(const QString& device) {
    if (IsNetworkPortValue(device)) return std::make_unique<Rfc2217CommPort>(device);
    return std::make_unique<QtCommPort>(device);
}

QString ConfiguredPortName(int port) {
    return PortDeviceName(port);
}
