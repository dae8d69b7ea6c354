#include "test/ui/serialtestform.h"

#include "app/core/repeattimer.h"
#include "config/configstore.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/port/commport.h"
#include "link/port/portfactory.h"
#include "link/protocol/linksession.h"
#include "link/protocol/waits.h"
#include "test/ui/emulatorwindow.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace {
constexpr int margin = 8;
constexpr int leftWidth = 372;
constexpr int rightX = margin + leftWidth + margin;
constexpr int rightWidth = 330;
constexpr int optionWidth = 176;
constexpr int dialogWidth = rightX + rightWidth + margin;
constexpr int frameTitle = 20;
constexpr int rowHeight = 30;
constexpr int settingsHeight = 168;
constexpr int messageY = margin + settingsHeight + margin;
constexpr int messageHeight = 86;
constexpr int statusY = messageY + messageHeight + 4;
// The log under the message and the status line: its pane, the repeat and the log's buttons.
constexpr int logY = statusY + 22 + 4;
constexpr int logHeight = 236;
constexpr int dialogHeight = logY + logHeight + margin;
constexpr int targetHeight = frameTitle + 4 * rowHeight + 36 + 32 + margin;

QGroupBox* frame(const QString& caption, const char* name, QWidget* parent, const QRect& at) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
}
} // namespace

SerialTestForm::SerialTestForm(const ConfigStore& store, CommPort& port, Waits& waits,
                               const std::vector<TamTypeRecord>& types, Prompts& prompts, SentFn sent,
                               QWidget* parent)
    : DeviceDialog(parent), m_store(store), MSComm1(port), m_waits(waits), m_sent(std::move(sent)),
      m_link(port, waits, types, prompts, this), m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Serial test"));
    setFixedSize(dialogWidth, dialogHeight);

    // Settings: mode and on/off side by side, below them the two output frames in one place.
    m_frame1 =
        frame(QStringLiteral("Settings"), "Frame1", this, QRect(margin, margin, leftWidth, settingsHeight));
    const int innerWidth = leftWidth - 2 * margin;
    m_frame5 = frame(QStringLiteral("Mode"), "Frame5", m_frame1, QRect(margin, frameTitle, 232, 50));
    static const char* const modes[4] = {"Map", "Mask", "Bit", "Kiv"};
    for (int i = 0; i < 4; ++i) {
        m_modeOption[i] = new QRadioButton(QString::fromLatin1(modes[i]), m_frame5);
        m_modeOption[i]->setObjectName(QStringLiteral("ModeOption_%1").arg(i));
        m_modeOption[i]->setGeometry(8 + 56 * i, 20, 54, 24);
        connect(m_modeOption[i], &QRadioButton::clicked, this, [this, i] { ModeOption_Click(i); });
    }
    m_onOffFrame = frame(QStringLiteral("Switch  Output"), "OnOffFrame", m_frame1,
                         QRect(margin + 240, frameTitle, innerWidth - 240, 50));
    static const char* const onOff[2] = {"On", "Off"};
    for (int i = 0; i < 2; ++i) {
        m_onOffOption[i] = new QRadioButton(QString::fromLatin1(onOff[i]), m_onOffFrame);
        m_onOffOption[i]->setObjectName(QStringLiteral("OnOffOption_%1").arg(i));
        m_onOffOption[i]->setGeometry(8 + 52 * i, 20, 50, 24);
        connect(m_onOffOption[i], &QRadioButton::clicked, this, [this, i] { OnOffOption_Click(i); });
    }
    const QRect outputs(margin, frameTitle + 56, innerWidth, 50);
    m_outputCheckFrame = frame(QStringLiteral("Select outputs on"), "OutputCheckFrame", m_frame1, outputs);
    m_outputOptionFrame =
        frame(QStringLiteral("Select output to switch"), "OutputOptionFrame", m_frame1, outputs);
    for (int i = 0; i < 8; ++i) {
        m_whichCheck[i] = new QCheckBox(QString::number(i + 1), m_outputCheckFrame);
        m_whichCheck[i]->setObjectName(QStringLiteral("WhichCheck_%1").arg(i));
        m_whichCheck[i]->setGeometry(8 + 43 * i, 20, 40, 24);
        connect(m_whichCheck[i], &QCheckBox::clicked, this, [this, i] { WhichCheck_Click(i); });
        m_whichOption[i] = new QRadioButton(QString::number(i + 1), m_outputOptionFrame);
        m_whichOption[i]->setObjectName(QStringLiteral("WhichOption_%1").arg(i));
        m_whichOption[i]->setGeometry(8 + 43 * i, 20, 40, 24);
        connect(m_whichOption[i], &QRadioButton::clicked, this, [this, i] { WhichOption_Click(i); });
    }
    m_serialSettingLabel = new QLabel(m_frame1);
    m_serialSettingLabel->setObjectName(QStringLiteral("SerialSettingLabel"));
    m_serialSettingLabel->setGeometry(margin, frameTitle + 114, innerWidth, 24);

    m_frame6 = frame(QStringLiteral("Serial message"), "Frame6", this,
                     QRect(margin, messageY, leftWidth, messageHeight));
    m_serialEditor1 = new SerialEditor(m_frame6);
    m_serialEditor1->setObjectName(QStringLiteral("SerialEditor1"));
    m_serialEditor1->setGeometry(margin, frameTitle + 4, innerWidth, m_serialEditor1->sizeHint().height());

    m_sendStatus = new QLabel(this);
    m_sendStatus->setObjectName(QStringLiteral("SendStatus"));
    // As wide as the left column: Test all lies beside it on the right.
    m_sendStatus->setGeometry(margin, statusY, leftWidth, 22);

    // The log: a row of the repeat and the log's buttons, the pane under it.
    const int logWidth = dialogWidth - 2 * margin;
    m_logFrame = frame(QStringLiteral("Log"), "LogFrame", this, QRect(margin, logY, logWidth, logHeight));
    auto* repeatLabel = new QLabel(QStringLiteral("Repeat"), m_logFrame);
    repeatLabel->setGeometry(margin, frameTitle + 2, 48, 24);
    m_repeatCount = new QSpinBox(m_logFrame);
    m_repeatCount->setObjectName(QStringLiteral("RepeatCount"));
    m_repeatCount->setRange(TestRepeat::MinCount, TestRepeat::MaxCount);
    m_repeatCount->setValue(10);
    m_repeatCount->setSuffix(QStringLiteral(" times"));
    m_repeatCount->setGeometry(margin + 50, frameTitle + 2, 96, 24);
    auto* everyLabel = new QLabel(QStringLiteral("every"), m_logFrame);
    everyLabel->setGeometry(margin + 152, frameTitle + 2, 36, 24);
    m_repeatGap = new QSpinBox(m_logFrame);
    m_repeatGap->setObjectName(QStringLiteral("RepeatGap"));
    m_repeatGap->setRange(TestRepeat::MinGapMs, TestRepeat::MaxGapMs);
    m_repeatGap->setValue(500);
    m_repeatGap->setSuffix(QStringLiteral(" ms"));
    m_repeatGap->setGeometry(margin + 190, frameTitle + 2, 96, 24);
    auto button = [this](const QString& caption, const char* name, int x, int width) {
        auto* b = new QPushButton(caption, m_logFrame);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, frameTitle, width, 28);
        b->setAutoDefault(false);
        return b;
    };
    m_repeatButton = button(QStringLiteral("Repeat"), "Repeat", margin + 292, 64);
    m_stopRepeat = button(QStringLiteral("Stop"), "StopRepeat", margin + 360, 56);
    m_emulatedKiv = button(QStringLiteral("Emulated Kiv"), "EmulatedKiv", logWidth - margin - 3 * 84 - 8, 92);
    m_saveLog = button(QStringLiteral("Save log…"), "SaveLog", logWidth - margin - 2 * 84 + 4, 80);
    m_clearLog = button(QStringLiteral("Clear"), "ClearLog", logWidth - margin - 80, 80);
    m_repeatStatus = new QLabel(m_logFrame);
    m_repeatStatus->setObjectName(QStringLiteral("RepeatStatus"));
    m_repeatStatus->setGeometry(margin, frameTitle + 30, logWidth - 2 * margin, 20);
    m_logPane = new QPlainTextEdit(m_logFrame);
    m_logPane->setObjectName(QStringLiteral("LogPane"));
    m_logPane->setReadOnly(true);
    m_logPane->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_logPane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_logPane->setGeometry(margin, frameTitle + 52, logWidth - 2 * margin,
                           logHeight - frameTitle - 52 - margin);
    m_emulatedKiv->hide();
    connect(m_repeatButton, &QPushButton::clicked, this, [this] { Repeat_Click(); });
    connect(m_stopRepeat, &QPushButton::clicked, this, [this] { StopRepeat_Click(); });
    connect(m_saveLog, &QPushButton::clicked, this, [this] { SaveLog_Click(); });
    connect(m_clearLog, &QPushButton::clicked, this, [this] { ClearLog_Click(); });
    connect(m_emulatedKiv, &QPushButton::clicked, this, [this] { EmulatedKiv_Click(); });
    setRepeatTimer(std::make_unique<QtRepeatTimer>());

    // Target Kiv: the port rows one under the other, the search button below them.
    m_frame7 =
        frame(QStringLiteral("Target Kiv"), "Frame7", this, QRect(rightX, margin, rightWidth, targetHeight));
    const int buttonY = frameTitle + 4 * rowHeight + 4;
    m_command1 = new QPushButton(QStringLiteral("Search for Kiv"), m_frame7);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(margin, buttonY, rightWidth - 2 * margin, 28);
    m_command1->setAutoDefault(false);
    m_portsLine.make(m_frame7, QRect(margin, buttonY + 32, rightWidth - 2 * margin, 28));
    connect(m_portsLine.ports, &QPushButton::clicked, this, [this] {
        if (m_busy || !m_ports.edit) return;
        if (m_ports.edit(this)) Command1_Click();
    });
    // The last cover reaches over the search button and the line under it.
    m_rows = MakePortRows(m_frame7, margin, frameTitle, rightWidth - 2 * margin, rowHeight, 28 + 4 + 32,
                          optionWidth);
    for (int i = 0; i < TamLink::Ports; ++i)
        connect(m_rows[i].option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    const int sendY = margin + targetHeight + margin;
    m_send = new QPushButton(QStringLiteral("Send"), this);
    m_send->setObjectName(QStringLiteral("Send"));
    m_send->setGeometry(rightX, sendY, (rightWidth - margin) / 2, 28);
    m_send->setAutoDefault(false);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->setObjectName(QStringLiteral("Done"));
    m_done->setGeometry(rightX + (rightWidth + margin) / 2, sendY, (rightWidth - margin) / 2, 28);
    m_done->setAutoDefault(false);
    connect(m_send, &QPushButton::clicked, this, [this] { Send_Click(); });
    // Test all and its hold, under Send and Done.
    m_testAll = new QPushButton(QStringLiteral("Test all"), this);
    m_testAll->setObjectName(QStringLiteral("TestAll"));
    m_testAll->setGeometry(rightX, sendY + 34, (rightWidth - margin) / 2, 28);
    m_testAll->setAutoDefault(false);
    m_testAll->setToolTip(QStringLiteral("Each output with an On code in turn: On, the hold, then Off"));
    m_testHold = new QSpinBox(this);
    m_testHold->setObjectName(QStringLiteral("TestHold"));
    m_testHold->setRange(100, 60000);
    m_testHold->setSingleStep(100);
    m_testHold->setValue(1000);
    m_testHold->setSuffix(QStringLiteral(" ms on"));
    m_testHold->setGeometry(rightX + (rightWidth + margin) / 2, sendY + 34, (rightWidth - margin) / 2, 28);
    connect(m_testAll, &QPushButton::clicked, this, [this] { TestAll_Click(); });
    setWalkTimer(std::make_unique<QtRepeatTimer>());
    connect(m_done, &QPushButton::clicked, this, [this] { accept(); });

    // Loading: Kiv mode on output 1, "On"; nothing is chosen before that, so the first
    // compositions show an empty message.
    m_c.OnSelected = false;
    m_c.OffSelected = false;
    m_modeOption[TestControls::Kiv]->setChecked(true);
    ModeOption_Click(TestControls::Kiv);
    m_c.SelectedOutput = 0;
    m_whichOption[0]->setChecked(true);
    WhichOption_Click(0);
    m_onOffOption[0]->setChecked(true);
    OnOffOption_Click(0);
    m_serialSettingLabel->setText(m_store.SettingsDescription());
    for (const PortRowWidgets& r : m_rows) {
        r.cover->raise();
        r.cover->show();
    }
    showChoices();
    ComposeTestMessage();
}

// The order matters. The repeat and the walk stop first, while the port is still open, because
// stopping a walk switches off the output that is on. The walk's callbacks are cleared before that
// so its closing lines are not written to a log that is going away.
SerialTestForm::~SerialTestForm() {
    if (m_repeat) m_repeat->stop();
    if (m_walk) {
        m_walk->finished = {};
        m_walk->stepDone = {};
        m_walk->stop();
    }
    // Left to QWidget's own clean-up of children, the window would go only after this form's
    // members had been destroyed.
    delete m_emulatorWindow;
    Form_Unload();
}

void SerialTestForm::activate() {
    Command1_Click();
}

// May run more than once, as the destructor calls it too: the port is closed only if open, and
// setting the flag again changes nothing. The flag is set on the caller's Waits and is not cleared
// here.
void SerialTestForm::Form_Unload() {
    if (MSComm1.portOpen()) MSComm1.setPortOpen(false);
    m_waits.setUnloading(true);
}

// Map sets several outputs at once and so shows the check boxes. The other modes switch one output
// and show the radio buttons with On and Off.
void SerialTestForm::showChoices() {
    const bool map = m_c.TestMode == TestControls::Map;
    m_onOffFrame->setVisible(!map);
    m_outputOptionFrame->setVisible(!map);
    m_outputCheckFrame->setVisible(map);
}

void SerialTestForm::ModeOption_Click(int Index) {
    m_c.TestMode = int16_t(Index);
    showChoices();
    ComposeTestMessage();
}

// After the first call exactly one of the two is true. Both false means that nothing has been
// chosen yet, a state whyNoSend() reports as such.
void SerialTestForm::OnOffOption_Click(int Index) {
    m_c.OnSelected = Index == 0;
    m_c.OffSelected = Index == 1;
    ComposeTestMessage();
}

// The box has already toggled when clicked() arrives, so its state is read and not inverted. An
// index outside 0 to 7 makes at() throw.
void SerialTestForm::WhichCheck_Click(int Index) {
    m_c.WhichCheck.at(Index) = m_whichCheck.at(Index)->isChecked();
    ComposeTestMessage();
}

// SelectedOutput counts from 0, so output 1 is stored as 0. SelectedPort counts from 1 and uses 0
// for no port.
void SerialTestForm::WhichOption_Click(int Index) {
    m_c.SelectedOutput = int16_t(Index);
    ComposeTestMessage();
}

void SerialTestForm::Option1_Click(int Index) {
    if (m_busy) return;
    if (m_link.selectRow(Index)) m_c.SelectedPort = int16_t(Index + 1);
    // A click may have toggled the button against what the link holds.
    for (int j = 0; j < TamLink::Ports; ++j)
        m_rows[j].apply(m_link.row(j));
    ComposeTestMessage();
    m_emulatedKiv->setVisible(emulatorPort() > 0);
}

void SerialTestForm::Command1_Click() {
    if (m_busy) return;
    m_busy = true;
    m_portsLine.label(m_rows, m_ports);
    m_link.search_for_tam();
    m_busy = false;
}

void SerialTestForm::setPortsAccess(PortsAccess access) {
    m_ports = std::move(access);
    m_portsLine.label(m_rows, m_ports);
}

void SerialTestForm::ComposeTestMessage() {
    SerialEditorData& working = m_serialEditor1->ReturnCurrentMessage();
    const ComposeOutcome out = ::ComposeTestMessage(m_c, m_store, working);
    switch (out.action) {
    case ComposeOutcome::Nothing:
        return;
    case ComposeOutcome::Redisplay:
        m_serialEditor1->Display(false);
        break;
    case ComposeOutcome::UseMessage:
        m_serialEditor1->UseThisMessage(out.message, false);
        break;
    }
    m_send->setVisible(out.sendVisible);
    showTestAll();
    // Kiv mode on a pulse output forces "On" and hides "Off".
    m_onOffOption[1]->setVisible(m_c.OffVisible);
    if (m_c.OnSelected && !m_onOffOption[0]->isChecked()) {
        const QSignalBlocker block(m_onOffOption[0]);
        m_onOffOption[0]->setChecked(true);
    }
}

void SerialTestForm::Send_Click() {
    sendOnce();
}

int SerialTestForm::sendOnce() {
    // The send waits for its bytes to leave; a second click meanwhile must not cut them off.
    if (m_busy) return TestRepeat::Busy;
    m_busy = true;
    const TestMessageSent out =
        SendTestMessage(MSComm1, m_c, m_store, m_serialEditor1->ReturnCurrentMessage(), &m_waits);
    m_busy = false;
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
    if (!out.failure.isEmpty()) {
        m_sendStatus->setText(out.failure);
        addLog(NothingSentLogLine(now, out.failure));
        return -1;
    }
    m_sendStatus->setText(QStringLiteral("Sent to port %1: %2 (%3)")
                              .arg(m_c.SelectedPort)
                              .arg(QString::fromLatin1(out.bytes.toHex(' ').toUpper()), out.settings));
    SendRecord record;
    record.time = now;
    record.port = m_c.SelectedPort;
    record.device = MSComm1.deviceName();
    // An emulated port has no device of its own: say that the emulated Kiv got the bytes.
    if (record.device.isEmpty() && m_emulators.emulatorOf && m_emulators.emulatorOf(record.port))
        record.device = QStringLiteral("emulator");
    record.settings = out.settings;
    record.bytes = out.bytes;
    record.shown = m_serialEditor1->ReturnCurrentMessage();
    addLog(SendLogLine(record));
    if (m_sent) m_sent(m_c.SelectedPort, out.settings, out.bytes);
    return LineTimeMs(out.settings, int(out.bytes.size()));
}

// The log is held twice: m_log is what gets saved, the pane is what is seen. Lines have to come
// through here, and ClearLog_Click() has to empty both, or the two drift apart.
void SerialTestForm::addLog(const QString& line) {
    m_log.add(line);
    m_logPane->appendPlainText(line);
}

void SerialTestForm::SaveLog_Click() {
    FileDialogRequest request;
    request.initialName = QStringLiteral("Serial test log.txt");
    request.filter = QStringLiteral("Text files (*.txt)|*.txt|All files (*)|*");
    request.overwritePrompt = true;
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = m_prompts.saveFileName(request);
    if (path.isEmpty()) return;
    const FileResult result = m_log.save(path);
    if (!result.ok())
        m_prompts.message(QStringLiteral("Save log"),
                          QStringLiteral("The log was not saved: %1").arg(result.describe(path)),
                          PromptIcon::Exclamation);
}

void SerialTestForm::ClearLog_Click() {
    m_log.clear();
    m_logPane->clear();
}

void SerialTestForm::setRepeatTimer(std::unique_ptr<RepeatTimer> timer) {
    if (m_repeat) m_repeat->stop();
    m_repeat.reset();
    m_repeatTimer = std::move(timer);
    m_repeat = std::make_unique<TestRepeat>(*m_repeatTimer);
    m_repeat->progress = [this] { showRepeat(); };
    showRepeat();
}

void SerialTestForm::Repeat_Click() {
    // Each turn calls sendOnce() anew, which reads the controls and the editor at that moment. A
    // change of output or port during a repeat therefore changes what the next turn sends.
    m_repeat->start(m_repeatCount->value(), m_repeatGap->value(), [this] { return sendOnce(); });
    showRepeat();
}

// Serves both the repeat and Test all. A stopped walk reports through its finished callback, which
// logs the end and sets the buttons.
void SerialTestForm::StopRepeat_Click() {
    m_repeat->stop();
    if (m_walk->running()) m_walk->stop();
}

void SerialTestForm::setWalkTimer(std::unique_ptr<RepeatTimer> timer) {
    if (m_walk) m_walk->stop();
    m_walk.reset();
    m_walkTimer = std::move(timer);
    m_walk = std::make_unique<OutputWalk>(*m_walkTimer);
    m_walk->stepDone = [this](const WalkStep& step, bool sent) {
        if (sent)
            addLog(NothingSentLogLine(m_logClock ? m_logClock() : QDateTime::currentDateTime(),
                                      QStringLiteral("Test all: ") + WalkStepLine(step)));
    };
    m_walk->finished = [this] {
        const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
        addLog(NothingSentLogLine(now, m_walk->failed()
                                           ? QStringLiteral("Test all ended: a step sent nothing")
                                       : m_walk->stopped() ? QStringLiteral("Test all stopped")
                                                           : QStringLiteral("Test all done")));
        showRepeat();
    };
    showRepeat();
}

void SerialTestForm::TestAll_Click() {
    if (m_walk->running() || m_repeat->running() || m_c.SelectedPort < 1) return;
    const std::vector<WalkStep> steps = OutputWalkSteps(m_store, {}, m_testHold->value());
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
    if (steps.empty()) {
        addLog(NothingSentLogLine(now, QStringLiteral("Test all: no output has an On code")));
        return;
    }
    addLog(NothingSentLogLine(now, QStringLiteral("Test all on port %1, each output on for %2 ms")
                                       .arg(m_c.SelectedPort)
                                       .arg(m_testHold->value())));
    m_walk->start(steps, [this](const WalkStep& step) { return walkSend(step); });
    showRepeat();
}

// One step of Test all, sent and logged as a Send in Kiv mode is.
bool SerialTestForm::walkSend(const WalkStep& step) {
    if (m_busy) return false;
    m_busy = true;
    const TestControls controls = WalkControls(step, m_c.SelectedPort);
    TestControls composing = controls;
    SerialEditorData working;
    const ComposeOutcome composed = ::ComposeTestMessage(composing, m_store, working);
    const TestMessageSent out = SendWalkStep(MSComm1, m_store, step, m_c.SelectedPort, &m_waits);
    m_busy = false;
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
    if (!out.failure.isEmpty()) {
        m_sendStatus->setText(out.failure);
        addLog(NothingSentLogLine(now, out.failure));
        return false;
    }
    SendRecord record;
    record.time = now;
    record.port = controls.SelectedPort;
    record.device = MSComm1.deviceName();
    if (record.device.isEmpty() && m_emulators.emulatorOf && m_emulators.emulatorOf(record.port))
        record.device = QStringLiteral("emulator");
    record.settings = out.settings;
    record.bytes = out.bytes;
    record.shown = composed.message;
    addLog(SendLogLine(record));
    if (m_sent) m_sent(controls.SelectedPort, out.settings, out.bytes);
    return true;
}

void SerialTestForm::showTestAll() {
    // The constructor gets here through showRepeat() before these two exist. m_repeat is used
    // below without a check, so it has to be created before m_walk.
    if (!m_testAll || !m_walk) return;
    const bool kiv = m_c.TestMode == TestControls::Kiv;
    m_testAll->setVisible(kiv);
    m_testHold->setVisible(kiv);
    // Mirrors the guard in TestAll_Click(); change the two together.
    m_testAll->setEnabled(m_c.SelectedPort > 0 && !m_walk->running() && !m_repeat->running());
}

void SerialTestForm::showRepeat() {
    const bool walking = m_walk && m_walk->running();
    const bool running = m_repeat->running();
    m_repeatButton->setEnabled(!running && !walking);
    m_stopRepeat->setEnabled(running || walking);
    showTestAll();
    if (running)
        m_repeatStatus->setText(QStringLiteral("Repeating: %1 of %2 sent, every %3 ms")
                                    .arg(m_repeat->sent())
                                    .arg(m_repeat->count())
                                    .arg(m_repeat->gapMs()));
    else if (m_repeat->count() > 0)
        m_repeatStatus->setText(
            QStringLiteral("Repeat ended: %1 of %2 sent").arg(m_repeat->sent()).arg(m_repeat->count()));
}

void SerialTestForm::setEmulatorAccess(EmulatorAccess access) {
    m_emulators = std::move(access);
    m_emulatedKiv->setVisible(emulatorPort() > 0);
}

int SerialTestForm::emulatorPort() const {
    if (!m_emulators.emulatorOf || !m_emulators.clock || !m_emulators.ticks) return 0;
    // The chosen port first, else the first port that has one.
    if (m_c.SelectedPort > 0 && m_emulators.emulatorOf(m_c.SelectedPort)) return m_c.SelectedPort;
    for (int n = 1; n <= TamLink::Ports; ++n)
        if (m_emulators.emulatorOf(n)) return n;
    return 0;
}

void SerialTestForm::EmulatedKiv_Click() {
    const int n = emulatorPort();
    if (n == 0) return;
    std::shared_ptr<KivEmulator> kiv = m_emulators.emulatorOf(n);
    // A window belongs to one Kiv. If the port now leads to another, the window is replaced;
    // otherwise the same one is shown and raised again where the user left it.
    if (m_emulatorWindow && &m_emulatorWindow->kiv() != kiv.get()) {
        delete m_emulatorWindow;
        m_emulatorWindow = nullptr;
    }
    if (!m_emulatorWindow) {
        m_emulatorWindow = new EmulatorWindow(kiv, *m_emulators.clock, m_emulators.ticks(), n, this);
        // Beside the console, not over its log or its buttons: on its right, else its left,
        // else below or above it, as the screen has room; failing all, at the screen's edge.
        const QSize size = m_emulatorWindow->sizeHint();
        const QRect me = frameGeometry();
        // QRect's right edge is left + width - 1: a console at x 100 and 800 wide ends at 899, and
        // the window starts at 907. Without a screen to measure against, this position is used as
        // it is.
        QPoint at = me.topRight() + QPoint(8, 0);
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            const QPoint tries[] = {at, QPoint(me.left() - 8 - size.width(), me.top()),
                                    me.bottomLeft() + QPoint(0, 8),
                                    QPoint(me.left(), me.top() - 8 - size.height())};
            // The whole window has to lie within the free area, not just its corner.
            auto fits = [&](const QPoint& p) { return room.contains(QRect(p, size)); };
            const auto found = std::find_if(std::begin(tries), std::end(tries), fits);
            at = found != std::end(tries) ? *found : at;
            // On a screen from 0 to 1919 a window 400 wide can start at 1519 at most. The qMax
            // keeps the upper limit from falling below the lower one when the window is wider than
            // the screen; it then starts at the left edge.
            at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - size.width())));
            at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() - size.height())));
        }
        m_emulatorWindow->move(at);
    }
    m_emulatorWindow->show();
    m_emulatorWindow->raise();
}

void SerialTestForm::rowChanged(int row, const PortRow& state) {
    m_rows.at(row).apply(state);
}

void SerialTestForm::searchStarting() {
    m_c.SelectedPort = 0;
    m_send->hide();
}

void SerialTestForm::searchFinished() {
    m_portsLine.searched(m_link);
    ComposeTestMessage();
}

void RunTestConsole(QWidget* parent, const ConfigStore& store, const TamTypeTable& types, Prompts& prompts,
                    PortFactory& ports, const Scheduler* emulatorClock) {
    LinkSession link(ports);
    // The emulated Kiv notes only frames and outputs switched; a test message it cannot
    // match would pass unseen, so say here what reached it and whether it listens there.
    auto sent = [&ports](int n, const QString& settings, const QByteArray& bytes) {
        if (ConfiguredPortName(n) != QLatin1String("emulator")) return;
        const int listening = ports.emulator(n)->listeningBaud();
        const auto line = ParseLineSettings(settings);
        QString text = QStringLiteral("Kiv emulator on port %1: received %2 at %3")
                           .arg(n)
                           .arg(QString::fromLatin1(bytes.toHex(' ').toUpper()), settings);
        if (line && line->baud != listening)
            text += QStringLiteral(" (it listens at %1 baud and ignores them)").arg(listening);
        qInfo().noquote() << text;
    };
    SerialTestForm console(store, link.port, link.waits, types.TamTypes, prompts, sent, parent);
    console.setPortsAccess(UserPortsAccess());
    // The four ports are probed side by side, each row uncovered as its port is done.
    console.link().setSearchLines(&link.lines);
    SerialTestForm::EmulatorAccess emulators;
    emulators.emulatorOf = [&ports](int n) -> std::shared_ptr<KivEmulator> {
        return ConfiguredPortName(n) == QLatin1String("emulator") ? ports.emulator(n) : nullptr;
    };
    emulators.clock = emulatorClock;
    emulators.ticks = [] { return std::make_unique<QtRepeatTimer>(); };
    console.setEmulatorAccess(std::move(emulators));
    console.exec();
}
