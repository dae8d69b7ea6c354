#include "link/ui/tamcomms.h"

#include "config/configstore.h"
#include "link/devicetypes/tamtypes.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"
#include "link/protocol/linksession.h"
#include "link/protocol/productionlog.h"
#include "link/protocol/waits.h"
#include "link/ui/portsdialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <memory>

const char* const StopProgrammingQuestion =
    "Stop programming? The Kiv will not work until it is programmed again.";
const char* const LeftUnprogrammedMessage =
    "Programming stopped. The Kiv was left unprogrammed and will not work until it is programmed again.";
const char* const NoKivFoundText = "No Kiv found on ports 1 to 4";

namespace {
constexpr int dialogWidth = 440;
constexpr int optionWidth = 190;
constexpr int rowsX = 12;
constexpr int rowsY = 12;
constexpr int rowHeight = 30;
constexpr int rowsWidth = dialogWidth - 2 * rowsX;
constexpr int portsLineY = rowsY + 4 * rowHeight + 4;
constexpr int buttonsY = portsLineY + 28 + 8;
constexpr int buttonHeight = 28;
constexpr int dialogHeight = buttonsY + buttonHeight + 12;
} // namespace

void PortRowWidgets::apply(const PortRow& row) {
    {
        const QSignalBlocker block(option);
        option->setChecked(row.optionChecked);
    }
    option->setEnabled(row.optionEnabled);
    option->setVisible(row.optionVisible);
    type->setText(row.typeText);
    type->setEnabled(row.typeEnabled);
    type->setVisible(row.typeVisible);
    cover->setVisible(row.blankingVisible);
    if (row.blankingVisible) cover->raise();
}

std::array<PortRowWidgets, TamLink::Ports> MakePortRows(QWidget* parent, int x, int y, int width,
                                                        int rowHeight, int lastCoverExtra, int optionWidth) {
    std::array<PortRowWidgets, TamLink::Ports> rows;
    for (int i = 0; i < TamLink::Ports; ++i) {
        PortRowWidgets& r = rows[i];
        const int top = y + i * rowHeight;
        r.option = new QRadioButton(QString::number(i + 1), parent);
        r.option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The link decides which row is checked; Qt must not uncheck the others for it.
        r.option->setAutoExclusive(false);
        r.option->setGeometry(x, top, optionWidth, rowHeight - 6);
        r.type = new QLineEdit(parent);
        r.type->setObjectName(QStringLiteral("TamType_%1").arg(i));
        r.type->setReadOnly(true);
        r.type->setGeometry(x + optionWidth + 4, top, width - optionWidth - 4, rowHeight - 6);
        r.option->hide();
        r.type->hide();
    }
    for (int i = 0; i < TamLink::Ports; ++i) {
        PortRowWidgets& r = rows[i];
        const int top = y + i * rowHeight;
        const bool last = i == TamLink::Ports - 1;
        r.cover = new QFrame(parent);
        r.cover->setObjectName(QStringLiteral("Blanking_%1").arg(i));
        r.cover->setAutoFillBackground(true);
        r.cover->setGeometry(x - 4, top - 3, width + 8, rowHeight + (last ? lastCoverExtra : 0));
        if (last) {
            auto* label = new QLabel(QStringLiteral("Please Wait Searching for Kivs"), r.cover);
            label->setObjectName(QStringLiteral("Blanking1"));
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, p.color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
            label->setPalette(p);
            label->setGeometry(4, 3, width, rowHeight - 6);
        }
        r.cover->hide();
    }
    return rows;
}

PortsAccess UserPortsAccess() {
    PortsAccess a;
    a.labels = [] {
        QtSerialDeviceList list;
        const QList<SerialDevice> present = list.devices();
        const PortMap map = ReadPortMap();
        std::array<QString, TamLink::Ports> labels;
        for (int i = 0; i < TamLink::Ports; ++i)
            labels[i] = PortRowLabel(i + 1, map[i], present);
        return labels;
    };
    a.edit = [](QWidget* parent) { return EditPortMap(parent); };
    return a;
}

void PortsLine::make(QWidget* parent, const QRect& at) {
    noKiv = new QLabel(QString::fromLatin1(NoKivFoundText), parent);
    noKiv->setObjectName(QStringLiteral("NoKivFound"));
    noKiv->setGeometry(at.x(), at.y(), at.width() - 88, at.height());
    noKiv->setWordWrap(true);
    noKiv->hide();
    ports = new QPushButton(QStringLiteral("Ports…"), parent);
    ports->setObjectName(QStringLiteral("PortsButton"));
    ports->setGeometry(at.right() - 83, at.y(), 84, at.height());
    ports->setAutoDefault(false);
}

void PortsLine::label(std::array<PortRowWidgets, TamLink::Ports>& rows, const PortsAccess& access) {
    noKiv->hide();
    if (!access.labels) return;
    const std::array<QString, TamLink::Ports> labels = access.labels();
    for (int i = 0; i < TamLink::Ports; ++i) {
        rows[i].option->setText(labels[i]);
        rows[i].option->setToolTip(labels[i]);
    }
}

void PortsLine::searched(const TamLink& link) {
    bool found = false;
    for (int i = 0; i < TamLink::Ports; ++i)
        found = found || link.row(i).optionEnabled;
    // Another program that has a port open may take the Kiv's answers: say so under the rows.
    QStringList lines = link.openWarnings();
    if (!found) lines.prepend(QString::fromLatin1(NoKivFoundText));
    noKiv->setText(lines.isEmpty() ? QString::fromLatin1(NoKivFoundText) : lines.join(QLatin1Char('\n')));
    noKiv->setToolTip(lines.join(QLatin1Char('\n')));
    noKiv->setVisible(!lines.isEmpty());
}

TamComms::TamComms(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
                   const QByteArray& image, QWidget* parent)
    : DeviceDialog(parent), MSComm1(port), m_waits(waits), m_prompts(prompts),
      m_link(port, waits, types, prompts, this) {
    setWindowTitle(QStringLiteral("Kiv program"));
    setFixedSize(dialogWidth, dialogHeight);
    m_link.setImage(image);

    m_command1 = new QPushButton(QStringLiteral("Search for Kiv"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(rowsX, buttonsY, 112, buttonHeight);
    m_command1->setAutoDefault(false);
    m_programTam = new QPushButton(QStringLiteral("Program Kiv"), this);
    m_programTam->setObjectName(QStringLiteral("ProgramTam"));
    m_programTam->setGeometry(rowsX + 118, buttonsY, 96, buttonHeight);
    m_programTam->setEnabled(false);
    m_programTam->setAutoDefault(false);
    m_command2 = new QPushButton(QStringLiteral("Cancel"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(dialogWidth - rowsX - 84, buttonsY, 84, buttonHeight);
    m_command2->setAutoDefault(false);

    // The last cover reaches over the buttons too, so nothing starts while a search runs.
    m_rows = MakePortRows(this, rowsX, rowsY, rowsWidth, rowHeight,
                          buttonsY + buttonHeight - rowsY - 4 * rowHeight + 6, optionWidth);
    for (int i = 0; i < TamLink::Ports; ++i)
        connect(m_rows[i].option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });

    m_pleaseWait = new QFrame(this);
    m_pleaseWait->setObjectName(QStringLiteral("PleaseWait"));
    m_pleaseWait->setFrameShape(QFrame::Box);
    m_pleaseWait->setAutoFillBackground(true);
    m_pleaseWait->setGeometry(0, 0, dialogWidth, dialogHeight);
    auto* label3 = new QLabel(QStringLiteral("Please wait programming data"), m_pleaseWait);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignCenter);
    label3->setGeometry(12, 24, dialogWidth - 24, 24);
    auto* label1 = new QLabel(QStringLiteral("Percentage complete"), m_pleaseWait);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(40, 64, 160, 24);
    m_label2 = new QLabel(QStringLiteral("0%"), m_pleaseWait);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(210, 64, 80, 24);
    m_progressBar1 = new QProgressBar(m_pleaseWait);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 1000);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setGeometry(24, 104, dialogWidth - 48, 24);
    m_pleaseWait->hide();

    // Under the rows, still under the last cover while a search runs.
    m_portsLine.make(this, QRect(rowsX, portsLineY, rowsWidth, buttonHeight));
    for (const PortRowWidgets& r : m_rows)
        r.cover->raise();
    connect(m_portsLine.ports, &QPushButton::clicked, this, [this] { editPorts(); });

    connect(m_command1, &QPushButton::clicked, this, [this] { search(); });
    connect(m_programTam, &QPushButton::clicked, this, [this] { ProgramTam_Click(); });
    connect(m_command2, &QPushButton::clicked, this, [this] { reject(); });
}

TamComms::~TamComms() {
    Form_Unload();
}

void TamComms::activate() {
    if (m_busy) return;
    m_waits.setUnloading(false);
    m_programTam->setEnabled(false);
    m_progressBar1->setValue(0);
    for (const PortRowWidgets& r : m_rows)
        r.cover->raise();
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
    m_portsLine.label(m_rows, m_ports);
    m_link.search_for_tam();
    m_busy = false;
}

void TamComms::setPortsAccess(PortsAccess access) {
    m_ports = std::move(access);
    m_portsLine.label(m_rows, m_ports);
}

void TamComms::editPorts() {
    if (m_busy || !m_ports.edit) return;
    if (m_ports.edit(this)) search();
}

void TamComms::optionClicked(int i) {
    if (m_busy) return;
    if (m_link.selectRow(i)) m_programTam->setEnabled(true);
    // A click may have toggled the button against what the link holds.
    for (int j = 0; j < TamLink::Ports; ++j)
        m_rows[j].apply(m_link.row(j));
}

void TamComms::ProgramTam_Click() {
    if (m_busy) return;
    m_busy = true;
    m_programmed += m_link.ProgramKivs();
    // Stopped at the user's word: the wait has unwound by now, so this is asked from no
    // nested event processing.
    if (m_link.leftUnprogrammed())
        m_prompts.message(QStringLiteral("Warning!"), QString::fromLatin1(LeftUnprogrammedMessage),
                          PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
    else if (m_link.leftInProgrammingMode())
        m_prompts.message(QStringLiteral("Warning!"),
                          TamLink::LeftInProgrammingText(m_link.leftInProgrammingPorts().constFirst()),
                          PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
    m_busy = false;
    done(m_programmed > 0 ? Accepted : Rejected);
}

bool TamComms::mayClose() {
    // A search or an identification has written nothing to the Kiv yet, and a second close
    // after a Yes finds Unloading set: both go quietly.
    if (!m_link.downloading() || m_waits.Unloading()) return true;
    // A second Escape or close while the question is up adds nothing.
    if (m_asking) return false;
    m_asking = true;
    const PromptAnswer a =
        m_prompts.message(QStringLiteral("Kiv program"), QString::fromLatin1(StopProgrammingQuestion),
                          PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
    m_asking = false;
    // No: back into the wait that was running, which carries on from where it was.
    if (a != PromptAnswer::Yes) return false;
    Form_Unload();
    return true;
}

void TamComms::rowChanged(int row, const PortRow& state) {
    m_rows.at(row).apply(state);
}

void TamComms::progressChanged(const QString& label, int value) {
    m_label2->setText(label);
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
    m_portsLine.searched(m_link);
}

void TamComms::attemptStarting() {
    pleaseWaitShown();
}

int RunProgrammingDialog(QWidget* parent, const ConfigStore& store, const TamTypeTable& types,
                         Prompts& prompts, PortFactory& ports) {
    // The production log the user's setting Production/Log names, one line per Kiv
    // attempted. One that cannot be opened is said before anything is sent.
    const QString logPath = QSettings(QStringLiteral("Trel"), QStringLiteral("Serial Kiv Editor"))
                                .value(QStringLiteral("Production/Log"))
                                .toString();
    std::unique_ptr<ProductionLog> log;
    if (!logPath.isEmpty()) {
        log = std::make_unique<ProductionLog>(logPath);
        if (!log->open()) {
            prompts.message(QStringLiteral("Error!"),
                            QStringLiteral("%1: %2").arg(logPath, log->errorString()),
                            PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
            return 0;
        }
    }
    LinkSession link(ports);
    const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()),
                           int(store.ConfigImage.size()));
    TamComms dialog(link.port, link.waits, types.TamTypes, prompts, image, parent);
    dialog.setPortsAccess(UserPortsAccess());
    // The four ports are probed side by side, each row uncovered as its port is done.
    dialog.link().setSearchLines(&link.lines);
    dialog.link().setLog(log.get());
    dialog.exec();
    return dialog.programmed();
}
