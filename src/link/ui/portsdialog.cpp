#include "link/ui/portsdialog.h"

#include "config/usersettings.h"
#include "link/port/rfc2217commport.h"
#include "link/ui/screenfit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int refreshMs = 1000;

// Wide enough for its whole placeholder in its font, inside the style's frame.
int placeholderWidth(const QLineEdit* edit) {
    const QFontMetricsF fm(edit->font());
    const QMargins tm = edit->textMargins();
    // QLineEdit keeps two pixels free of text on either side, and elides by the exact
    // advance, a fraction of a pixel included.
    const QSize text(qCeil(fm.horizontalAdvance(edit->placeholderText())) + 4 + tm.left() + tm.right(),
                     qCeil(fm.height()));
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, edit).width();
}
} // namespace

PortsDialog::PortsDialog(SerialDeviceList& devices, const PortMap& map, QWidget* parent)
    : QDialog(parent), m_devices(devices) {
    setWindowTitle(tr("Ports"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Row& r = m_rows[i];
        auto* label = new QLabel(tr("Port %1").arg(i + 1), this);
        r.choice = new QComboBox(this);
        r.choice->setObjectName(QStringLiteral("PortChoice_%1").arg(i));
        // As wide as its longest entry, also when the devices present change (showValue).
        r.choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        r.other = new QLineEdit(this);
        r.other->setObjectName(QStringLiteral("OtherPath_%1").arg(i));
        r.other->setPlaceholderText(tr("Other path, e.g. /dev/ttyACM0"));
        r.other->setMinimumWidth(placeholderWidth(r.other));
        // A screen reader reads the choice by its entry and its label; the path by what
        // its placeholder says it is for.
        label->setBuddy(r.choice);
        r.other->setAccessibleName(r.other->placeholderText());
        r.state = new QLabel(this);
        r.state->setObjectName(QStringLiteral("PortState_%1").arg(i));
        r.state->setWordWrap(true);
        r.state->setMinimumWidth(480);
        r.test = new QPushButton(tr("Test connection"), this);
        r.test->setObjectName(QStringLiteral("TestConnection_%1").arg(i));
        r.test->setToolTip(tr("Connect to the network serial port rfc2217://HOST:PORT and see whether its "
                              "server carries the line settings"));
        r.test->setAutoDefault(false);
        r.other->setToolTip(tr("A device path, or a network serial port: rfc2217://HOST:PORT"));
        grid->addWidget(label, 2 * i, 0);
        grid->addWidget(r.choice, 2 * i, 1);
        grid->addWidget(r.other, 2 * i, 2);
        grid->addWidget(r.test, 2 * i, 3);
        connect(r.test, &QPushButton::clicked, this, [this, i] { testNetworkPort(i); });
        connect(r.other, &QLineEdit::textChanged, this, [this, i] {
            m_rows[i].test->setEnabled(m_rows[i].other->isEnabled() &&
                                       IsNetworkPortValue(m_rows[i].other->text()));
        });
        grid->addWidget(r.state, 2 * i + 1, 1, 1, 3);
        grid->setRowMinimumHeight(2 * i + 1, 36);
        connect(r.choice, &QComboBox::currentIndexChanged, this, [this, i] {
            if (m_filling) return;
            const PortChoice& c = m_choices.value(m_rows[i].choice->currentIndex());
            m_rows[i].other->setEnabled(c.kind == PortChoice::Other);
            if (c.kind == PortChoice::Other) m_rows[i].other->setFocus();
            updateState(i);
        });
        connect(r.other, &QLineEdit::editingFinished, this, [this, i] { updateState(i); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Four rows of choice, path and button are wider than a small screen at a large
    // scale: the dialog scrolls there.
    auto* all = new QVBoxLayout(ScreenFit::ScrolledContent(this));
    ScreenFit::FitOnShow(this);
    all->addLayout(grid);
    all->addWidget(buttons);

    m_present = m_devices.devices();
    m_choices = PortChoices(m_present);
    for (int i = 0; i < 4; ++i)
        showValue(i, map[i]);

    m_timer = new QTimer(this);
    m_timer->setInterval(refreshMs);
    connect(m_timer, &QTimer::timeout, this, &PortsDialog::refresh);
    m_timer->start();
}

QString PortsDialog::value(int i) const {
    const Row& r = m_rows.at(i);
    const PortChoice c = m_choices.value(r.choice->currentIndex());
    if (c.kind == PortChoice::Other) return StoredDeviceValue(r.other->text(), m_present);
    return c.value;
}

PortMap PortsDialog::map() const {
    PortMap m;
    for (int i = 0; i < 4; ++i)
        m[i] = value(i);
    return m;
}

void PortsDialog::showValue(int i, const QString& value) {
    Row& r = m_rows[i];
    m_filling = true;
    {
        const QSignalBlocker block(r.choice);
        r.choice->clear();
        for (const PortChoice& c : m_choices)
            r.choice->addItem(c.label);
        // Never narrower than its longest entry, on a small screen either.
        r.choice->setMinimumWidth(std::max(260, r.choice->sizeHint().width()));
        const int at = PortChoiceIndex(m_choices, value);
        r.choice->setCurrentIndex(at);
        const bool other = m_choices.value(at).kind == PortChoice::Other;
        if (other) r.other->setText(value);
        r.other->setEnabled(other);
    }
    m_filling = false;
    updateState(i);
}

void PortsDialog::refresh() {
    const QList<SerialDevice> present = m_devices.devices();
    // Telling present from busy means opening the device, which sets its modem lines (DTR
    // and RTS) and can reset what is plugged in: a device is opened when the dialog shows
    // it and when the devices present change, not at every tick.
    if (present == m_present) return;
    const PortMap now = map();
    // A path being typed stays as it is, also when it now names a device in the list.
    std::array<bool, 4> typing{};
    for (int i = 0; i < 4; ++i)
        typing[i] = m_rows[i].other->hasFocus() && m_rows[i].other->isEnabled();
    m_present = present;
    m_choices = PortChoices(m_present);
    for (int i = 0; i < 4; ++i) {
        if (typing[i]) {
            const QString text = m_rows[i].other->text();
            showValue(i, QString());
            const QSignalBlocker block(m_rows[i].choice);
            m_rows[i].choice->setCurrentIndex(m_choices.size() - 1);
            m_rows[i].other->setText(text);
            m_rows[i].other->setEnabled(true);
            updateState(i);
        } else {
            showValue(i, now[i]);
        }
    }
}

void PortsDialog::testNetworkPort(int i) {
    const QString v = value(i);
    if (!IsNetworkPortValue(v) || !ParseNetworkPort(v)) {
        updateState(i);
        return;
    }
    Row& r = m_rows[i];
    r.test->setEnabled(false);
    r.state->setText(tr("connecting to %1 ...").arg(ParseNetworkPort(v)->text()));
    QPointer<PortsDialog> self(this);
    const QString text = DescribePort(v, m_present, m_devices).text;
    if (!self) return;
    r.tested = v;
    r.testedText = text;
    updateState(i);
}

void PortsDialog::updateState(int i) {
    const QString v = value(i);
    const PortChoice c = m_choices.value(m_rows[i].choice->currentIndex());
    Row& r = m_rows[i];
    const bool network = c.kind == PortChoice::Other && IsNetworkPortValue(v);
    r.test->setEnabled(network);
    if (c.kind == PortChoice::Other && v.isEmpty()) {
        m_rows[i].state->setText(tr("not used: type the path of the device"));
        return;
    }
    if (network) {
        // Connecting takes time and may reach a server far away: only when asked.
        if (!ParseNetworkPort(v))
            r.state->setText(tr("not a network port: write it as rfc2217://HOST:PORT"));
        else if (r.tested == v)
            r.state->setText(r.testedText);
        else
            r.state->setText(tr("a network serial port at %1: Test connection connects to it")
                                 .arg(ParseNetworkPort(v)->text()));
        return;
    }
    m_rows[i].state->setText(DescribePort(v, m_present, m_devices).text);
}

bool EditPortMap(QWidget* parent, SerialDeviceList& devices, QSettings& settings) {
    PortsDialog dialog(devices, ReadPortMap(settings), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    WritePortMap(settings, dialog.map());
    return true;
}

bool EditPortMap(QWidget* parent) {
    QtSerialDeviceList devices;
    QSettings settings = UserSettings::Open();
    return EditPortMap(parent, devices, settings);
}
