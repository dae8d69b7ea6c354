#pragma once

#include "link/port/commport.h"

#include <memory>

// A port that hands every call to another one, so that a wrapper overrides only what it
// adds and forgets nothing of the port behind it: its device's name, why it did not open,
// what the open warned of. The port behind is either kept elsewhere (a reference) or owned.
class ForwardingCommPort : public CommPort {
public:
    explicit ForwardingCommPort(CommPort& inner) : m_inner(&inner) {}
    explicit ForwardingCommPort(std::shared_ptr<CommPort> owned)
        : m_owned(std::move(owned)), m_inner(m_owned.get()) {}

    void setCommPort(int port) override { m_inner->setCommPort(port); }
    int commPort() const override { return m_inner->commPort(); }
    bool setSettings(const PortSettings& settings) override { return m_inner->setSettings(settings); }
    PortSettings settings() const override { return m_inner->settings(); }
    void setPortOpen(bool open) override { m_inner->setPortOpen(open); }
    bool portOpen() const override { return m_inner->portOpen(); }
    void output(const QByteArray& bytes) override { m_inner->output(bytes); }
    int inBufferCount() override { return m_inner->inBufferCount(); }
    QByteArray input() override { return m_inner->input(); }
    QString errorString() const override { return m_inner->errorString(); }
    DeviceProbe::Result openResult() const override { return m_inner->openResult(); }
    QString openWarning() const override { return m_inner->openWarning(); }
    QString deviceName() const override { return m_inner->deviceName(); }
    int replyAllowanceMs() const override { return m_inner->replyAllowanceMs(); }

protected:
    CommPort& inner() const { return *m_inner; }

private:
    std::shared_ptr<CommPort> m_owned;
    CommPort* m_inner;
};
