#include "testconsole/ui/emulatorwindow.h"

#include "link/protocol/waits.h"
#include "link/ui/screenfit.h"
#include "seams/repeattimer.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QThread>
#include <QVBoxLayout>

EmulatorWindow::EmulatorWindow(std::shared_ptr<KivEmulator> kiv, const Scheduler& clock,
                               std::unique_ptr<RepeatTimer> ticks, int port, QWidget* parent)
    : QDialog(parent), m_kiv(std::move(kiv)), m_clock(clock), m_ticks(std::move(ticks)) {
    setWindowTitle(tr("Emulated Kiv"));
    setObjectName(QStringLiteral("EmulatorWindow"));
    // Eight lamps in a row are wider than a small screen at a large scale: the window
    // scrolls there.
    QWidget* content = ScreenFit::ScrolledContent(this);
    ScreenFit::FitOnShow(this);
    auto* top = new QVBoxLayout(content);
    auto* outputs = new QGroupBox(tr("Outputs of the emulated Kiv on port %1").arg(port), content);
    m_outputs = outputs;
    auto* grid = new QGridLayout(outputs);
    for (int i = 0; i < 8; ++i) {
        auto* number = new QLabel(QString::number(i + 1), outputs);
        number->setAlignment(Qt::AlignCenter);
        m_lamps[size_t(i)] = new QLabel(outputs);
        QLabel* lamp = m_lamps[size_t(i)];
        lamp->setObjectName(QStringLiteral("Lamp_%1").arg(i));
        lamp->setAlignment(Qt::AlignCenter);
        // Bold, and as wide as the longest countdown needs: the lamps do not move as they count.
        QFont bold = lamp->font();
        bold.setBold(true);
        lamp->setFont(bold);
        const QFontMetrics metrics(bold);
        lamp->setMinimumSize(qMax(64, metrics.horizontalAdvance(LampText({true, true, 88800, 0})) + 12),
                             qMax(40, metrics.height() * 2));
        // Each lamp is a stop on Tab, read by its output's number.
        lamp->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        lamp->setFocusPolicy(Qt::StrongFocus); // the flags alone give it the click's focus only
        number->setBuddy(lamp);
        grid->addWidget(number, 0, i);
        grid->addWidget(lamp, 1, i);
    }
    top->addWidget(outputs);
    auto* form = new QFormLayout;
    auto label = [this, form](const QString& caption, const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        // The keyboard reaches it too, and the row's caption names it.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        l->setFocusPolicy(Qt::StrongFocus);
        form->addRow(caption, l);
        return l;
    };
    m_settings = label(tr("Listens at:"), "LineSettingsLabel");
    m_received = label(tr("Last bytes received:"), "ReceivedLabel");
    m_mode = label(tr("Mode:"), "ModeLabel");
    m_version = label(tr("Version:"), "VersionLabel");
    top->addLayout(form);

    // Between changes only a Pulse countdown moves, and it follows from the last view: the
    // window never reads the Kiv on a tick.
    m_ticks->setTickHandler([this] { draw(m_last, m_lastAtUs, m_clock.nowUs()); });
    // A listener runs on the thread that drives the Kiv, which during a search is the port's
    // own: the view is taken there, where it is consistent, and shown on this one.
    m_listener = m_kiv->addListener([this] {
        const qint64 at = m_clock.nowUs();
        const KivView v = m_kiv->view(at);
        if (QThread::currentThread() == thread())
            remember(v, at);
        else
            QMetaObject::invokeMethod(
                this, [this, v, at] { remember(v, at); }, Qt::QueuedConnection);
    });
    refresh();
}

EmulatorWindow::~EmulatorWindow() {
    m_kiv->removeListener(m_listener);
    m_ticks->stop();
    m_ticks->setTickHandler({});
}

void EmulatorWindow::setOutputsCaption(const QString& caption) {
    m_outputs->setTitle(caption);
}

QString EmulatorWindow::LampText(const KivOutputView& o) {
    if (!o.on) return tr("Off");
    if (!o.pulse) return tr("On");
    return tr("Pulse %1 s").arg(o.remainingMs / 1000.0, 0, 'f', 1);
}

void EmulatorWindow::refresh() {
    const qint64 at = m_clock.nowUs();
    remember(m_kiv->view(at), at);
}

void EmulatorWindow::remember(const KivView& view, qint64 atUs) {
    m_last = view;
    m_lastAtUs = atUs;
    draw(view, atUs, atUs);
}

void EmulatorWindow::draw(KivView v, qint64 viewAtUs, qint64 nowUs) {
    bool counting = false;
    for (int i = 0; i < 8; ++i) {
        KivOutputView& o = v.outputs[size_t(i)];
        if (o.on && o.pulse) {
            o.remainingMs -= int((nowUs - viewAtUs) / 1000);
            if (o.remainingMs <= 0) o = KivOutputView{};
        }
        QLabel* lamp = m_lamps[size_t(i)];
        lamp->setText(LampText(o));
        // Lit green for On, amber while a Pulse counts down, dark when off.
        const char* colour = !o.on ? "#505050" : o.pulse ? "#f0a000" : "#20c020";
        lamp->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid black; "
                           "border-radius: 6px; }")
                .arg(QLatin1String(colour), o.on ? QStringLiteral("black") : QStringLiteral("white")));
        counting = counting || (o.on && o.pulse);
    }
    m_settings->setText(v.lineSettings);
    m_received->setText(v.lastReceived.isEmpty() ? tr("(nothing yet)")
                                                 : QString::fromLatin1(v.lastReceived.toHex(' ').toUpper()));
    // The window is for people: its words follow the language (kivtool's lines stay English).
    m_mode->setText(v.mode == KivEmulator::Mode::Programming ? tr("Programming") : tr("Running"));
    m_version->setText(KivVersionText(v));
    if (counting && !m_ticks->isActive())
        m_ticks->start(TickMs);
    else if (!counting && m_ticks->isActive())
        m_ticks->stop();
}
