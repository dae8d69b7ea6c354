// The test console's log, the repeat of a Send and Test all's walk over the outputs.
#include "testconsole/ui/serialtestform.h"

#include "seams/prompts.h"
#include "seams/repeattimer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

QDateTime SerialTestForm::logTime() const {
    return m_logClock ? m_logClock() : QDateTime::currentDateTime();
}

void SerialTestForm::addLog(const QString& line) {
    m_log.add(line);
    m_logPane->appendPlainText(line);
}

void SerialTestForm::SaveLog_Click() {
    FileDialogRequest request;
    request.initialName = QStringLiteral("Serial test log.txt");
    request.filter = tr("Text files (*.txt)|*.txt|All files (*)|*");
    request.overwritePrompt = true;
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = m_prompts.saveFileName(request);
    if (path.isEmpty()) return;
    const FileResult result = m_log.save(path);
    if (!result.ok())
        m_prompts.message(tr("Save log"), tr("The log was not saved: %1").arg(result.describe(path)),
                          PromptIcon::Exclamation);
}

void SerialTestForm::ClearLog_Click() {
    m_log.clear();
    m_logPane->clear();
}

void SerialTestForm::useRepeatTimer(std::unique_ptr<RepeatTimer> timer) {
    if (m_repeat) m_repeat->stop();
    m_repeat.reset();
    m_repeatTimer = std::move(timer);
    m_repeat = std::make_unique<TestRepeat>(*m_repeatTimer, [this] { showRepeat(); });
    showRepeat();
}

void SerialTestForm::Repeat_Click() {
    m_repeat->start(m_repeatCount->value(), m_repeatGap->value(), [this] { return sendOnce(); });
    showRepeat();
}

void SerialTestForm::StopRepeat_Click() {
    m_repeat->stop();
    if (m_walk->running()) m_walk->stop();
}

void SerialTestForm::useWalkTimer(std::unique_ptr<RepeatTimer> timer) {
    if (m_walk) m_walk->stop();
    m_walk.reset();
    m_walkTimer = std::move(timer);
    m_walk = std::make_unique<OutputWalk>(*m_walkTimer);
    m_walk->stepDone = [this](const WalkStep& step, bool sent) {
        if (sent) addLog(NothingSentLogLine(logTime(), tr("Test all: %1").arg(WalkStepText(step))));
    };
    m_walk->finished = [this] {
        const QDateTime now = logTime();
        addLog(NothingSentLogLine(now, m_walk->failed()    ? tr("Test all ended: a step sent nothing")
                                       : m_walk->stopped() ? tr("Test all stopped")
                                                           : tr("Test all done")));
        showRepeat();
    };
    showRepeat();
}

void SerialTestForm::TestAll_Click() {
    if (m_walk->running() || m_repeat->running() || m_c.SelectedPort < 1) return;
    const std::vector<WalkStep> steps = OutputWalkSteps(m_store, {}, m_testHold->value());
    const QDateTime now = logTime();
    if (steps.empty()) {
        addLog(NothingSentLogLine(now, tr("Test all: no output has an On code")));
        return;
    }
    addLog(NothingSentLogLine(
        now,
        tr("Test all on port %1, each output on for %2 ms").arg(m_c.SelectedPort).arg(m_testHold->value())));
    m_walk->start(steps, [this](const WalkStep& step) { return walkSend(step); });
    showRepeat();
}

// One step of Test all, sent and logged as a Send in Kiv mode is.
bool SerialTestForm::walkSend(const WalkStep& step) {
    if (m_busy) return false;
    m_busy = true;
    const TestMessageSent out = SendWalkStep(MSComm1, m_store, step, m_c.SelectedPort, &m_waits);
    m_busy = false;
    if (!out.failure.isEmpty()) {
        showSendStatus(out.failure);
        addLog(NothingSentLogLine(logTime(), out.failure));
        return false;
    }
    logSent(out);
    return true;
}

void SerialTestForm::showTestAll() {
    if (!m_testAll || !m_walk) return;
    // Test all walks the stored codes: it is offered where a mode sends one (Kiv mode).
    const TestModeRow* mode = TestModeRowOf(m_c.TestMode);
    const bool kiv = mode && mode->source == TestSource::Configuration;
    m_testAll->setVisible(kiv);
    m_testHold->setVisible(kiv);
    m_testAll->setEnabled(m_c.SelectedPort > 0 && !m_walk->running() && !m_repeat->running());
}

void SerialTestForm::showRepeat() {
    const bool walking = m_walk && m_walk->running();
    const bool running = m_repeat->running();
    m_repeatButton->setEnabled(!running && !walking);
    m_stopRepeat->setEnabled(running || walking);
    showTestAll();
    if (running)
        m_repeatStatus->setText(tr("Repeating: %1 of %2 sent, every %3 ms")
                                    .arg(m_repeat->sent())
                                    .arg(m_repeat->count())
                                    .arg(m_repeat->gapMs()));
    else if (m_repeat->count() > 0)
        m_repeatStatus->setText(
            tr("Repeat ended: %1 of %2 sent").arg(m_repeat->sent()).arg(m_repeat->count()));
}
