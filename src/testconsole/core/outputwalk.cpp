#include "testconsole/core/outputwalk.h"

#include "seams/repeattimer.h"

#include <QCoreApplication>

#include <algorithm>

std::vector<WalkStep> OutputWalkSteps(const ConfigStore& store, const std::vector<int>& outputs, int holdMs) {
    std::vector<int> order = outputs;
    if (order.empty())
        for (int i = 0; i < ConfigStore::Outputs; ++i)
            order.push_back(i);
    std::vector<WalkStep> steps;
    for (const int i : order) {
        if (i < 0 || i >= ConfigStore::Outputs) continue;
        const size_t o = size_t(i);
        if (store.OnMessage[o].NumberOfBytesInMessage() <= 0) continue;
        WalkStep on;
        on.output = i;
        on.on = true;
        if (store.PulseMode[o]) {
            const int period = store.OutputPeriod[o];
            on.pulseMs = period <= 0 ? 100 : period * 1000;
            on.waitMs = std::min(on.pulseMs, holdMs);
            steps.push_back(on);
            continue;
        }
        on.waitMs = holdMs;
        steps.push_back(on);
        if (store.OffMessage[o].NumberOfBytesInMessage() <= 0) continue;
        WalkStep off;
        off.output = i;
        off.on = false;
        steps.push_back(off);
    }
    return steps;
}

QString WalkStepLine(const WalkStep& step) {
    if (step.on && step.pulseMs > 0)
        return QStringLiteral("output %1 on (pulse %2 s)")
            .arg(step.output + 1)
            .arg(step.pulseMs / 1000.0, 0, 'f', 1);
    return QStringLiteral("output %1 %2").arg(step.output + 1).arg(step.on ? "on" : "off");
}

QString WalkStepText(const WalkStep& step) {
    if (step.on && step.pulseMs > 0)
        return QCoreApplication::translate("OutputWalk", "output %1 on (pulse %2 s)")
            .arg(step.output + 1)
            .arg(step.pulseMs / 1000.0, 0, 'f', 1);
    return (step.on ? QCoreApplication::translate("OutputWalk", "output %1 on")
                    : QCoreApplication::translate("OutputWalk", "output %1 off"))
        .arg(step.output + 1);
}

TestControls WalkControls(const WalkStep& step, int port) {
    TestControls c;
    c.TestMode = TestControls::Kiv;
    c.SelectedOutput = int16_t(step.output);
    c.SelectedPort = int16_t(port);
    c.OnSelected = step.on;
    c.OffSelected = !step.on;
    return c;
}

TestMessageSent SendWalkStep(CommPort& port, const ConfigStore& store, const WalkStep& step, int portNumber,
                             Waits* waits) {
    TestControls c = WalkControls(step, portNumber);
    SerialEditorData working;
    const ComposeOutcome composed = ComposeTestMessage(c, store, working);
    const SerialEditorData& shown =
        composed.action == ComposeOutcome::UseMessage ? composed.message : working;
    return SendTestMessage(port, c, store, shown, waits);
}

OutputWalk::OutputWalk(RepeatTimer& timer) : m_timer(timer) {
    m_timer.setTickHandler([this] {
        m_timer.stop();
        advance();
    });
}

OutputWalk::~OutputWalk() {
    m_timer.stop();
    m_timer.setTickHandler({});
}

void OutputWalk::start(std::vector<WalkStep> steps, SendFn send) {
    if (m_running) return;
    m_steps = std::move(steps);
    m_send = std::move(send);
    m_next = 0;
    m_running = true;
    m_stopAsked = false;
    m_failed = false;
    m_offPending.reset();
    advance();
}

void OutputWalk::stop() {
    if (!m_running || m_stopAsked) return;
    m_stopAsked = true;
    // A stop from inside a send ends the walk once that send is done.
    if (m_inSend) return;
    finish();
}

bool OutputWalk::sendStep(const WalkStep& step) {
    m_inSend = true;
    const bool sent = m_send && m_send(step);
    m_inSend = false;
    if (stepDone) stepDone(step, sent);
    return sent;
}

void OutputWalk::advance() {
    while (m_running) {
        if (m_stopAsked || m_next >= m_steps.size()) {
            finish();
            return;
        }
        const WalkStep step = m_steps[m_next++];
        const qint64 startedMs = clockMs ? clockMs() : 0;
        const bool sent = sendStep(step);
        const qint64 tookMs = clockMs ? clockMs() - startedMs : 0;
        if (!sent) {
            m_failed = true;
            // An output switched on before is still sent its Off on the way out, unless
            // that Off was the send that failed.
            if (!step.on) m_offPending.reset();
            finish();
            return;
        }
        if (step.on && m_next < m_steps.size() && !m_steps[m_next].on &&
            m_steps[m_next].output == step.output)
            m_offPending = m_steps[m_next];
        else if (!step.on)
            m_offPending.reset();
        if (m_stopAsked) {
            finish();
            return;
        }
        if (step.waitMs > 0) {
            m_timer.start(int(std::max<qint64>(1, step.waitMs - tookMs)));
            return;
        }
    }
}

void OutputWalk::finish() {
    m_timer.stop();
    if (!m_running) return;
    // Stopped or failed with an output on: switch it off again.
    if (m_offPending) {
        const WalkStep off = *m_offPending;
        m_offPending.reset();
        if (!sendStep(off)) m_failed = true;
    }
    m_running = false;
    if (finished) finished();
}
