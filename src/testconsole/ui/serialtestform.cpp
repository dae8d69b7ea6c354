#include "testconsole/ui/serialtestform.h"

#include "config/configimage.h"
#include "config/configstore.h"
#include "config/linesettings.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/port/readonlyline.h"
#include "link/protocol/linksession.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"
#include "link/ui/screenfit.h"
#include "link/ui/tabchain.h"
#include "seams/repeattimer.h"
#include "testconsole/core/listener.h"
#include "testconsole/ui/emulatorwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QGroupBox* frame(const QString& caption, const char* name, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}
} // namespace

SerialTestForm::SerialTestForm(const ConfigStore& store, CommPort& port, Waits& waits,
                               const std::vector<TamTypeRecord>& types, Prompts& prompts, SentFn sent,
                               Timing timing, QWidget* parent)
    : DeviceDialog(parent), m_store(store), MSComm1(port), m_waits(waits), m_sent(std::move(sent)),
      m_protocol(port, waits, types, this), m_search(m_protocol, prompts), m_prompts(prompts) {
    m_logClock = std::move(timing.logClock);
    setWindowTitle(tr("Serial test"));
    setSizeGripEnabled(true);
    // Larger than a small screen at a large scale: the console scrolls there.
    auto* top = new QVBoxLayout(ScreenFit::ScrolledContent(this));
    ScreenFit::FitOnShow(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    top->addLayout(columns);

    // Settings: mode and on/off side by side, below them the two output frames in one place.
    m_frame1 = frame(tr("Settings"), "Frame1", this);
    auto* settings = new QVBoxLayout(m_frame1);
    auto* modeLine = new QHBoxLayout;
    settings->addLayout(modeLine);
    m_modeFrame = frame(tr("Mode"), "ModeFrame", m_frame1); // Frame5
    auto* modes = new QHBoxLayout(m_modeFrame);
    const QString modeNames[4] = {tr("Map"), tr("Mask"), tr("Bit"), tr("Kiv")};
    for (int i = 0; i < 4; ++i) {
        m_modeOption[i] = new QRadioButton(modeNames[i], m_modeFrame);
        m_modeOption[i]->setObjectName(QStringLiteral("ModeOption_%1").arg(i));
        modes->addWidget(m_modeOption[i]);
        connect(m_modeOption[i], &QRadioButton::clicked, this, [this, i] { ModeOption_Click(i); });
    }
    m_onOffFrame = frame(tr("Switch  Output"), "OnOffFrame", m_frame1);
    auto* onOffs = new QHBoxLayout(m_onOffFrame);
    const QString onOff[2] = {tr("On"), tr("Off")};
    for (int i = 0; i < 2; ++i) {
        m_onOffOption[i] = new QRadioButton(onOff[i], m_onOffFrame);
        m_onOffOption[i]->setObjectName(QStringLiteral("OnOffOption_%1").arg(i));
        onOffs->addWidget(m_onOffOption[i]);
        connect(m_onOffOption[i], &QRadioButton::clicked, this, [this, i] { OnOffOption_Click(i); });
    }
    // "Off" keeps its place while Kiv mode on a pulse output hides it.
    QSizePolicy keep = m_onOffOption[1]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_onOffOption[1]->setSizePolicy(keep);
    onOffs->addStretch(1);
    modeLine->addWidget(m_modeFrame);
    modeLine->addWidget(m_onOffFrame, 1);
    // The on/off frame keeps its place in Map mode, where it is hidden.
    keep = m_onOffFrame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_onOffFrame->setSizePolicy(keep);
    m_outputCheckFrame = frame(tr("Select outputs on"), "OutputCheckFrame", m_frame1);
    m_outputOptionFrame = frame(tr("Select output to switch"), "OutputOptionFrame", m_frame1);
    auto* checks = new QHBoxLayout(m_outputCheckFrame);
    auto* options = new QHBoxLayout(m_outputOptionFrame);
    for (int i = 0; i < 8; ++i) {
        m_whichCheck[i] = new QCheckBox(QString::number(i + 1), m_outputCheckFrame);
        m_whichCheck[i]->setObjectName(QStringLiteral("WhichCheck_%1").arg(i));
        checks->addWidget(m_whichCheck[i]);
        connect(m_whichCheck[i], &QCheckBox::clicked, this, [this, i] { WhichCheck_Click(i); });
        m_whichOption[i] = new QRadioButton(QString::number(i + 1), m_outputOptionFrame);
        m_whichOption[i]->setObjectName(QStringLiteral("WhichOption_%1").arg(i));
        options->addWidget(m_whichOption[i]);
        connect(m_whichOption[i], &QRadioButton::clicked, this, [this, i] { WhichOption_Click(i); });
    }
    settings->addWidget(m_outputCheckFrame);
    settings->addWidget(m_outputOptionFrame);
    m_serialSettingLabel = new QLabel(m_frame1);
    m_serialSettingLabel->setObjectName(QStringLiteral("SerialSettingLabel"));
    settings->addWidget(m_serialSettingLabel);
    left->addWidget(m_frame1);

    m_messageFrame = frame(tr("Serial message"), "MessageFrame", this); // Frame6
    auto* message = new QVBoxLayout(m_messageFrame);
    m_serialEditor1 = new SerialEditor(m_messageFrame);
    m_serialEditor1->setObjectName(QStringLiteral("SerialEditor1"));
    message->addWidget(m_serialEditor1);
    left->addWidget(m_messageFrame);

    // Why the last Send sent nothing, or what it sent; and why Send is not offered.
    m_sendStatus = new QLabel(this);
    m_sendStatus->setObjectName(QStringLiteral("SendStatus"));
    m_sendStatus->setWordWrap(true);
    m_sendStatus->hide(); // until the first Send
    left->addWidget(m_sendStatus);
    m_sendWhyNot = new QLabel(this);
    m_sendWhyNot->setObjectName(QStringLiteral("SendWhyNot"));
    m_sendWhyNot->setWordWrap(true);
    m_sendWhyNot->setEnabled(false);
    left->addWidget(m_sendWhyNot);
    left->addStretch(1);

    // The log: a row of the repeat and the log's buttons, the pane under it.
    m_logFrame = frame(tr("Log"), "LogFrame", this);
    auto* log = new QVBoxLayout(m_logFrame);
    auto* repeatLine = new QHBoxLayout;
    log->addLayout(repeatLine);
    auto* repeatLabel = new QLabel(tr("Repeat"), m_logFrame);
    m_repeatCount = new QSpinBox(m_logFrame);
    m_repeatCount->setObjectName(QStringLiteral("RepeatCount"));
    m_repeatCount->setRange(TestRepeat::MinCount, TestRepeat::MaxCount);
    m_repeatCount->setValue(10);
    m_repeatCount->setSuffix(tr(" times"));
    auto* everyLabel = new QLabel(tr("every"), m_logFrame);
    m_repeatGap = new QSpinBox(m_logFrame);
    m_repeatGap->setObjectName(QStringLiteral("RepeatGap"));
    m_repeatGap->setRange(TestRepeat::MinGapMs, TestRepeat::MaxGapMs);
    m_repeatGap->setValue(500);
    m_repeatGap->setSuffix(tr(" ms"));
    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, m_logFrame);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_repeatButton = button(tr("Repeat"), "Repeat");
    m_stopRepeat = button(tr("Stop"), "StopRepeat");
    m_emulatedKiv = button(tr("Emulated Kiv"), "EmulatedKiv");
    m_saveLog = button(tr("Save log…"), "SaveLog");
    m_clearLog = button(tr("Clear"), "ClearLog");
    repeatLabel->setBuddy(m_repeatCount);
    everyLabel->setBuddy(m_repeatGap);
    repeatLine->addWidget(repeatLabel);
    repeatLine->addWidget(m_repeatCount);
    repeatLine->addWidget(everyLabel);
    repeatLine->addWidget(m_repeatGap);
    repeatLine->addWidget(m_repeatButton);
    repeatLine->addWidget(m_stopRepeat);
    repeatLine->addStretch(1);
    repeatLine->addWidget(m_emulatedKiv);
    repeatLine->addWidget(m_saveLog);
    repeatLine->addWidget(m_clearLog);
    m_repeatStatus = new QLabel(m_logFrame);
    m_repeatStatus->setObjectName(QStringLiteral("RepeatStatus"));
    log->addWidget(m_repeatStatus);
    m_logPane = new QPlainTextEdit(m_logFrame);
    m_logPane->setObjectName(QStringLiteral("LogPane"));
    m_logPane->setReadOnly(true);
    m_logPane->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_logPane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Eight lines or so at first; the pane takes whatever height the console is given.
    m_logPane->setMinimumHeight(m_logPane->fontMetrics().lineSpacing() * 6);
    log->addWidget(m_logPane, 1);
    top->addWidget(m_logFrame, 1);
    m_emulatedKiv->hide();
    connect(m_repeatButton, &QPushButton::clicked, this, [this] { Repeat_Click(); });
    connect(m_stopRepeat, &QPushButton::clicked, this, [this] { StopRepeat_Click(); });
    connect(m_saveLog, &QPushButton::clicked, this, [this] { SaveLog_Click(); });
    connect(m_clearLog, &QPushButton::clicked, this, [this] { ClearLog_Click(); });
    connect(m_emulatedKiv, &QPushButton::clicked, this, [this] { EmulatedKiv_Click(); });
    useRepeatTimer(timing.repeatTimer ? std::move(timing.repeatTimer) : std::make_unique<QtRepeatTimer>());

    // Target Kiv: the port rows one under the other, the search button and the ports line
    // below them, all under the last row's cover while a search runs.
    m_targetFrame = frame(tr("Target Kiv"), "TargetFrame", this); // Frame7
    auto* target = new QVBoxLayout(m_targetFrame);
    m_panel = new PortPanel(m_targetFrame);
    target->addWidget(m_panel);
    m_panel->setBusy([this] { return m_busy; });
    m_panel->setLink(&m_protocol);
    m_searchButton = new QPushButton(tr("Search for Kiv"), m_panel);
    m_searchButton->setObjectName(QStringLiteral("SearchButton")); // Command1
    m_searchButton->setAutoDefault(false);
    m_panel->below()->addWidget(m_searchButton);
    m_panel->below()->addLayout(m_panel->portsLine());
    connect(m_panel, &PortPanel::portsChanged, this, [this] { SearchButton_Click(); });
    for (int i = 0; i < PortSearch::Ports; ++i)
        connect(m_panel->row(i).option, &QRadioButton::clicked, this, [this, i] { PortOption_Click(i); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { SearchButton_Click(); });
    right->addWidget(m_targetFrame);

    auto* sendLine = new QHBoxLayout;
    m_send = new QPushButton(tr("Send"), this);
    m_send->setObjectName(QStringLiteral("Send"));
    m_send->setAutoDefault(false);
    // Send keeps its place while it is not offered.
    keep = m_send->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_send->setSizePolicy(keep);
    m_done = new QPushButton(tr("Done"), this);
    m_done->setObjectName(QStringLiteral("Done"));
    m_done->setAutoDefault(false);
    sendLine->addWidget(m_send, 1);
    sendLine->addWidget(m_done, 1);
    right->addLayout(sendLine);
    connect(m_send, &QPushButton::clicked, this, [this] { Send_Click(); });
    // Test all and its hold, under Send and Done.
    auto* testLine = new QHBoxLayout;
    m_testAll = new QPushButton(tr("Test all"), this);
    m_testAll->setObjectName(QStringLiteral("TestAll"));
    m_testAll->setAutoDefault(false);
    m_testAll->setToolTip(tr("Each output with an On code in turn: On, the hold, then Off"));
    m_testHold = new QSpinBox(this);
    m_testHold->setObjectName(QStringLiteral("TestHold"));
    m_testHold->setRange(100, 60000);
    m_testHold->setSingleStep(100);
    m_testHold->setValue(1000);
    m_testHold->setSuffix(tr(" ms on"));
    m_testHold->setAccessibleName(tr("On time for Test all"));
    for (QWidget* w : {static_cast<QWidget*>(m_testAll), static_cast<QWidget*>(m_testHold)}) {
        keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    testLine->addWidget(m_testAll, 1);
    testLine->addWidget(m_testHold, 1);
    right->addLayout(testLine);
    // Listen to the controller: a port, the button, and where it listens.
    m_listenFrame = frame(tr("Listen to the controller"), "ListenFrame", this);
    auto* listen = new QVBoxLayout(m_listenFrame);
    auto* listenLine = new QHBoxLayout;
    auto* listenLabel = new QLabel(tr("Listen on"), m_listenFrame);
    m_listenPort = new QComboBox(m_listenFrame);
    m_listenPort->setObjectName(QStringLiteral("ListenPort"));
    for (int n = 1; n <= PortSearch::Ports; ++n)
        m_listenPort->addItem(tr("port %1").arg(n), n);
    listenLabel->setBuddy(m_listenPort);
    m_listen = new QPushButton(tr("Listen"), m_listenFrame);
    m_listen->setObjectName(QStringLiteral("Listen"));
    m_listen->setAutoDefault(false);
    m_listen->setToolTip(tr("Opens the port read only and says what a Kiv with this configuration would do "
                            "with each message the controller sends"));
    listenLine->addWidget(listenLabel);
    listenLine->addWidget(m_listenPort, 1);
    listenLine->addWidget(m_listen, 1);
    listen->addLayout(listenLine);
    m_listenStatus = new QLabel(m_listenFrame);
    m_listenStatus->setObjectName(QStringLiteral("ListenStatus"));
    m_listenStatus->setWordWrap(true);
    m_listenStatus->hide();
    listen->addWidget(m_listenStatus);
    right->addWidget(m_listenFrame);
    m_listenQuiet = new QTimer(this);
    m_listenQuiet->setSingleShot(true);
    m_listenQuiet->setTimerType(Qt::PreciseTimer);
    connect(m_listen, &QPushButton::clicked, this, [this] { Listen_Click(); });
    right->addStretch(1);
    connect(m_testAll, &QPushButton::clicked, this, [this] { TestAll_Click(); });
    useWalkTimer(timing.walkTimer ? std::move(timing.walkTimer) : std::make_unique<QtRepeatTimer>());
    connect(m_done, &QPushButton::clicked, this, [this] { accept(); });

    // The keyboard goes down the left column, then down the right one, then along the log.
    SetTabChain({m_panel->chainRowsAfter(m_serialEditor1->displayImage()), m_searchButton,
                 m_panel->diagnoseButton(), m_panel->portsButton(), m_send, m_done, m_testAll, m_testHold,
                 m_listenPort, m_listen, m_repeatCount, m_repeatGap, m_repeatButton, m_stopRepeat,
                 m_emulatedKiv, m_saveLog, m_clearLog, m_logPane});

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
    for (int i = 0; i < PortSearch::Ports; ++i) {
        m_panel->row(i).cover->raise();
        m_panel->row(i).cover->show();
    }
    showChoices();
    ComposeTestMessage();
}

SerialTestForm::~SerialTestForm() {
    m_listenLine.reset();
    delete m_listenWindow;
    if (m_repeat) m_repeat->stop();
    if (m_walk) {
        m_walk->finished = {};
        m_walk->stepDone = {};
        m_walk->stop();
    }
    delete m_emulatorWindow;
    Form_Unload();
}

void SerialTestForm::activate() {
    SearchButton_Click();
}

void SerialTestForm::Form_Unload() {
    if (MSComm1.portOpen()) MSComm1.setPortOpen(false);
    m_waits.setUnloading(true);
}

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

void SerialTestForm::OnOffOption_Click(int Index) {
    m_c.OnSelected = Index == 0;
    m_c.OffSelected = Index == 1;
    ComposeTestMessage();
}

void SerialTestForm::WhichCheck_Click(int Index) {
    m_c.WhichCheck.at(Index) = m_whichCheck.at(Index)->isChecked();
    ComposeTestMessage();
}

void SerialTestForm::WhichOption_Click(int Index) {
    m_c.SelectedOutput = int16_t(Index);
    ComposeTestMessage();
}

void SerialTestForm::PortOption_Click(int Index) {
    if (m_busy) return;
    if (m_search.selectRow(Index)) m_c.SelectedPort = int16_t(Index + 1);
    // A click may have toggled the button against what the link holds.
    for (int j = 0; j < PortSearch::Ports; ++j)
        m_panel->apply(j, m_search.row(j));
    ComposeTestMessage();
    m_emulatedKiv->setVisible(emulatorPort() > 0);
}

void SerialTestForm::SearchButton_Click() {
    if (m_busy) return;
    m_busy = true;
    m_panel->search(m_search);
    m_busy = false;
    if (const int only = m_search.onlyKivRow(); only >= 0) PortOption_Click(only);
}

void SerialTestForm::setPortsAccess(PortsAccess access) {
    m_panel->setAccess(std::move(access));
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
    showSendState();
    showTestAll();
    // Kiv mode on a pulse output forces "On" and hides "Off".
    m_onOffOption[1]->setVisible(m_c.OffVisible);
    if (m_c.OnSelected && !m_onOffOption[0]->isChecked()) {
        const QSignalBlocker block(m_onOffOption[0]);
        m_onOffOption[0]->setChecked(true);
    }
}

QString SerialTestForm::whyNoSend() const {
    if (m_c.TestMode == TestControls::Kiv) {
        const int output = qBound(0, int(m_c.SelectedOutput), 7);
        if (!m_c.OnSelected && !m_c.OffSelected) return tr("Choose On or Off");
        const SerialEditorData& code =
            m_c.OnSelected ? m_store.OnMessage[output] : m_store.OffMessage[output];
        if (code.NumberOfBytesInMessage() == 0)
            return m_c.OnSelected ? tr("Output %1 has no On code").arg(output + 1)
                                  : tr("Output %1 has no Off code").arg(output + 1);
    }
    if (m_c.SelectedPort < 1) return tr("Choose a port");
    return QString();
}

void SerialTestForm::showSendState() {
    // The settings of the message Send would send: Map, Mask and Bit go at 9600,n,8,1
    // whatever the Kiv listens at.
    if (m_c.TestMode == TestControls::Kiv) {
        m_serialSettingLabel->setText(m_store.SettingsDescription());
    } else {
        ConfigStore plain;
        plain.BaudIndex = DefaultBaudIndex;
        plain.ParityIndex = 0;
        m_serialSettingLabel->setText(plain.SettingsDescription());
    }
    const QString why = m_send->isVisibleTo(this) ? QString() : whyNoSend();
    m_sendWhyNot->setText(why);
    m_sendWhyNot->setVisible(!why.isEmpty());
}

void SerialTestForm::showSendStatus(const QString& text) {
    m_sendStatus->setText(text);
    m_sendStatus->setVisible(!text.isEmpty());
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
        showSendStatus(out.failure);
        addLog(NothingSentLogLine(now, out.failure));
        return -1;
    }
    showSendStatus(tr("Sent to port %1: %2 (%3)")
                       .arg(m_c.SelectedPort)
                       .arg(QString::fromLatin1(out.bytes.toHex(' ').toUpper()), out.settings));
    SendRecord record;
    record.time = now;
    record.port = m_c.SelectedPort;
    record.device = MSComm1.deviceName();
    // An emulated port has no device of its own: say that the emulated Kiv got the bytes.
    if (record.device.isEmpty() && m_emulators.emulatorOf && m_emulators.emulatorOf(record.port))
        record.device = QString::fromLatin1(EmulatorPortValue);
    record.settings = out.settings;
    record.bytes = out.bytes;
    record.shown = m_serialEditor1->ReturnCurrentMessage();
    addLog(SendLogLine(record));
    if (m_sent) m_sent(m_c.SelectedPort, out.settings, out.bytes);
    return LineTimeMs(out.settings, int(out.bytes.size()));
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
        if (sent)
            addLog(NothingSentLogLine(m_logClock ? m_logClock() : QDateTime::currentDateTime(),
                                      tr("Test all: %1").arg(WalkStepText(step))));
    };
    m_walk->finished = [this] {
        const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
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
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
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
    const TestControls controls = WalkControls(step, m_c.SelectedPort);
    TestControls composing = controls;
    SerialEditorData working;
    const ComposeOutcome composed = ::ComposeTestMessage(composing, m_store, working);
    const TestMessageSent out = SendWalkStep(MSComm1, m_store, step, m_c.SelectedPort, &m_waits);
    m_busy = false;
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
    if (!out.failure.isEmpty()) {
        showSendStatus(out.failure);
        addLog(NothingSentLogLine(now, out.failure));
        return false;
    }
    SendRecord record;
    record.time = now;
    record.port = controls.SelectedPort;
    record.device = MSComm1.deviceName();
    if (record.device.isEmpty() && m_emulators.emulatorOf && m_emulators.emulatorOf(record.port))
        record.device = QString::fromLatin1(EmulatorPortValue);
    record.settings = out.settings;
    record.bytes = out.bytes;
    record.shown = composed.message;
    addLog(SendLogLine(record));
    if (m_sent) m_sent(controls.SelectedPort, out.settings, out.bytes);
    return true;
}

void SerialTestForm::showTestAll() {
    if (!m_testAll || !m_walk) return;
    const bool kiv = m_c.TestMode == TestControls::Kiv;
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

void SerialTestForm::setEmulatorAccess(EmulatorAccess access) {
    m_emulators = std::move(access);
    m_emulatedKiv->setVisible(emulatorPort() > 0);
}

int SerialTestForm::emulatorPort() const {
    if (!m_emulators.emulatorOf || !m_emulators.clock || !m_emulators.ticks) return 0;
    // The chosen port first, else the first port that has one.
    if (m_c.SelectedPort > 0 && m_emulators.emulatorOf(m_c.SelectedPort)) return m_c.SelectedPort;
    for (int n = 1; n <= PortSearch::Ports; ++n)
        if (m_emulators.emulatorOf(n)) return n;
    return 0;
}

void SerialTestForm::EmulatedKiv_Click() {
    const int n = emulatorPort();
    if (n == 0) return;
    std::shared_ptr<KivEmulator> kiv = m_emulators.emulatorOf(n);
    if (m_emulatorWindow && &m_emulatorWindow->kiv() != kiv.get()) {
        delete m_emulatorWindow;
        m_emulatorWindow = nullptr;
    }
    if (!m_emulatorWindow) {
        m_emulatorWindow = new EmulatorWindow(kiv, *m_emulators.clock, m_emulators.ticks(), n, this);
        placeBeside(m_emulatorWindow);
    }
    m_emulatorWindow->show();
    m_emulatorWindow->raise();
}

void SerialTestForm::rowChanged(int row, const PortRow& state) {
    m_panel->apply(row, state);
}

void SerialTestForm::searchStarting() {
    m_c.SelectedPort = 0;
    m_send->hide();
    showSendState();
}

void SerialTestForm::searchFinished() {
    m_panel->searched(m_search);
    ComposeTestMessage();
}

void RunTestConsole(QWidget* parent, const ConfigStore& store, const TamTypeTable& types, Prompts& prompts,
                    PortFactory& ports, const Scheduler* emulatorClock) {
    LinkSession link(ports);
    // The emulated Kiv notes only frames and outputs switched; a test message it cannot
    // match would pass unseen, so say here what reached it and whether it listens there.
    auto sent = [&ports](int n, const QString& settings, const QByteArray& bytes) {
        if (!ports.emulated(n)) return;
        const int listening = ports.emulator(n)->listeningBaud();
        const auto line = ParsePortSettings(settings);
        QString text = QStringLiteral("Kiv emulator on port %1: received %2 at %3")
                           .arg(n)
                           .arg(QString::fromLatin1(bytes.toHex(' ').toUpper()), settings);
        if (line && line->baud != listening)
            text += QStringLiteral(" (it listens at %1 baud and ignores them)").arg(listening);
        qInfo().noquote() << text;
    };
    SerialTestForm console(store, link.port, link.waits, types.TamTypes, prompts, sent, {}, parent);
    console.setPortsAccess(UserPortsAccess());
    // The four ports are probed side by side, each row uncovered as its port is done.
    console.portSearch().setSearchLines(&link.lines);
    SerialTestForm::EmulatorAccess emulators;
    emulators.emulatorOf = [&ports](int n) -> std::shared_ptr<KivEmulator> {
        return ports.emulatorIfEmulated(n);
    };
    emulators.clock = emulatorClock;
    emulators.ticks = [] { return std::make_unique<QtRepeatTimer>(); };
    console.setEmulatorAccess(std::move(emulators));
    SerialTestForm::ListenAccess listen;
    listen.devicePathOf = [](int n) {
        const QString value = ReadPortMap()[size_t(n - 1)];
        if (value == QLatin1String(EmulatorPortValue)) return QString();
        QtSerialDeviceList list;
        const QList<SerialDevice> present = list.devices();
        const SerialDevice* listed = FindDevice(value, present);
        return listed ? listed->path : value;
    };
    listen.clock = emulatorClock;
    listen.ticks = [] { return std::make_unique<QtRepeatTimer>(); };
    console.setListenAccess(std::move(listen));
    console.exec();
}

void SerialTestForm::placeBeside(QWidget* window) {
    // Beside the console, not over its log or its buttons: on its right, else its left,
    // else below or above it, as the screen has room; failing all, at the screen's edge.
    const QSize size = ScreenFit::Bounded(window->sizeHint(), window->screen());
    const QRect me = frameGeometry();
    QPoint at = me.topRight() + QPoint(8, 0);
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        const QPoint tries[] = {at, QPoint(me.left() - 8 - size.width(), me.top()),
                                me.bottomLeft() + QPoint(0, 8),
                                QPoint(me.left(), me.top() - 8 - size.height())};
        auto fits = [&](const QPoint& p) { return room.contains(QRect(p, size)); };
        const auto found = std::find_if(std::begin(tries), std::end(tries), fits);
        at = found != std::end(tries) ? *found : at;
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - size.width())));
        at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() - size.height())));
    }
    window->move(at);
}

void SerialTestForm::setListenAccess(ListenAccess access) {
    m_listenAccess = std::move(access);
}

void SerialTestForm::Listen_Click() {
    if (listening())
        stopListening();
    else
        startListening();
}

void SerialTestForm::startListening() {
    const int n = m_listenPort->currentData().toInt();
    auto say = [this](const QString& text) {
        m_listenStatus->setText(text);
        m_listenStatus->setVisible(!text.isEmpty());
    };
    if (m_busy || m_repeat->running() || m_walk->running()) {
        say(tr("Not listening: the console is sending"));
        return;
    }
    const QString device = m_listenAccess.devicePathOf ? m_listenAccess.devicePathOf(n) : QString();
    if (device.isEmpty()) {
        say(tr("Not listening: port %1 has no serial device (an emulated Kiv or a port not used has no "
               "line to listen to)")
                .arg(n));
        return;
    }
    PortSettings settings;
    if (const BaudRow* rate = BaudRowAt(m_store.BaudIndex)) settings.baud = rate->rate;
    if (const ParityRow* parity = ParityRowAt(m_store.ParityIndex)) settings.parity = parity->letter;
    // The image the store's codes make, as a Kiv would hold it.
    ConfigStore copy = m_store;
    BuildConfigImage(copy);
    const QByteArray image(reinterpret_cast<const char*>(copy.ConfigImage.data()),
                           int(copy.ConfigImage.size()));
    if (!m_listenAccess.clock && !m_ownClock) m_ownClock = std::make_unique<QtScheduler>();
    const Scheduler& clock = m_listenAccess.clock ? *m_listenAccess.clock : *m_ownClock;

    m_listener = std::make_unique<BurstListener>(image, settings);
    m_listener->heard = [this](const HeardBurst& burst) { addLog(BurstLine(burst)); };
    // The lamps are a Kiv's that hears what the controller sends: the emulated Kiv, on its codes.
    m_listenKiv = std::make_shared<KivEmulator>();
    m_listenKiv->setImage(image);
    m_listenLine = std::make_unique<ReadOnlyLine>(
        [this, &clock](const QByteArray& bytes, const QByteArray& errors, qint64 atUs) {
            m_listener->receive(bytes, errors, atUs);
            for (char c : bytes)
                m_listenKiv->receive(uint8_t(c), std::nullopt, clock.nowUs());
            const qint64 left = m_listener->burstEndsAtUs() - ReadOnlyLine::NowUs();
            m_listenQuiet->start(int(qMax<qint64>(0, (left + 999) / 1000)));
        },
        [this](const QString& why) {
            addLog(NothingSentLogLine(m_logClock ? m_logClock() : QDateTime::currentDateTime(),
                                      tr("Listening ended: %1").arg(why)));
            QTimer::singleShot(0, this, [this] { stopListening(); });
        });
    disconnect(m_listenQuiet, nullptr, this, nullptr);
    connect(m_listenQuiet, &QTimer::timeout, this, [this, &clock] {
        if (!m_listener) return;
        m_listener->quiet(ReadOnlyLine::NowUs());
        m_listenKiv->endOfBurst(clock.nowUs());
    });
    const DeviceProbe opened = m_listenLine->open(device, settings);
    if (opened.result != DeviceProbe::Opens) {
        m_listenLine.reset();
        m_listener.reset();
        say(tr("Not listening: %1").arg(PortNotOpenText(n, device, opened.reason)));
        return;
    }
    say(tr("Listening on port %1 (%2) at %3, read only").arg(n).arg(device, settings.text()));
    addLog(NothingSentLogLine(m_logClock ? m_logClock() : QDateTime::currentDateTime(),
                              tr("Listening on port %1 (%2) at %3").arg(n).arg(device, settings.text())));
    m_listen->setText(tr("Stop listening"));
    m_listenPort->setEnabled(false);
    m_send->setEnabled(false);
    m_repeatButton->setEnabled(false);
    m_testAll->setEnabled(false);
    m_searchButton->setEnabled(false);
    delete m_listenWindow;
    m_listenWindow = new EmulatorWindow(
        m_listenKiv, clock, m_listenAccess.ticks ? m_listenAccess.ticks() : std::make_unique<QtRepeatTimer>(),
        n, this);
    m_listenWindow->setWindowTitle(tr("Listen: what the Kiv would do"));
    m_listenWindow->setOutputsCaption(
        tr("Outputs a Kiv with this configuration would switch on port %1").arg(n));
    placeBeside(m_listenWindow);
    m_listenWindow->show();
}

void SerialTestForm::stopListening() {
    if (!m_listenLine) return;
    m_listenQuiet->stop();
    m_listenLine.reset();
    m_listener->finish();
    const QDateTime now = m_logClock ? m_logClock() : QDateTime::currentDateTime();
    for (const QString& line : SummaryLines(m_listener->summary()))
        addLog(NothingSentLogLine(now, line));
    m_listener.reset();
    m_listen->setText(tr("Listen"));
    m_listenPort->setEnabled(true);
    m_send->setEnabled(true);
    m_searchButton->setEnabled(true);
    m_listenStatus->hide();
    showRepeat();
}
