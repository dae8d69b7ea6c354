#include "app/ui/outputcontrol.h"

#include "app/ui/byteeditor.h"
#include "editor/ui/serialeditor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A control that comes and goes with the mode keeps its place, so switching the mode
// never moves the rest of the panel.
void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

OutputControl::OutputControl(ConfigStore& store, QWidget* parent) : QWidget(parent), m_store(store) {
    createControls();
    layOut();
    showMode(false);
    connectEdits();
}

OutputControl::~OutputControl() {
    // An editor that loses the focus as it goes redraws: the panel, half gone by then and
    // perhaps without the other editor, takes nothing from it.
    for (SerialEditor* editor : {SerialEditorOn, SerialEditorOff})
        disconnect(&editor->model(), nullptr, this, nullptr);
}

void OutputControl::createControls() {
    MainFrame = new QGroupBox(tr("Output 1"), this);

    OuputOperation[0] = new QRadioButton(tr("On/Off"), MainFrame);
    OuputOperation[0]->setToolTip(tr("Outputs use separate On/Off serial codes"));
    OuputOperation[1] = new QRadioButton(tr("Pulse"), MainFrame);
    OuputOperation[1]->setToolTip(tr("Output On for \"Period\" seconds after serial code received"));
    m_operationGroup = new QButtonGroup(this);
    m_operationGroup->addButton(OuputOperation[0], 0);
    m_operationGroup->addButton(OuputOperation[1], 1);
    OuputOperation[0]->setChecked(true);

    PeriodLabel = new QLabel(tr("Period"), MainFrame);
    Period = new byteEditor(MainFrame);
    PeriodLabel->setBuddy(Period);
    // The label names the spinner, but a screen reader reads the text box inside it.
    Period->textBox()->setAccessibleName(PeriodLabel->text());
    Period->setWholeNumbers(tr("The period takes whole seconds, 0 to 255; 0 means 0.1 s."));
    PeriodUnit = new QLabel(MainFrame);
    PeriodUnit->setObjectName(QStringLiteral("PeriodUnit"));
    // Wide enough for both texts, so the row does not move when the period reaches 0.
    PeriodUnit->setMinimumWidth(std::max(PeriodUnit->fontMetrics().horizontalAdvance(periodUnitText(0)),
                                         PeriodUnit->fontMetrics().horizontalAdvance(periodUnitText(1))));
    showPeriodUnit();
    LabelSerialOn = new QLabel(tr("Serial code for ON"), MainFrame);
    SerialEditorOn = new SerialEditor(MainFrame);
    LabelSerialOff = new QLabel(tr("Serial code for OFF"), MainFrame);
    SerialEditorOff = new SerialEditor(MainFrame);
    OnFindingMark = new QLabel(MainFrame);
    OnFindingMark->setObjectName(QStringLiteral("OnFindingMark"));
    OffFindingMark = new QLabel(MainFrame);
    OffFindingMark->setObjectName(QStringLiteral("OffFindingMark"));
    for (QLabel* mark : {OnFindingMark, OffFindingMark}) {
        const int markSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        mark->setFixedSize(markSize, markSize);
        mark->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(PeriodLabel), static_cast<QWidget*>(Period),
                       static_cast<QWidget*>(PeriodUnit), static_cast<QWidget*>(LabelSerialOff),
                       static_cast<QWidget*>(SerialEditorOff), static_cast<QWidget*>(OnFindingMark),
                       static_cast<QWidget*>(OffFindingMark)})
        keepPlaceWhenHidden(w);
}

void OutputControl::layOut() {
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(OuputOperation[0]);
    modeRow->addWidget(OuputOperation[1]);
    modeRow->addStretch(1);
    modeRow->addWidget(PeriodLabel);
    modeRow->addWidget(Period);
    modeRow->addWidget(PeriodUnit);
    // Each code's mark sits at its right, so a finding points at the code it is about.
    auto codeRow = [](SerialEditor* editor, QLabel* mark) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(editor, 1);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        return row;
    };

    auto* frameLayout = new QVBoxLayout(MainFrame);
    frameLayout->setSpacing(2);
    frameLayout->addLayout(modeRow);
    frameLayout->addWidget(LabelSerialOn);
    frameLayout->addLayout(codeRow(SerialEditorOn, OnFindingMark));
    frameLayout->addWidget(LabelSerialOff);
    frameLayout->addLayout(codeRow(SerialEditorOff, OffFindingMark));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(MainFrame);

    // Within a panel the keyboard goes mode, period, On code, Off code.
    setTabOrder(OuputOperation[0], OuputOperation[1]);
    setTabOrder(OuputOperation[1], Period->textBox());
    setTabOrder(Period->textBox(), SerialEditorOn->displayImage());
    setTabOrder(SerialEditorOn->displayImage(), SerialEditorOff->displayImage());
}

// Every edit goes into the store; a user's edit then raises Click.
void OutputControl::connectEdits() {
    connect(m_operationGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) OuputOperation_Click(static_cast<int16_t>(id));
    });
    connect(Period, &byteEditor::Changed, this, &OutputControl::Period_Changed);
    connect(&Period->model(), &ByteEditorModel::textChanged, this, &OutputControl::showPeriodUnit);
    connect(SerialEditorOn, &SerialEditor::Changed, this, &OutputControl::SerialEditor_Changed);
    connect(SerialEditorOff, &SerialEditor::Changed, this, &OutputControl::SerialEditor_Changed);
    // The file records with each code where its cursor stands and the entry mode at its end,
    // which change with every redraw, edit or not: the store follows those too (no Click).
    for (SerialEditor* editor : {SerialEditorOn, SerialEditorOff})
        connect(&editor->model(), &SerialEditorModel::Redrawn, this, [this] {
            if (!Loading) ColateSerialData();
        });
}

void OutputControl::SetIndex(int16_t index) {
    // An index outside the store is refused; the panel keeps showing what it showed.
    if (index < 0 || index >= ConfigStore::Outputs) return;
    Loading = true;
    MyIndex = index;
    m_showsOutput = true;
    m_findings.clear(); // they were about the codes shown before
    MainFrame->setTitle(tr("Output %1").arg(MyIndex + 1));
    Period->set_values(m_store.OutputPeriod[MyIndex], 1, tr("On period in seconds, 0 = 0.1 seconds "));
    // Two editors in each of eight panels: the name tells a screen reader which one has the focus.
    SerialEditorOn->setAccessibleName(tr("Output %1 On code").arg(MyIndex + 1));
    SerialEditorOff->setAccessibleName(tr("Output %1 Off code").arg(MyIndex + 1));
    SerialEditorOn->SetToolTipText(tr("Serial code to turn output On"));
    SerialEditorOn->UseThisMessage(m_store.OnMessage[MyIndex], true);
    SerialEditorOff->SetToolTipText(tr("Serial code to turn output Off"));
    SerialEditorOff->UseThisMessage(m_store.OffMessage[MyIndex], true);
    const bool pulse = m_store.PulseMode[MyIndex];
    OuputOperation[pulse ? 1 : 0]->setChecked(true);
    // Selecting the option that is already selected raises no toggle; show the mode anyway.
    showMode(pulse);
    Loading = false;
    // The editors start each code afresh, their cursors at its start: the store's copies
    // say the same, as they would after any redraw. The codes themselves are unchanged.
    ColateSerialData();
}

void OutputControl::OuputOperation_Click(int i) {
    showMode(i == 1);
    if (Loading) return;
    m_store.PulseMode[MyIndex] = OuputOperation[1]->isChecked();
    emit Click();
}

void OutputControl::showMode(bool pulse) {
    SerialEditorOff->setVisible(!pulse);
    LabelSerialOff->setVisible(!pulse);
    PeriodLabel->setVisible(pulse);
    Period->setVisible(pulse);
    PeriodUnit->setVisible(pulse);
    m_pulseShown = pulse;
    showMarks();
}

QString OutputControl::periodUnitText(int period) {
    // The Kiv pulses for a tenth of a second at period 0.
    return period == 0 ? tr("= 0.1 s") : tr("s", "unit of the period: seconds");
}

void OutputControl::showPeriodUnit() {
    PeriodUnit->setText(periodUnitText(Period->return_value()));
}

void OutputControl::Period_Changed() {
    if (Loading) return;
    // The spinner reports every loss of focus; passing through it is no edit, so a stored
    // period above 255, shown as 255, stays. A value the user gives is measured against
    // the store, not the spinner: typing 255 over such a period, or Up, repairs it.
    if (!Period->entered()) return;
    const int16_t value = Period->return_value();
    if (value == m_store.OutputPeriod[MyIndex]) return;
    m_store.OutputPeriod[MyIndex] = value;
    emit Click();
}

void OutputControl::SerialEditor_Changed() {
    if (Loading) return;
    ColateSerialData();
    emit Click();
}

void OutputControl::ColateSerialData() {
    // Until its first SetIndex the panel shows no output, and writes to none.
    if (!m_showsOutput) return;
    m_store.OnMessage[MyIndex].SetAllDataTo(SerialEditorOn->ReturnCurrentMessage());
    m_store.OffMessage[MyIndex].SetAllDataTo(SerialEditorOff->ReturnCurrentMessage());
}

QPixmap OutputControl::FindingMarkPixmap(FindingLevel level) const {
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QStyle::StandardPixmap icon =
        level == FindingLevel::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
    return style()->standardIcon(icon, nullptr, this).pixmap(size);
}

void OutputControl::ShowFindings(const std::vector<CodeFinding>& findings) {
    m_findings.clear();
    for (const CodeFinding& f : findings)
        if (f.concerns(MyIndex)) m_findings.push_back(f);
    showMarks();
}

void OutputControl::showMarks() {
    struct Mark {
        QLabel* label;
        QStringList errors, warnings;
    };
    std::array<Mark, 2> marks{{{OnFindingMark, {}, {}}, {OffFindingMark, {}, {}}}};
    for (const CodeFinding& f : m_findings) {
        const bool off = MarkedCode(f, MyIndex).kind == CodeKind::Off && !m_pulseShown;
        Mark& mark = marks[off ? 1 : 0];
        if (f.level == FindingLevel::Error)
            mark.errors << tr("Error: %1").arg(f.text);
        else
            mark.warnings << tr("Warning: %1").arg(f.text);
    }
    for (Mark& mark : marks) {
        const bool error = !mark.errors.isEmpty();
        mark.label->setPixmap(FindingMarkPixmap(error ? FindingLevel::Error : FindingLevel::Warning));
        mark.label->setToolTip((mark.errors + mark.warnings).join(QLatin1Char('\n')));
        mark.label->setAccessibleDescription(mark.label->toolTip());
        mark.label->setVisible(!mark.errors.isEmpty() || !mark.warnings.isEmpty());
    }
}
