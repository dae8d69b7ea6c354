#include "link/protocol/deviceports.h"

#include <QDebug>

DevicePorts::DevicePorts(PortFactory::EmulatorHooksFn emulatorHooks, PortFactory::DeviceNameFn deviceName,
                         PortFactory::DevicePortFn devicePort)
    : factory(std::move(deviceName), std::move(devicePort), scheduler, KivOptions(),
              std::move(emulatorHooks)) {}

KivHooks LogEmulatedKiv(int port) {
    KivHooks hooks;
    hooks.log = [port](const QString& line) {
        qInfo().noquote() << QStringLiteral("Kiv emulator on port %1: %2").arg(QString::number(port), line);
    };
    return hooks;
}
