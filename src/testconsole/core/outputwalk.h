#pragma once

#include "config/configstore.h"
#include "testconsole/core/testmessage.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class RepeatTimer;

// Commissioning output by output: each output that has an On code, in order, is sent its
// On code, held, then sent its Off code. A Pulse output is held for its period, or for the
// hold when that is shorter, and gets no Off code.
struct WalkStep {
    int output = 0; // 0..7
    bool on = true;
    int waitMs = 0;  // after this step, before the next
    int pulseMs = 0; // of a Pulse output's On step, else 0
};

// The steps for the outputs asked (0..7, in the order given; empty: all, from output 1).
// An output without an On code has no steps; an On/Off output without an Off code only
// its On step.
std::vector<WalkStep> OutputWalkSteps(const ConfigStore& store, const std::vector<int>& outputs, int holdMs);
// "output 3 on", "output 3 off", "output 3 on (pulse 2.0 s)": in English in every language,
// as scripts read kivtool test's stdout and its --log.
QString WalkStepLine(const WalkStep& step);
// The same step in the user's language, for the console's log: "sortie 3 en marche".
QString WalkStepText(const WalkStep& step);
// The console's controls that send a step's code in Kiv mode on the port.
TestControls WalkControls(const WalkStep& step, int port);
// Sends a step's code as the console's Kiv mode sends it: the configured settings, in one
// write, the port closed again.
TestMessageSent SendWalkStep(CommPort& port, const ConfigStore& store, const WalkStep& step, int portNumber,
                             Waits* waits);

// Runs the steps on a timer: the first at once, each next one when the previous step's
// wait is over. stop() ends the walk after the step in progress (also from inside a send)
// and then sends the Off code of the output that is on.
class OutputWalk {
public:
    // One step's send: true when its code went out. A step that sent nothing ends the walk.
    using SendFn = std::function<bool(const WalkStep&)>;

    explicit OutputWalk(RepeatTimer& timer);
    ~OutputWalk();

    void start(std::vector<WalkStep> steps, SendFn send);
    void stop();
    bool running() const { return m_running; }
    // Whether the last walk ended by stop(), and whether a send failed in it.
    bool stopped() const { return m_stopAsked; }
    bool failed() const { return m_failed; }

    // After every step sent (or that failed to send), the Off code sent on a stop included.
    std::function<void(const WalkStep& step, bool sent)> stepDone;
    // Once when the walk has ended.
    std::function<void()> finished;
    // A clock in ms: given one, a step's wait counts from the start of its send, so that
    // the time a send takes (opening the port, the line time) does not lengthen the hold.
    std::function<qint64()> clockMs;

private:
    void advance();
    bool sendStep(const WalkStep& step);
    void finish();

    RepeatTimer& m_timer;
    std::vector<WalkStep> m_steps;
    SendFn m_send;
    size_t m_next = 0;
    bool m_running = false;
    bool m_inSend = false;
    bool m_stopAsked = false;
    bool m_failed = false;
    std::optional<WalkStep> m_offPending; // the Off step of the output that is on
};
