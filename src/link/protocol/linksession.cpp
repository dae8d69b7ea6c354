#include "link/protocol/linksession.h"

#include <QDebug>

DevicePorts::DevicePorts(PortFactory::EmulatorHooksFn emulatorHooks, PortFactory::DeviceNameFn deviceName,
                         PortFactory::DevicePortFn devicePort)
    : factory(std::move(deviceName), std::move(devicePort), scheduler, KivOptions(),
              std::move(emulatorHooks)) {}

// Both lambdas keep a reference to the factory and use it at later opens, so it must outlive the
// session.
LinkSession::LinkSession(PortFactory& ports)
    : port([&ports](int n) { return ports.create(n); }),
      lines([&ports](int i, Scheduler& scheduler) { return ports.create(i + 1, scheduler); }) {}

LinkSession::LinkSession(RoutedCommPort::MakerFn maker)
    : port(maker), lines([maker](int i, Scheduler&) { return maker ? maker(i + 1) : nullptr; }) {}

KivHooks LogEmulatedKiv(int port) {
    KivHooks hooks;
    hooks.log = [port](const QString& line) {
        qInfo().noquote() << QStringLiteral("Kiv emulator on port %1: %2").arg(QString::number(port), line);
    };
    return hooks;
}
