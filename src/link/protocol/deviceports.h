#pragma once

#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"

// The ports of one run, on the Qt event loop: the serial devices the per-user setting
// names, and emulated Kivs that keep their images as long as this lives. Give every
// dialog of a run the same one, so that what one sent an emulated Kiv the next finds; a
// TamLink over it is one conversation with the devices.
struct DevicePorts {
    explicit DevicePorts(PortFactory::EmulatorHooksFn emulatorHooks = {},
                         PortFactory::DeviceNameFn deviceName = ConfiguredPortName,
                         PortFactory::DevicePortFn devicePort = DevicePort);

    QtScheduler scheduler;
    PortFactory factory;
};

// The editor's emulator hooks: each emulated Kiv logs what it receives on qInfo, with its
// port number.
KivHooks LogEmulatedKiv(int port);
