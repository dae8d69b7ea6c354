#pragma once

#include "link/protocol/portfactory.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/waits.h"

// The wiring every user of the device link needs, built in one place: the ports of a run
// (DevicePorts) and the waits and port of one conversation with the devices (LinkSession).

// The ports of one run, on the Qt event loop: the serial devices the per-user setting
// names, and emulated Kivs that keep their images as long as this lives. Give every
// dialog of a run the same one, so that what one sent an emulated Kiv the next finds.
struct DevicePorts {
    explicit DevicePorts(PortFactory::EmulatorHooksFn emulatorHooks = {},
                         PortFactory::DeviceNameFn deviceName = ConfiguredPortName,
                         PortFactory::DevicePortFn devicePort = DevicePort);

    QtScheduler scheduler;
    PortFactory factory;
};

// One conversation with the devices, for as long as a dialog or a command runs: the real
// waits (Timer1 on the Qt event loop) and MSComm1, whose port number picks its backend at
// each open. Hand link.port and link.waits to a TamLink or a dialog, and link.lines to
// its setSearchLines, so that its search probes the ports side by side.
struct LinkSession {
    // Port numbers as the run's ports route them.
    explicit LinkSession(PortFactory& ports);
    // Port numbers through a maker of one's own, e.g. the same device for every number; for
    // lines the maker is called on their own threads.
    explicit LinkSession(RoutedCommPort::MakerFn maker);

    QtWaits waits;
    RoutedCommPort port;
    // A thread per port, each making its port through the same routing as port.
    ThreadedLines lines;
};

// The editor's emulator hooks: each emulated Kiv logs what it receives on qInfo, with its
// port number.
KivHooks LogEmulatedKiv(int port);
