// The test console's window: its parts, laid out as the console has them, and the loading.
#include "testconsole/ui/serialtestform.h"

#include "editor/ui/serialeditor.h"
#include "link/ui/screenfit.h"
#include "link/ui/tabchain.h"
#include "seams/repeattimer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QGroupBox* frame(const QString& caption, const char* name, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The widget keeps its place in the layout while it is hidden.
void keepPlace(QWidget* w) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
}

} // namespace

void SerialTestForm::buildWindow() {
    // Larger than a small screen at a large scale: the content scrolls there, and the
    // button row under it stays in view.
    auto* top = new QVBoxLayout(ScreenFit::ScrolledContent(this));
    ScreenFit::FitOnShow(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    top->addLayout(columns);

    left->addWidget(buildSettings());
    left->addWidget(buildMessage());
    buildSendLines(left);
    left->addStretch(1);
    top->addWidget(buildLog(), 1);
    right->addWidget(buildTarget());
    QHBoxLayout* buttons = buildButtonRow();
    right->addLayout(buildTestAllLine());
    right->addWidget(buildListen());
    right->addStretch(1);

    // The button row lies under the scroll area, in the window's own layout.
    const QMargins m = top->contentsMargins();
    buttons->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    static_cast<QBoxLayout*>(layout())->addLayout(buttons);
    // The keyboard goes down the left column, then down the right one, along the log, and
    // ends on the window's buttons.
    SetTabChain({m_panel->chainRowsAfter(m_serialEditor1->displayImage()), m_searchButton, m_testAll,
                 m_testHold, m_listenPort, m_listen, m_repeatCount, m_repeatGap, m_repeatButton, m_stopRepeat,
                 m_emulatedKiv, m_saveLog, m_clearLog, m_logPane, m_panel->diagnoseButton(),
                 m_panel->portsButton(), m_send, m_done});
}

// Settings: mode and on/off side by side, below them the two output frames in one place.
QGroupBox* SerialTestForm::buildSettings() {
    m_frame1 = frame(tr("Settings"), "Frame1", this);
    auto* settings = new QVBoxLayout(m_frame1);
    auto* modeLine = new QHBoxLayout;
    settings->addLayout(modeLine);
    m_modeFrame = frame(tr("Mode"), "ModeFrame", m_frame1); // Frame5
    auto* modes = new QHBoxLayout(m_modeFrame);
    for (const TestModeRow& mode : TestModes()) {
        const int i = mode.mode;
        m_modeOption[size_t(i)] = new QRadioButton(TestModeName(mode), m_modeFrame);
        m_modeOption[size_t(i)]->setObjectName(QStringLiteral("ModeOption_%1").arg(i));
        modes->addWidget(m_modeOption[size_t(i)]);
        connect(m_modeOption[size_t(i)], &QRadioButton::clicked, this, [this, i] { ModeOption_Click(i); });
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
    keepPlace(m_onOffOption[1]);
    onOffs->addStretch(1);
    modeLine->addWidget(m_modeFrame);
    modeLine->addWidget(m_onOffFrame, 1);
    // The on/off frame keeps its place in Map mode, where it is hidden.
    keepPlace(m_onOffFrame);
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
    return m_frame1;
}

QGroupBox* SerialTestForm::buildMessage() {
    m_messageFrame = frame(tr("Serial message"), "MessageFrame", this); // Frame6
    auto* message = new QVBoxLayout(m_messageFrame);
    m_serialEditor1 = new SerialEditor(m_messageFrame);
    m_serialEditor1->setObjectName(QStringLiteral("SerialEditor1"));
    message->addWidget(m_serialEditor1);
    return m_messageFrame;
}

// Why the last Send sent nothing, or what it sent; and why Send is not offered.
void SerialTestForm::buildSendLines(QVBoxLayout* column) {
    m_sendStatus = new QLabel(this);
    m_sendStatus->setObjectName(QStringLiteral("SendStatus"));
    m_sendStatus->setWordWrap(true);
    m_sendStatus->hide(); // until the first Send
    column->addWidget(m_sendStatus);
    m_sendWhyNot = new QLabel(this);
    m_sendWhyNot->setObjectName(QStringLiteral("SendWhyNot"));
    m_sendWhyNot->setWordWrap(true);
    m_sendWhyNot->setEnabled(false);
    column->addWidget(m_sendWhyNot);
}

// The log: a row of the repeat and the log's buttons, the pane under it.
QGroupBox* SerialTestForm::buildLog() {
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
    m_repeatButton = button(tr("Repeat"), "Repeat", m_logFrame);
    m_stopRepeat = button(tr("Stop"), "StopRepeat", m_logFrame);
    m_emulatedKiv = button(tr("Emulated Kiv"), "EmulatedKiv", m_logFrame);
    m_saveLog = button(tr("Save log…"), "SaveLog", m_logFrame);
    m_clearLog = button(tr("Clear"), "ClearLog", m_logFrame);
    repeatLabel->setBuddy(m_repeatCount);
    everyLabel->setBuddy(m_repeatGap);
    for (QWidget* w : {static_cast<QWidget*>(repeatLabel), static_cast<QWidget*>(m_repeatCount),
                       static_cast<QWidget*>(everyLabel), static_cast<QWidget*>(m_repeatGap),
                       static_cast<QWidget*>(m_repeatButton), static_cast<QWidget*>(m_stopRepeat)})
        repeatLine->addWidget(w);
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
    m_emulatedKiv->hide();
    connect(m_repeatButton, &QPushButton::clicked, this, [this] { Repeat_Click(); });
    connect(m_stopRepeat, &QPushButton::clicked, this, [this] { StopRepeat_Click(); });
    connect(m_saveLog, &QPushButton::clicked, this, [this] { SaveLog_Click(); });
    connect(m_clearLog, &QPushButton::clicked, this, [this] { ClearLog_Click(); });
    connect(m_emulatedKiv, &QPushButton::clicked, this, [this] { EmulatedKiv_Click(); });
    return m_logFrame;
}

// Target Kiv: the port rows one under the other and the search button below them, under
// the last row's cover while a search runs.
QGroupBox* SerialTestForm::buildTarget() {
    m_targetFrame = frame(tr("Target Kiv"), "TargetFrame", this); // Frame7
    auto* target = new QVBoxLayout(m_targetFrame);
    m_panel = new PortPanel(m_targetFrame);
    target->addWidget(m_panel);
    m_panel->setBusy([this] { return m_busy; });
    m_panel->setLink(&m_link.protocol());
    m_searchButton = button(tr("Search for Kiv"), "SearchButton", m_panel); // Command1
    m_panel->below()->addWidget(m_searchButton);
    connect(m_panel, &PortPanel::portsChanged, this, [this] { SearchButton_Click(); });
    for (int i = 0; i < PortSearch::Ports; ++i)
        connect(m_panel->row(i).option, &QRadioButton::clicked, this, [this, i] { PortOption_Click(i); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { SearchButton_Click(); });
    return m_targetFrame;
}

// The window's buttons: the ports line ("No Kiv found…", Diagnose, Ports…), Send and Done.
QHBoxLayout* SerialTestForm::buildButtonRow() {
    auto* row = new QHBoxLayout;
    row->addLayout(m_panel->portsLine(), 1);
    m_send = button(tr("Send"), "Send", this);
    // Send keeps its place while it is not offered.
    keepPlace(m_send);
    m_done = button(tr("Done"), "Done", this);
    row->addWidget(m_send, 0, Qt::AlignTop);
    row->addWidget(m_done, 0, Qt::AlignTop);
    connect(m_send, &QPushButton::clicked, this, [this] { Send_Click(); });
    connect(m_done, &QPushButton::clicked, this, [this] { accept(); });
    return row;
}

void SerialTestForm::showPortsLine(bool offered) {
    m_panel->portsButton()->setEnabled(offered);
    m_panel->diagnoseButton()->setEnabled(offered);
}

// Test all and its hold, under the ports.
QHBoxLayout* SerialTestForm::buildTestAllLine() {
    auto* testLine = new QHBoxLayout;
    m_testAll = button(tr("Test all"), "TestAll", this);
    m_testAll->setToolTip(tr("Each output with an On code in turn: On, the hold, then Off"));
    m_testHold = new QSpinBox(this);
    m_testHold->setObjectName(QStringLiteral("TestHold"));
    m_testHold->setRange(100, 60000);
    m_testHold->setSingleStep(100);
    m_testHold->setValue(1000);
    m_testHold->setSuffix(tr(" ms on"));
    m_testHold->setAccessibleName(tr("On time for Test all"));
    keepPlace(m_testAll);
    keepPlace(m_testHold);
    testLine->addWidget(m_testAll, 1);
    testLine->addWidget(m_testHold, 1);
    connect(m_testAll, &QPushButton::clicked, this, [this] { TestAll_Click(); });
    return testLine;
}

// Listen to the controller: a port, the button, and where it listens.
QGroupBox* SerialTestForm::buildListen() {
    m_listenFrame = frame(tr("Listen to the controller"), "ListenFrame", this);
    auto* listen = new QVBoxLayout(m_listenFrame);
    auto* listenLine = new QHBoxLayout;
    auto* listenLabel = new QLabel(tr("Listen on"), m_listenFrame);
    m_listenPort = new QComboBox(m_listenFrame);
    m_listenPort->setObjectName(QStringLiteral("ListenPort"));
    for (int n = 1; n <= PortSearch::Ports; ++n)
        m_listenPort->addItem(tr("port %1").arg(n), n);
    listenLabel->setBuddy(m_listenPort);
    m_listen = button(tr("Listen"), "Listen", m_listenFrame);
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
    m_listenQuiet = new QTimer(this);
    m_listenQuiet->setSingleShot(true);
    m_listenQuiet->setTimerType(Qt::PreciseTimer);
    connect(m_listen, &QPushButton::clicked, this, [this] { Listen_Click(); });
    return m_listenFrame;
}

// Kiv mode on output 1, "On"; nothing is chosen before that, so the first compositions
// show an empty message.
void SerialTestForm::load() {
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
