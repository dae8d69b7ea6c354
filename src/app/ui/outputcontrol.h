#pragma once

#include "config/configstore.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class SerialEditor;
class byteEditor;

// One output of the Kiv: its mode, its pulse period and its On and Off codes.
// Mode and period go into the store as soon as the user changes them; the codes stay
// in the two editors until ColateSerialData copies them. Every user edit raises Click;
// an action that changes nothing (Enter in a code, passing through the spinner) does not,
// and nothing the panel does while SetIndex fills it does.
class OutputControl : public QWidget {
    Q_OBJECT
public:
    explicit OutputControl(ConfigStore& store, QWidget* parent = nullptr);

    // Shows output MyIndex (0..7) from the store; replaces everything the panel shows.
    void SetIndex(int16_t MyIndex);
    // Copies both editors' codes into OnMessage / OffMessage of this output, also in
    // Pulse mode.
    void ColateSerialData();

    // The code checker's sentences about this output: a warning mark whose tool tip gives
    // them, hidden when there are none.
    void ShowFindings(const QStringList& texts);

    int16_t index() const { return MyIndex; }
    bool loading() const { return Loading; }

    QGroupBox* MainFrame = nullptr;
    std::array<QRadioButton*, 2> OuputOperation{}; // 0 On/Off, 1 Pulse
    QLabel* PeriodLabel = nullptr;
    byteEditor* Period = nullptr;
    QLabel* FindingMark = nullptr;
    QLabel* LabelSerialOn = nullptr;
    SerialEditor* SerialEditorOn = nullptr;
    QLabel* LabelSerialOff = nullptr;
    SerialEditor* SerialEditorOff = nullptr;

signals:
    void Click();

private:
    void OuputOperation_Click(int i);
    void showMode(bool pulse);
    void Period_Changed();
    void SerialEditor_Changed();

    ConfigStore& m_store;
    QButtonGroup* m_operationGroup = nullptr;
    int16_t MyIndex = 0;
    bool Loading = false;
};
