#pragma once

#include "link/protocol/tamlink.h"
#include "link/ui/tamcomms.h"
#include "test/core/testmessage.h"

#include "link/ui/devicedialog.h"

#include <array>
#include <functional>
#include <vector>

class CommPort;
class ConfigStore;
class PortFactory;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SerialEditor;
class TamTypeTable;
class Waits;

// The test console "Serial test": finds the Kivs on ports 1-4 when first shown, composes a
// test message from the mode, output and on/off choices, shows it read-only and sends it
// to the chosen port in one write. The configuration is only read. Why nothing went out
// on a Send stays on the status line until the next Send.
class SerialTestForm : public DeviceDialog, private LinkView {
    Q_OBJECT
public:
    // Called after each Send that went out: the port, its settings and the bytes written.
    using SentFn = std::function<void(int port, const QString& settings, const QByteArray& bytes)>;

    SerialTestForm(const ConfigStore& store, CommPort& port, Waits& waits,
                   const std::vector<TamTypeRecord>& types, Prompts& prompts, SentFn sent = {},
                   QWidget* parent = nullptr);
    ~SerialTestForm() override;

    void Form_Unload() override;

    // The controls' handlers, as a click runs them.
    void ModeOption_Click(int Index);
    void OnOffOption_Click(int Index);
    void WhichCheck_Click(int Index);
    void WhichOption_Click(int Index);
    void Option1_Click(int Index);
    void Command1_Click();
    void Send_Click();

    const TestControls& controls() const { return m_c; }
    TamLink& link() { return m_link; }

    QGroupBox* Frame1() const { return m_frame1; }
    QGroupBox* Frame5() const { return m_frame5; }
    QGroupBox* OnOffFrame() const { return m_onOffFrame; }
    QGroupBox* OutputCheckFrame() const { return m_outputCheckFrame; }
    QGroupBox* OutputOptionFrame() const { return m_outputOptionFrame; }
    QGroupBox* Frame6() const { return m_frame6; }
    QGroupBox* Frame7() const { return m_frame7; }
    QRadioButton* ModeOption(int i) const { return m_modeOption.at(i); }
    QRadioButton* OnOffOption(int i) const { return m_onOffOption.at(i); }
    QCheckBox* WhichCheck(int i) const { return m_whichCheck.at(i); }
    QRadioButton* WhichOption(int i) const { return m_whichOption.at(i); }
    QRadioButton* Option1(int i) const { return m_rows.at(i).option; }
    QLineEdit* TamType(int i) const { return m_rows.at(i).type; }
    QFrame* Blanking(int i) const { return m_rows.at(i).cover; }
    QPushButton* Command1() const { return m_command1; }
    // "No Kiv found on ports 1 to 4" after a search that found none, and "Ports…".
    QLabel* NoKivFound() const { return m_portsLine.noKiv; }
    QPushButton* PortsButton() const { return m_portsLine.ports; }
    // How the rows are named and the Ports dialog reached; after its OK the search runs again.
    void setPortsAccess(PortsAccess access);
    QPushButton* Send() const { return m_send; }
    QPushButton* Done() const { return m_done; }
    QLabel* SerialSettingLabel() const { return m_serialSettingLabel; }
    // Why the last Send sent nothing, or what it sent.
    QLabel* SendStatus() const { return m_sendStatus; }
    SerialEditor* SerialEditor1() const { return m_serialEditor1; }

private:
    // The activation (Form_Activate): the console's search.
    void activate() override;
    void rowChanged(int row, const PortRow& state) override;
    void searchStarting() override;
    void searchFinished() override;
    void ComposeTestMessage();
    void showChoices();

    const ConfigStore& m_store;
    CommPort& MSComm1;
    Waits& m_waits;
    SentFn m_sent;
    TamLink m_link;
    TestControls m_c;
    bool m_busy = false;

    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame5 = nullptr;
    QGroupBox* m_onOffFrame = nullptr;
    QGroupBox* m_outputCheckFrame = nullptr;
    QGroupBox* m_outputOptionFrame = nullptr;
    QGroupBox* m_frame6 = nullptr;
    QGroupBox* m_frame7 = nullptr;
    std::array<QRadioButton*, 4> m_modeOption{};
    std::array<QRadioButton*, 2> m_onOffOption{};
    std::array<QCheckBox*, 8> m_whichCheck{};
    std::array<QRadioButton*, 8> m_whichOption{};
    std::array<PortRowWidgets, TamLink::Ports> m_rows{};
    PortsLine m_portsLine;
    PortsAccess m_ports;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_done = nullptr;
    QLabel* m_serialSettingLabel = nullptr;
    QLabel* m_sendStatus = nullptr;
    SerialEditor* m_serialEditor1 = nullptr;
};

// The TEST command's console: shows "Serial test" modally over parent, reading the codes
// and settings from store (collated by the caller), and discards it. What a Send writes to
// a port set to "emulator" is logged on qInfo as received by that emulated Kiv.
void RunTestConsole(QWidget* parent, const ConfigStore& store, const TamTypeTable& types, Prompts& prompts,
                    PortFactory& ports);
