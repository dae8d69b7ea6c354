// The test console's life and its link: the search of ports 1-4 and the port rows.
#include "testconsole/ui/serialtestform.h"

#include "config/configstore.h"
#include "config/linesettings.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/port/readonlyline.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"
#include "seams/repeattimer.h"
#include "testconsole/core/listener.h"
#include "testconsole/ui/emulatorwindow.h"

#include <QPushButton>
#include <QRadioButton>

SerialTestForm::SerialTestForm(const ConfigStore& store, CommPort& port, Waits& waits,
                               const std::vector<TamTypeRecord>& types, Prompts& prompts, SentFn sent,
                               Timing timing, QWidget* parent)
    : DeviceDialog(parent), m_store(store), MSComm1(port), m_waits(waits), m_sent(std::move(sent)),
      m_link(port, waits, types, prompts, this, TamLink::Parts::Search), m_prompts(prompts) {
    m_logClock = std::move(timing.logClock);
    setWindowTitle(tr("Serial test"));
    setSizeGripEnabled(true);
    buildWindow();
    useRepeatTimer(timing.repeatTimer ? std::move(timing.repeatTimer) : std::make_unique<QtRepeatTimer>());
    useWalkTimer(timing.walkTimer ? std::move(timing.walkTimer) : std::make_unique<QtRepeatTimer>());
    load();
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

void SerialTestForm::PortOption_Click(int Index) {
    if (m_busy) return;
    if (m_link.search().selectRow(Index)) m_c.SelectedPort = int16_t(Index + 1);
    // A click may have toggled the button against what the link holds.
    for (int j = 0; j < PortSearch::Ports; ++j)
        m_panel->apply(j, m_link.search().row(j));
    ComposeTestMessage();
    m_emulatedKiv->setVisible(emulatorPort() > 0);
}

void SerialTestForm::SearchButton_Click() {
    if (m_busy) return;
    m_busy = true;
    // The ports line lies in the button row, outside the rows' cover: it waits too.
    showPortsLine(false);
    m_panel->search(m_link.search());
    showPortsLine(true);
    m_busy = false;
    if (const int only = m_link.search().onlyKivRow(); only >= 0) PortOption_Click(only);
}

void SerialTestForm::setPortsAccess(PortsAccess access) {
    m_panel->setAccess(std::move(access));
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
    m_panel->searched(m_link.search());
    ComposeTestMessage();
}

void RunTestConsole(QWidget* parent, const ConfigStore& store, const TamTypeTable& types, Prompts& prompts,
                    PortFactory& ports, const Scheduler* emulatorClock) {
    TamLink link(ports);
    // The emulated Kiv notes only frames and outputs switched; a test message it cannot
    // match would pass unseen, so say here what reached it and whether it listens there.
    auto sent = [&ports](int n, const PortSettings& settings, const QByteArray& bytes) {
        if (!ports.emulated(n)) return;
        const int listening = ports.emulator(n)->listeningBaud();
        QString text = QStringLiteral("Kiv emulator on port %1: received %2 at %3")
                           .arg(n)
                           .arg(QString::fromLatin1(bytes.toHex(' ').toUpper()), settings.text());
        if (settings.baud != listening)
            text += QStringLiteral(" (it listens at %1 baud and ignores them)").arg(listening);
        qInfo().noquote() << text;
    };
    SerialTestForm console(store, link.port(), link.waits(), types.TamTypes, prompts, sent, {}, parent);
    console.setPortsAccess(UserPortsAccess());
    // The four ports are probed side by side, each row uncovered as its port is done.
    console.portSearch().setSearchLines(link.lines());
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
