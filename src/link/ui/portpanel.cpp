#include "link/ui/portpanel.h"

#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/doctor.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/tamprotocol.h"
#include "link/protocol/waits.h"
#include "link/ui/portsdialog.h"
#include "link/ui/screenfit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

void PortRowWidgets::apply(const PortRow& row) {
    {
        // Checking the button from a search result must not look like a user's choice, so its
        // signals are held back for this one call only.
        const QSignalBlocker block(option);
        option->setChecked(row.optionChecked);
    }
    option->setEnabled(row.optionEnabled);
    option->setVisible(row.optionVisible);
    type->setText(row.typeText);
    type->setEnabled(row.typeEnabled);
    type->setVisible(row.typeVisible);
    cover->setVisible(row.blankingVisible);
    // Widgets the dialog places in below() may have become children of the panel after the covers
    // and would be stacked above them; raising puts the cover back on top.
    if (row.blankingVisible) cover->raise();
}

PortsAccess UserPortsAccess() {
    PortsAccess a;
    a.labels = [] {
        QtSerialDeviceList list;
        const QList<SerialDevice> present = list.devices();
        const PortMap map = ReadPortMap();
        std::array<QString, PortSearch::Ports> labels;
        for (int i = 0; i < PortSearch::Ports; ++i)
            labels[i] = PortRowLabel(i + 1, map[i], present);
        return labels;
    };
    a.edit = [](QWidget* parent) { return EditPortMap(parent); };
    a.value = [](int n) {
        const QString value = ReadPortMap()[size_t(n - 1)];
        if (value.isEmpty() || value == QLatin1String(EmulatorPortValue)) return value;
        QtSerialDeviceList list;
        const QList<SerialDevice> present = list.devices();
        const SerialDevice* listed = FindDevice(value, present);
        return listed ? listed->path : value;
    };
    return a;
}

QString NotOpenText(int port, const QString& device, DeviceProbe::Result result, const QString& error) {
    const PortState state = OpenFailureState(device, result, error);
    if (state.kind == PortState::NotUsed || device.isEmpty())
        return PortPanel::tr("port %1: %2").arg(port).arg(state.brief);
    return PortPanel::tr("port %1 %2: %3").arg(port).arg(device, state.brief);
}

PortPanel::PortPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PortPanel"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setColumnStretch(1, 1);
    top->addLayout(m_grid);
    for (int i = 0; i < PortSearch::Ports; ++i) {
        PortRowWidgets& r = m_rows[size_t(i)];
        m_labels[size_t(i)] = QString::number(i + 1);
        r.option = new QRadioButton(m_labels[size_t(i)], this);
        r.option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The link decides which row is checked; Qt must not uncheck the others for it.
        r.option->setAutoExclusive(false);
        r.type = new QLineEdit(this);
        r.type->setObjectName(QStringLiteral("TamType_%1").arg(i));
        r.type->setReadOnly(true);
        r.type->setAccessibleName(m_labels[size_t(i)]);
        r.type->setMinimumWidth(r.type->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
        // A row keeps its place while its port is probed or did not open.
        for (QWidget* w : {static_cast<QWidget*>(r.option), static_cast<QWidget*>(r.type)}) {
            QSizePolicy p = w->sizePolicy();
            p.setRetainSizeWhenHidden(true);
            w->setSizePolicy(p);
            w->hide();
        }
        r.notOpen = new QLabel(this);
        r.notOpen->setObjectName(QStringLiteral("NotOpen_%1").arg(i));
        r.notOpen->setEnabled(false);
        r.notOpen->setWordWrap(true);
        r.notOpen->hide();
        m_grid->addWidget(r.option, i, 0);
        m_grid->addWidget(r.type, i, 1);
        m_grid->addWidget(r.notOpen, i, 0, 1, 2);
    }
    m_below = new QVBoxLayout;
    top->addLayout(m_below);

    m_noKiv = new QLabel(tr("No Kiv found on ports 1 to 4"), this);
    m_noKiv->setObjectName(QStringLiteral("NoKivFound"));
    m_noKiv->setWordWrap(true);
    m_noKiv->hide();
    m_ports = new QPushButton(tr("Ports…"), this);
    m_ports->setObjectName(QStringLiteral("PortsButton"));
    m_ports->setAutoDefault(false);
    m_portsLine = new QHBoxLayout;
    m_portsLine->addWidget(m_noKiv, 1);
    m_diagnose = new QPushButton(tr("Diagnose"), this);
    m_diagnose->setObjectName(QStringLiteral("Diagnose"));
    m_diagnose->setAutoDefault(false);
    m_diagnose->setToolTip(tr("Finds out why a Kiv does not answer: each port that is used, probe by probe"));
    connect(m_diagnose, &QPushButton::clicked, this, [this] { diagnose(); });
    m_portsLine->addWidget(m_diagnose, 0, Qt::AlignRight | Qt::AlignTop);
    m_portsLine->addWidget(m_ports, 0, Qt::AlignRight | Qt::AlignTop);
    connect(m_ports, &QPushButton::clicked, this, [this] { editPorts(); });

    // The covers lie over the rows, outside the layout; the last one reaches down over
    // everything below the rows and says why.
    for (int i = 0; i < PortSearch::Ports; ++i) {
        PortRowWidgets& r = m_rows[size_t(i)];
        r.cover = new QFrame(this);
        r.cover->setObjectName(QStringLiteral("Blanking_%1").arg(i));
        r.cover->setAutoFillBackground(true);
        auto* inside = new QGridLayout(r.cover);
        inside->setContentsMargins(0, 0, 0, 0);
        r.coverLabel = new QLabel(m_labels[size_t(i)], r.cover);
        r.coverLabel->setObjectName(QStringLiteral("BlankingPort_%1").arg(i));
        r.coverLabel->setEnabled(false);
        inside->addWidget(r.coverLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        inside->setColumnStretch(1, 1);
        if (i == PortSearch::Ports - 1) {
            m_pleaseWait = new QLabel(tr("Please Wait Searching for Kivs"), r.cover);
            m_pleaseWait->setObjectName(QStringLiteral("Blanking1"));
            m_pleaseWait->setAlignment(Qt::AlignCenter);
            m_pleaseWait->setAutoFillBackground(true);
            QPalette p = m_pleaseWait->palette();
            p.setColor(QPalette::Window, p.color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
            m_pleaseWait->setPalette(p);
            inside->addWidget(m_pleaseWait, 0, 1);
            inside->setRowStretch(1, 1);
        }
        r.cover->hide();
    }
}

int PortPanel::coverWidth() const {
    // The widest port label, then the last cover's words beside it.
    int labels = 0;
    for (const PortRowWidgets& r : m_rows)
        labels = qMax(labels, qMax(r.option->sizeHint().width(), r.coverLabel->sizeHint().width()));
    // The grid reports a negative spacing when the style has no single value for it; that counts
    // as none.
    const int spacing = qMax(0, m_grid->horizontalSpacing());
    // With labels 90 wide, a spacing of 6 and a message of 200, the panel needs at least 296.
    return labels + spacing + m_pleaseWait->sizeHint().width();
}

QSize PortPanel::minimumSizeHint() const {
    QSize s = QWidget::minimumSizeHint();
    s.setWidth(qMax(s.width(), coverWidth()));
    return s;
}

QSize PortPanel::sizeHint() const {
    QSize s = QWidget::sizeHint();
    s.setWidth(qMax(s.width(), coverWidth()));
    return s;
}

bool PortPanel::event(QEvent* event) {
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
        placeCovers();
        break;
    default:
        break;
    }
    return done;
}

void PortPanel::placeCovers() {
    // Before the layout has first run there are no cell positions to copy; a later event places
    // the covers.
    if (!m_grid->geometry().isValid()) return;
    const int optionWidth = m_grid->cellRect(0, 0).width();
    const int spacing = qMax(0, m_grid->horizontalSpacing());
    for (int i = 0; i < PortSearch::Ports; ++i) {
        PortRowWidgets& r = m_rows[size_t(i)];
        QRect at = m_grid->cellRect(i, 0).united(m_grid->cellRect(i, 1));
        at.setLeft(0);
        // QRect edges are inclusive: a panel 400 wide has its right edge at 399. The same holds
        // for the bottom edge below.
        at.setRight(width() - 1);
        if (i == PortSearch::Ports - 1) at.setBottom(height() - 1);
        r.cover->setGeometry(at);
        // As wide as the option column, so that what stands beside the label starts where the type
        // boxes do.
        r.coverLabel->setMinimumWidth(optionWidth);
        if (r.cover->layout()) {
            auto* inside = static_cast<QGridLayout*>(r.cover->layout());
            inside->setRowMinimumHeight(0, m_grid->cellRect(i, 0).height());
            inside->setHorizontalSpacing(spacing);
        }
    }
}

void PortPanel::setAccess(PortsAccess access) {
    m_access = std::move(access);
    label();
}

QWidget* PortPanel::chainRowsAfter(QWidget* previous) {
    for (PortRowWidgets& r : m_rows) {
        for (QWidget* w : {static_cast<QWidget*>(r.option), static_cast<QWidget*>(r.type)}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    return previous;
}

void PortPanel::label() {
    m_noKiv->hide();
    if (!m_access.labels) return;
    m_labels = m_access.labels();
    for (int i = 0; i < PortSearch::Ports; ++i) {
        PortRowWidgets& r = m_rows[size_t(i)];
        r.option->setText(m_labels[size_t(i)]);
        r.option->setToolTip(m_labels[size_t(i)]);
        // The device found is read by the port it is on.
        r.type->setAccessibleName(m_labels[size_t(i)]);
        r.coverLabel->setText(m_labels[size_t(i)]);
    }
    updateGeometry();
}

void PortPanel::search(PortSearch& search) {
    // Labels first, since the map or the devices may have changed since the last search. The
    // summary line stays hidden until searched() is called, which does not happen here.
    label();
    search.search_for_tam();
}

void PortPanel::apply(int i, const PortRow& state) {
    PortRowWidgets& r = m_rows.at(size_t(i));
    m_states.at(size_t(i)) = state;
    r.apply(state);
    // A port that did not open says so in its row, greyed, in place of the row's buttons.
    const bool failed =
        !state.blankingVisible && !state.optionVisible && !state.typeVisible && state.notOpened;
    if (failed) {
        r.notOpen->setText(NotOpenText(i + 1, state.openDevice, state.openResult, state.openError));
        r.notOpen->setToolTip(r.notOpen->text());
    }
    r.notOpen->setVisible(failed);
}

void PortPanel::searched(const PortSearch& search) {
    bool found = false;
    for (int i = 0; i < PortSearch::Ports; ++i)
        found = found || search.row(i).optionEnabled;
    // Another program that has a port open may take the Kiv's answers: say so under the rows.
    QStringList lines = search.openWarnings();
    const QString none = tr("No Kiv found on ports 1 to 4");
    // Put before the warnings, so with no Kiv and one warning the line reads as two rows of text.
    // With a Kiv and no warnings the list is empty and the line is hidden.
    if (!found) lines.prepend(none);
    m_noKiv->setText(lines.isEmpty() ? none : lines.join(QLatin1Char('\n')));
    m_noKiv->setToolTip(lines.join(QLatin1Char('\n')));
    m_noKiv->setVisible(!lines.isEmpty());
}

void PortPanel::editPorts() {
    // An empty std::function throws when called, so both callbacks are tested before use; without
    // a busy callback the panel counts as idle.
    if ((m_busy && m_busy()) || !m_access.edit) return;
    if (m_access.edit(window())) emit portsChanged();
}

void PortPanel::diagnose() {
    if ((m_busy && m_busy()) || m_diagnosing || !m_link || !m_access.value) return;
    m_diagnosing = true;
    // Nothing else may start on the port while the probes wait on it.
    QWidget* dialog = window();
    dialog->setEnabled(false);
    m_diagnosis.clear();
    for (int n = 1; n <= PortSearch::Ports; ++n) {
        const QString value = m_access.value(n);
        if (value.isEmpty()) continue;
        const bool emulated = value == QLatin1String(EmulatorPortValue);
        CommPort& port = m_link->port();
        port.setCommPort(n);
        const DoctorReport r = DiagnoseDevice(emulated ? QString() : value, port, m_link->waits(),
                                              m_link->types(), DoctorPlaces(), tr("port %1").arg(n));
        if (m_link->waits().Unloading()) break;
        m_diagnosis << tr("Port %1 (%2):").arg(n).arg(emulated ? tr("Emulated Kiv") : value);
        for (const QString& line : r.lines())
            m_diagnosis << QStringLiteral("  ") + line;
    }
    dialog->setEnabled(true);
    m_diagnosing = false;
    if (m_link->waits().Unloading()) return;
    if (m_diagnosis.isEmpty()) m_diagnosis << tr("No port is used: choose the devices with Ports…");
    if (!m_diagnosisWindow) {
        m_diagnosisWindow = new QDialog(dialog);
        m_diagnosisWindow->setObjectName(QStringLiteral("DiagnosisWindow"));
        m_diagnosisWindow->setWindowTitle(tr("Diagnosis"));
        auto* layout = new QVBoxLayout(m_diagnosisWindow);
        m_diagnosisText = new QPlainTextEdit(m_diagnosisWindow);
        m_diagnosisText->setObjectName(QStringLiteral("DiagnosisText"));
        m_diagnosisText->setReadOnly(true);
        m_diagnosisText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        layout->addWidget(m_diagnosisText);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_diagnosisWindow);
        connect(buttons, &QDialogButtonBox::rejected, m_diagnosisWindow, &QDialog::hide);
        layout->addWidget(buttons);
        const QFontMetrics metrics(m_diagnosisText->font());
        // Ninety columns and two dozen lines where the screen has them.
        m_diagnosisWindow->resize(ScreenFit::Bounded(
            QSize(metrics.horizontalAdvance(QLatin1Char('0')) * 90, metrics.lineSpacing() * 24),
            dialog->screen()));
    }
    m_diagnosisText->setPlainText(m_diagnosis.join(QLatin1Char('\n')));
    m_diagnosisWindow->show();
    m_diagnosisWindow->raise();
}
