#include "link/ui/tamcomms.h"
#include "link/ui/tabchain.h"

#include "config/configstore.h"
#include "config/usersettings.h"
#include "link/devicetypes/tamtypes.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/productionlog.h"
#include "link/protocol/waits.h"
#include "link/ui/portsdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QVBoxLayout>

#include <memory>

const char* const StopProgrammingQuestion =
    QT_TRANSLATE_NOOP("TamComms", "Stop programming? The Kiv will not work until it is programmed again.");
const char* const LeftUnprogrammedMessage = QT_TRANSLATE_NOOP(
    "TamComms",
    "Programming stopped. The Kiv was left unprogrammed and will not work until it is programmed again.");
const char* const NoKivFoundText = "No Kiv found on ports 1 to 4";

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBar::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    setValue(m_value);
}

void ProgressBar::setValue(int value) {
    value = qBound(m_minimum, value, m_maximum);
    if (value == m_value) return;
    m_value = value;
    update();
}

void ProgressBar::initStyleOption(QStyleOptionProgressBar* option) const {
    option->initFrom(this);
    option->minimum = m_minimum;
    option->maximum = m_maximum;
    option->progress = m_value;
    option->textVisible = false;
    option->state |= QStyle::State_Horizontal;
}

QSize ProgressBar::sizeHint() const {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const int height = qMax(fontMetrics().height() + 4,
                            style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this));
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option,
                                     QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30, height),
                                     this);
}

QSize ProgressBar::minimumSizeHint() const {
    return QSize(sizeHint().width() / 3, sizeHint().height());
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

TamComms::TamComms(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
                   const QByteArray& image, QWidget* parent)
    : DeviceDialog(parent), MSComm1(port), m_waits(waits), m_prompts(prompts),
      m_link(port, waits, types, prompts, this, TamLink::Parts::Session) {
    setWindowTitle(tr("Kiv program"));
    m_link.protocol().setImage(image);

    auto* top = new QVBoxLayout(this);
    // As large as its texts need, no larger: it holds nothing that would use more room.
    top->setSizeConstraint(QLayout::SetFixedSize);
    m_panel = new PortPanel(this);
    top->addWidget(m_panel);
    m_panel->setBusy([this] { return m_busy; });
    m_panel->setLink(&m_link.protocol());

    // Under the rows the ports line, then the buttons; the last row's cover reaches over
    // both, so nothing starts while a search runs.
    m_panel->below()->addLayout(m_panel->portsLine());
    auto* buttons = new QHBoxLayout;
    m_searchButton = new QPushButton(tr("Search for Kiv"), m_panel);
    m_searchButton->setObjectName(QStringLiteral("SearchButton")); // Command1
    m_searchButton->setAutoDefault(false);
    m_programTam = new QPushButton(tr("Program Kiv"), m_panel);
    m_programTam->setObjectName(QStringLiteral("ProgramTam"));
    m_programTam->setEnabled(false);
    m_programTam->setAutoDefault(false);
    m_cancelButton = new QPushButton(tr("Cancel"), m_panel);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton")); // Command2
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_programTam);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    m_panel->below()->addLayout(buttons);
    // The keyboard goes as the eye does: the rows, the ports line, the buttons.
    SetTabChain({m_panel->chainRowsAfter(nullptr), m_panel->diagnoseButton(), m_panel->portsButton(),
                 m_searchButton, m_programTam, m_cancelButton});
    for (int i = 0; i < PortSearch::Ports; ++i)
        connect(m_panel->row(i).option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });

    // Over the whole dialog while a Kiv is programmed.
    m_pleaseWait = new QFrame(this);
    m_pleaseWait->setObjectName(QStringLiteral("PleaseWait"));
    m_pleaseWait->setFrameShape(QFrame::Box);
    m_pleaseWait->setAutoFillBackground(true);
    auto* waitLayout = new QVBoxLayout(m_pleaseWait);
    auto* label3 = new QLabel(tr("Please wait programming data"), m_pleaseWait);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignCenter);
    auto* percent = new QHBoxLayout;
    auto* label1 = new QLabel(tr("Percentage complete"), m_pleaseWait);
    label1->setObjectName(QStringLiteral("Label1"));
    m_percentLabel = new QLabel(QStringLiteral("0%"), m_pleaseWait);
    m_percentLabel->setObjectName(QStringLiteral("PercentLabel")); // Label2
    // Room for "100%" from the start, so the line does not move as it counts.
    m_percentLabel->setMinimumWidth(m_percentLabel->fontMetrics().horizontalAdvance(QStringLiteral("100%")) +
                                    4);
    percent->addStretch(1);
    percent->addWidget(label1);
    percent->addWidget(m_percentLabel);
    percent->addStretch(1);
    m_progressBar1 = new ProgressBar(m_pleaseWait);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 1000);
    m_progressBar1->setValue(0);
    waitLayout->addStretch(1);
    waitLayout->addWidget(label3);
    waitLayout->addLayout(percent);
    waitLayout->addWidget(m_progressBar1);
    waitLayout->addStretch(1);
    m_pleaseWait->hide();
    // The dialog is at least as large as the cover's texts need.
    top->addItem(new QSpacerItem(m_pleaseWait->minimumSizeHint().width(), 0, QSizePolicy::Fixed,
                                 QSizePolicy::Minimum));

    connect(m_panel, &PortPanel::portsChanged, this, [this] { search(); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(m_programTam, &QPushButton::clicked, this, [this] { ProgramTam_Click(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

TamComms::~TamComms() {
    Form_Unload();
}

void TamComms::activate() {
    if (m_busy) return;
    m_waits.setUnloading(false);
    m_programTam->setEnabled(false);
    m_progressBar1->setValue(0);
    for (int i = 0; i < PortSearch::Ports; ++i)
        m_panel->row(i).cover->raise();
    m_pleaseWait->raise();
    m_pleaseWait->hide();
    search();
}

void TamComms::Form_Unload() {
    m_waits.setUnloading(true);
    // A running search or programming closes the port itself once it has ended, at its next
    // check: first it restarts a Kiv that has answered it, so none is left in programming mode.
    if (!m_busy && MSComm1.portOpen()) MSComm1.setPortOpen(false);
}

void TamComms::search() {
    if (m_busy) return;
    m_busy = true;
    m_panel->search(m_link.search());
    m_busy = false;
    if (const int only = m_link.search().onlyKivRow(); only >= 0) optionClicked(only);
}

void TamComms::setPortsAccess(PortsAccess access) {
    m_panel->setAccess(std::move(access));
}

void TamComms::resizeEvent(QResizeEvent* event) {
    DeviceDialog::resizeEvent(event);
    m_pleaseWait->setGeometry(rect());
}

void TamComms::optionClicked(int i) {
    if (m_busy) return;
    if (m_link.search().selectRow(i)) m_programTam->setEnabled(true);
    // A click may have toggled the button against what the link holds.
    for (int j = 0; j < PortSearch::Ports; ++j)
        m_panel->apply(j, m_link.search().row(j));
}

void TamComms::ProgramTam_Click() {
    if (m_busy) return;
    m_busy = true;
    m_programmed += m_link.session().ProgramKivs();
    // Stopped at the user's word: the wait has unwound by now, so this is asked from no
    // nested event processing.
    // A failed download has said so with its own message already.
    if (m_link.protocol().leftUnprogrammed() &&
        m_link.protocol().lastOutcome() == TamProtocol::Outcome::Interrupted)
        m_prompts.message(tr("Warning!"), tr(LeftUnprogrammedMessage), PromptIcon::Exclamation,
                          PromptButtons::Ok, PromptAnswer::Ok);
    else if (m_link.protocol().leftInProgrammingMode())
        m_prompts.message(
            tr("Warning!"),
            TamProtocol::LeftInProgrammingText(m_link.protocol().leftInProgrammingPorts().constFirst()),
            PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
    m_busy = false;
    done(m_programmed > 0 ? Accepted : Rejected);
}

bool TamComms::mayClose() {
    // A search or an identification has written nothing to the Kiv yet, and a second close
    // after a Yes finds Unloading set: both go quietly.
    if (!m_link.protocol().downloading() || m_waits.Unloading()) return true;
    // A second Escape or close while the question is up adds nothing.
    if (m_asking) return false;
    m_asking = true;
    const PromptAnswer a = m_prompts.message(tr("Kiv program"), tr(StopProgrammingQuestion),
                                             PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
    m_asking = false;
    // No: back into the wait that was running, which carries on from where it was.
    if (a != PromptAnswer::Yes) return false;
    Form_Unload();
    return true;
}

void TamComms::rowChanged(int row, const PortRow& state) {
    m_panel->apply(row, state);
}

void TamComms::progressChanged(const QString& label, int value) {
    m_percentLabel->setText(label);
    m_progressBar1->setValue(value);
    emit progressShown(label, value);
}

void TamComms::pleaseWaitShown() {
    m_pleaseWait->show();
    m_pleaseWait->raise();
}

void TamComms::searchStarting() {
    m_programTam->setEnabled(false);
}

void TamComms::searchFinished() {
    m_programTam->setEnabled(false);
    m_panel->searched(m_link.search());
}

void TamComms::attemptStarting() {
    pleaseWaitShown();
}

int RunProgrammingDialog(QWidget* parent, const ConfigStore& store, const TamTypeTable& types,
                         Prompts& prompts, PortFactory& ports) {
    // The production log the user's setting Production/Log names, one line per Kiv
    // attempted. One that cannot be opened is said before anything is sent.
    const QString logPath = UserSettings::Open().value(QStringLiteral("Production/Log")).toString();
    std::unique_ptr<ProductionLog> log;
    if (!logPath.isEmpty()) {
        log = std::make_unique<ProductionLog>(logPath);
        if (!log->open()) {
            prompts.message(TamComms::tr("Error!"), QStringLiteral("%1: %2").arg(logPath, log->errorString()),
                            PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
            return 0;
        }
    }
    TamLink link(ports);
    const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()),
                           int(store.ConfigImage.size()));
    TamComms dialog(link.port(), link.waits(), types.TamTypes, prompts, image, parent);
    dialog.setPortsAccess(UserPortsAccess());
    // The four ports are probed side by side, each row uncovered as its port is done.
    dialog.portSearch().setSearchLines(link.lines());
    dialog.session().setLog(log.get());
    dialog.exec();
    return dialog.programmed();
}
