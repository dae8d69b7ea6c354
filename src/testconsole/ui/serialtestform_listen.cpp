// The test console's windows beside it: the Emulated Kiv's lamps, and Listen, which opens a
// port read only and shows what a Kiv with this configuration would do with what it hears.
#include "testconsole/ui/serialtestform.h"

#include "config/configimage.h"
#include "config/configstore.h"
#include "link/emulator/kivemulator.h"
#include "link/port/portmap.h"
#include "link/port/readonlyline.h"
#include "link/protocol/waits.h"
#include "link/ui/screenfit.h"
#include "seams/repeattimer.h"
#include "testconsole/core/listener.h"
#include "testconsole/core/testmodes.h"
#include "testconsole/ui/emulatorwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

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
    const PortSettings settings = KivLineSettings(m_store).value_or(PortSettings{});
    // The image the store's codes make, as a Kiv would hold it.
    ConfigStore copy = m_store;
    try {
        BuildConfigImage(copy);
    } catch (const std::out_of_range& e) {
        // A hand-edited file may hold a rate or a value no Kiv takes: nothing to listen for.
        say(tr("Not listening: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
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
            addLog(NothingSentLogLine(logTime(), tr("Listening ended: %1").arg(why)));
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
    addLog(NothingSentLogLine(logTime(),
                              tr("Listening on port %1 (%2) at %3").arg(n).arg(device, settings.text())));
    m_listen->setText(tr("Stop listening"));
    m_listenPort->setEnabled(false);
    m_send->setEnabled(false);
    m_repeatButton->setEnabled(false);
    m_testAll->setEnabled(false);
    m_searchButton->setEnabled(false);
    showListenWindow(n, clock);
}

// The lamps of a Kiv with this configuration, beside the console.
void SerialTestForm::showListenWindow(int n, const Scheduler& clock) {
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
    const QDateTime now = logTime();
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
