#pragma once

#include "config/codecheck.h"
#include "config/configstore.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class SerialEditor;
class byteEditor;

// One output of the Kiv: its mode, its pulse period and its On and Off codes.
// Everything the user changes goes into the store at once, the codes as the mode and the
// period: the store, not the panel, is what the window's commands and the checker read.
// Every user edit raises Click, after the store has it; an action that changes nothing
// (Enter in a code, passing through the spinner) does not, and nothing the panel does while
// SetIndex fills it does.
class OutputControl : public QWidget {
    Q_OBJECT
public:
    explicit OutputControl(ConfigStore& store, QWidget* parent = nullptr);
    ~OutputControl() override;

    // Shows output MyIndex (0..7) from the store; replaces everything the panel shows.
    void SetIndex(int16_t MyIndex);

    // The code checker's findings, of which the panel shows those about its output: a mark
    // beside the code each one is about, the style's critical mark when one is an error,
    // else its warning mark, with a tool tip of one line per finding, "Error: ..." or
    // "Warning: ...", errors first. A finding about the Off code of a Pulse output, whose
    // Off code is hidden, shows beside the On code. No finding, no mark.
    void ShowFindings(const std::vector<CodeFinding>& findings);
    // The picture of a mark: the style's critical or warning mark, small.
    QPixmap FindingMarkPixmap(FindingLevel level) const;

    int16_t index() const { return MyIndex; }
    bool loading() const { return Loading; }

    QGroupBox* MainFrame = nullptr;
    std::array<QRadioButton*, 2> OuputOperation{}; // 0 On/Off, 1 Pulse
    QLabel* PeriodLabel = nullptr;
    QLabel* PeriodUnit = nullptr; // "s" after the period, "= 0.1 s" when it is 0
    byteEditor* Period = nullptr;
    QLabel* LabelSerialOn = nullptr;
    SerialEditor* SerialEditorOn = nullptr;
    QLabel* OnFindingMark = nullptr;
    QLabel* LabelSerialOff = nullptr;
    SerialEditor* SerialEditorOff = nullptr;
    QLabel* OffFindingMark = nullptr;

signals:
    void Click();

private:
    // The constructor's steps: the controls, their rows, their events.
    void createControls();
    void layOut();
    void connectEdits();
    void OuputOperation_Click(int i);
    void showMode(bool pulse);
    static QString periodUnitText(int period);
    void showPeriodUnit();
    void showMarks();
    void Period_Changed();
    void SerialEditor_Changed();
    // Copies both editors' codes into OnMessage / OffMessage of this output, also in
    // Pulse mode, where the hidden Off code is kept as it is.
    void ColateSerialData();

    ConfigStore& m_store;
    QButtonGroup* m_operationGroup = nullptr;
    int16_t MyIndex = 0;
    bool Loading = false;
    bool m_showsOutput = false; // SetIndex has been called
    bool m_pulseShown = false;
    std::vector<CodeFinding> m_findings; // those about this output
};
