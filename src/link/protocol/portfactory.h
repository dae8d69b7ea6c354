#pragma once

#include "link/emulator/kivemulator.h"
#include "link/port/commport.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class Scheduler;

// Makes the port behind a port number: the serial device the per-user setting names,
// or an emulated port on an in-process emulated Kiv when the setting is "emulator".
// The emulators live as long as the factory, so a Kiv keeps its image between opens.
class PortFactory {
public:
    using DeviceNameFn = std::function<QString(int port)>;
    using DevicePortFn = std::function<std::unique_ptr<CommPort>(const QString& device)>;
    // The hooks of every emulator the factory makes, by its port number, e.g. a log.
    using EmulatorHooksFn = std::function<KivHooks(int port)>;

    PortFactory(DeviceNameFn deviceName, DevicePortFn devicePort, Scheduler& scheduler,
                const KivOptions& emulatorOptions = KivOptions(), EmulatorHooksFn emulatorHooks = {});

    // nullptr when there is nothing to open.
    std::unique_ptr<CommPort> create(int port);
    // The same for a port used on another thread: an emulated port runs on that thread's
    // scheduler. Safe to call from several threads at once.
    std::unique_ptr<CommPort> create(int port, Scheduler& scheduler);

    // The emulator behind a port number, made on first use.
    std::shared_ptr<KivEmulator> emulator(int port);
    // Whether the port number names the emulated Kiv, and that Kiv if it does (else nullptr).
    bool emulated(int port) const;
    std::shared_ptr<KivEmulator> emulatorIfEmulated(int port);

private:
    DeviceNameFn m_deviceName;
    DevicePortFn m_devicePort;
    Scheduler& m_scheduler;
    KivEmulator::Options m_options;
    EmulatorHooksFn m_emulatorHooks;
    std::mutex m_emulatorsMutex;
    std::map<int, std::shared_ptr<KivEmulator>> m_emulators;
};

// What a routed port that has no device behind it says: "not available", in the user's language.
QString PortNotAvailableText();

// The dialog's MSComm1: a port whose number picks, at each open, the backend that the
// maker returns. Settings and the number are kept while closed and handed over at open.
class RoutedCommPort : public CommPort {
public:
    using MakerFn = std::function<std::unique_ptr<CommPort>(int port)>;
    explicit RoutedCommPort(MakerFn maker) : m_maker(std::move(maker)) {}

    void setCommPort(int port) override { m_port = port; }
    int commPort() const override { return m_port; }
    bool setSettings(const PortSettings& settings) override;
    PortSettings settings() const override { return m_settings; }
    void setPortOpen(bool open) override;
    bool portOpen() const override;
    void output(const QByteArray& bytes) override;
    int inBufferCount() override;
    QByteArray input() override;
    QString errorString() const override;
    DeviceProbe::Result openResult() const override;
    QString openWarning() const override { return m_backend ? m_backend->openWarning() : QString(); }
    // The backend's device, or the one the last open tried.
    QString deviceName() const override;
    int replyAllowanceMs() const override { return m_backend ? m_backend->replyAllowanceMs() : 0; }

    // The backend while open, for tests that look at its trace.
    CommPort* backend() const { return m_backend.get(); }

private:
    MakerFn m_maker;
    std::unique_ptr<CommPort> m_backend;
    int m_port = 1;
    PortSettings m_settings;
    QString m_error;
    DeviceProbe::Result m_result = DeviceProbe::Opens;
    QString m_device;
};

// The serial device at a path, or the network serial port of an "rfc2217://HOST:PORT", not
// yet open; nullptr when this build has no backend.
std::unique_ptr<CommPort> DevicePort(const QString& device);

// The port names of the per-user setting "Ports/1".."Ports/4"; "emulator" attaches the
// emulated Kiv.
QString ConfiguredPortName(int port);
