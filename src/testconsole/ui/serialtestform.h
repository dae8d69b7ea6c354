#pragma once

#include "link/protocol/tamlink.h"
#include "link/ui/tamcomms.h"
#include "testconsole/core/outputwalk.h"
#include "testconsole/core/testlog.h"
#include "testconsole/core/testmessage.h"

#include "link/ui/devicedialog.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CommPort;
class ConfigStore;
class PortFactory;
class BurstListener;
class QCheckBox;
class QComboBox;
class ReadOnlyLine;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class EmulatorWindow;
class KivEmulator;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class RepeatTimer;
class Scheduler;
class SerialEditor;
class TamTypeTable;
class Waits;

// The test console "Serial test": finds the Kivs on ports 1-4 when first shown, composes a
// test message from the mode, output and on/off choices, shows it read-only and sends it
// to the chosen port in one write. The configuration is only read. Why nothing went out
// on a Send stays on the status line until the next Send.
//
// Its sources, by job: serialtestform.cpp the console's life and its link (the search and
// the port rows), _parts.cpp the window's parts, _compose.cpp the modes, the composition
// and Send, _log.cpp the log, the repeat and Test all, _listen.cpp the Emulated Kiv and the
// Listen windows.
class SerialTestForm : public DeviceDialog, private LinkView {
    Q_OBJECT
public:
    // Called after each Send that went out: the port, its settings and the bytes written.
    using SentFn = std::function<void(int port, const PortSettings& settings, const QByteArray& bytes)>;

    // What the console keeps time with: the clock of the log's time stamps, the timer the
    // repeat runs on and the one Test all holds each output on. Unset: the local time and
    // QTimers; tests pass virtual ones.
    struct Timing {
        std::function<QDateTime()> logClock;
        std::unique_ptr<RepeatTimer> repeatTimer;
        std::unique_ptr<RepeatTimer> walkTimer;
    };

    SerialTestForm(const ConfigStore& store, CommPort& port, Waits& waits,
                   const std::vector<TamTypeRecord>& types, Prompts& prompts, SentFn sent = {},
                   Timing timing = {}, QWidget* parent = nullptr);
    ~SerialTestForm() override;

    void Form_Unload() override;

    // The controls' handlers, as a click runs them.
    void ModeOption_Click(int Index);
    void OnOffOption_Click(int Index);
    void WhichCheck_Click(int Index);
    void WhichOption_Click(int Index);
    void PortOption_Click(int Index); // Option1_Click
    void SearchButton_Click();        // Command1_Click: the search of ports 1-4
    void Send_Click();

    const TestControls& controls() const { return m_c; }
    // The search behind the port rows.
    PortSearch& portSearch() { return m_link.search(); }

    QGroupBox* Frame1() const { return m_frame1; }
    QGroupBox* ModeFrame() const { return m_modeFrame; } // Frame5
    QGroupBox* OnOffFrame() const { return m_onOffFrame; }
    QGroupBox* OutputCheckFrame() const { return m_outputCheckFrame; }
    QGroupBox* OutputOptionFrame() const { return m_outputOptionFrame; }
    QGroupBox* MessageFrame() const { return m_messageFrame; } // "Serial message" (Frame6)
    QGroupBox* TargetFrame() const { return m_targetFrame; }   // "Target Kiv" (Frame7)
    QRadioButton* ModeOption(int i) const { return m_modeOption.at(i); }
    QRadioButton* OnOffOption(int i) const { return m_onOffOption.at(i); }
    QCheckBox* WhichCheck(int i) const { return m_whichCheck.at(i); }
    QRadioButton* WhichOption(int i) const { return m_whichOption.at(i); }
    // The port's option button (Option1(i)), its Kiv's type, the cover while it is probed,
    // and the line that says why it did not open.
    QRadioButton* PortOption(int i) const { return m_panel->row(i).option; }
    QLineEdit* TamType(int i) const { return m_panel->row(i).type; }
    QFrame* Blanking(int i) const { return m_panel->row(i).cover; }
    QLabel* NotOpen(int i) const { return m_panel->row(i).notOpen; }
    QPushButton* SearchButton() const { return m_searchButton; } // "Search for Kiv" (Command1)
    // "No Kiv found on ports 1 to 4" after a search that found none, and "Ports…".
    QLabel* NoKivFound() const { return m_panel->noKivFound(); }
    QPushButton* PortsButton() const { return m_panel->portsButton(); }
    // How the rows are named and the Ports dialog reached; after its OK the search runs again.
    void setPortsAccess(PortsAccess access);
    QPushButton* Send() const { return m_send; }
    QPushButton* Done() const { return m_done; }
    QLabel* SerialSettingLabel() const { return m_serialSettingLabel; }
    // Why the last Send sent nothing, or what it sent.
    QLabel* SendStatus() const { return m_sendStatus; }
    // Why Send is not offered now ("Choose a port"); empty and hidden while it is.
    QLabel* SendWhyNot() const { return m_sendWhyNot; }
    SerialEditor* SerialEditor1() const { return m_serialEditor1; }

    // The record of Sends and of why nothing went out; it survives a search.
    const TestLog& log() const { return m_log; }
    QPlainTextEdit* LogPane() const { return m_logPane; }
    QPushButton* SaveLog() const { return m_saveLog; }
    QPushButton* ClearLog() const { return m_clearLog; }
    QSpinBox* RepeatCount() const { return m_repeatCount; }
    QSpinBox* RepeatGap() const { return m_repeatGap; }
    QPushButton* Repeat() const { return m_repeatButton; }
    QPushButton* StopRepeat() const { return m_stopRepeat; }
    QPushButton* EmulatedKiv() const { return m_emulatedKiv; }
    // Kiv mode's "Test all": each output with an On code in turn, on for the hold, then off;
    // Stop ends it and switches off the output that is on. Each step goes into the log.
    QPushButton* TestAll() const { return m_testAll; }
    QSpinBox* TestHold() const { return m_testHold; }
    const OutputWalk& walk() const { return *m_walk; }
    const TestRepeat& repeat() const { return *m_repeat; }
    // The open "Emulated Kiv" window, or nullptr.
    EmulatorWindow* emulatorWindow() const { return m_emulatorWindow; }

    void SaveLog_Click();
    void ClearLog_Click();
    void Repeat_Click();
    void StopRepeat_Click();
    void EmulatedKiv_Click();
    void TestAll_Click();

    // How the console reaches the emulated Kivs: the one behind a port number (nullptr when
    // the port is no emulator), the clock it runs on and the ticks of its window.
    struct EmulatorAccess {
        std::function<std::shared_ptr<KivEmulator>(int port)> emulatorOf;
        const Scheduler* clock = nullptr;
        std::function<std::unique_ptr<RepeatTimer>()> ticks;
    };
    // Offers "Emulated Kiv" while a port 1 to 4 has an emulated Kiv behind it.
    void setEmulatorAccess(EmulatorAccess access);

    // Listen: the port chosen in "Listen on" opened read only at the configuration's
    // settings; each burst the controller sends is a line in the log, as kivtool listen
    // prints it, and a window lights the lamps of a Kiv with this configuration, as the
    // Emulated Kiv window does. Nothing is sent while it listens.
    struct ListenAccess {
        std::function<QString(int port)> devicePathOf; // the device behind a port, empty for none
        const Scheduler* clock = nullptr;              // the window's; unset: the real time
        std::function<std::unique_ptr<RepeatTimer>()> ticks;
    };
    void setListenAccess(ListenAccess access);
    QComboBox* ListenPort() const { return m_listenPort; }
    QPushButton* Listen() const { return m_listen; }
    QLabel* ListenStatus() const { return m_listenStatus; }
    void Listen_Click();
    bool listening() const { return bool(m_listenLine); }
    // The lamps of what was heard, while listening or after.
    EmulatorWindow* listenWindow() const { return m_listenWindow; }

private:
    // One Send with its log line: the line time of what went out, -1 when nothing did.
    int sendOnce();
    void addLog(const QString& line);
    // The time of a log line: the clock given, else the local time.
    QDateTime logTime() const;
    void showRepeat();
    bool walkSend(const WalkStep& step);
    void showTestAll();
    int emulatorPort() const;

    // The activation (Form_Activate): the console's search.
    void activate() override;
    void rowChanged(int row, const PortRow& state) override;
    void searchStarting() override;
    void searchFinished() override;
    void ComposeTestMessage();
    // Puts the record of what went out in the log, names its emulated Kiv, tells the caller.
    void logSent(const TestMessageSent& out);
    void showChoices();
    // Diagnose and Ports… offered, or not while a search runs.
    void showPortsLine(bool offered);
    // The line settings of the message Send would send, and why Send is not offered.
    void showSendState();
    void showSendStatus(const QString& text);
    QString whyNoSend() const;

    // The window's parts, each with its handlers; the window's button row stays in view
    // under the content, which scrolls where the screen is too small for it.
    void buildWindow();
    QGroupBox* buildSettings();
    QGroupBox* buildMessage();
    void buildSendLines(QVBoxLayout* column);
    QGroupBox* buildLog();
    QGroupBox* buildTarget();
    QHBoxLayout* buildTestAllLine();
    QGroupBox* buildListen();
    QHBoxLayout* buildButtonRow();
    // The loading: Kiv mode on output 1, "On", the port rows covered until the search.
    void load();

    const ConfigStore& m_store;
    CommPort& MSComm1;
    Waits& m_waits;
    SentFn m_sent;
    TamLink m_link;
    TestControls m_c;
    bool m_busy = false;

    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_modeFrame = nullptr;
    QGroupBox* m_onOffFrame = nullptr;
    QGroupBox* m_outputCheckFrame = nullptr;
    QGroupBox* m_outputOptionFrame = nullptr;
    QGroupBox* m_messageFrame = nullptr;
    QGroupBox* m_targetFrame = nullptr;
    std::array<QRadioButton*, TestControls::ModeCount> m_modeOption{};
    std::array<QRadioButton*, 2> m_onOffOption{};
    std::array<QCheckBox*, 8> m_whichCheck{};
    std::array<QRadioButton*, 8> m_whichOption{};
    PortPanel* m_panel = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_done = nullptr;
    QLabel* m_serialSettingLabel = nullptr;
    QLabel* m_sendStatus = nullptr;
    QLabel* m_sendWhyNot = nullptr;
    SerialEditor* m_serialEditor1 = nullptr;

    Prompts& m_prompts;
    TestLog m_log;
    void useRepeatTimer(std::unique_ptr<RepeatTimer> timer);
    void useWalkTimer(std::unique_ptr<RepeatTimer> timer);
    std::function<QDateTime()> m_logClock;
    std::unique_ptr<RepeatTimer> m_repeatTimer;
    std::unique_ptr<TestRepeat> m_repeat;
    EmulatorAccess m_emulators;
    EmulatorWindow* m_emulatorWindow = nullptr;
    QGroupBox* m_logFrame = nullptr;
    QPlainTextEdit* m_logPane = nullptr;
    QPushButton* m_saveLog = nullptr;
    QPushButton* m_clearLog = nullptr;
    QSpinBox* m_repeatCount = nullptr;
    QSpinBox* m_repeatGap = nullptr;
    QPushButton* m_repeatButton = nullptr;
    QPushButton* m_stopRepeat = nullptr;
    QPushButton* m_emulatedKiv = nullptr;
    QLabel* m_repeatStatus = nullptr;
    QPushButton* m_testAll = nullptr;
    QSpinBox* m_testHold = nullptr;
    std::unique_ptr<RepeatTimer> m_walkTimer;
    std::unique_ptr<OutputWalk> m_walk;

    void startListening();
    void stopListening();
    void showListenWindow(int port, const Scheduler& clock);
    void placeBeside(QWidget* window);
    ListenAccess m_listenAccess;
    std::unique_ptr<Scheduler> m_ownClock;
    QGroupBox* m_listenFrame = nullptr;
    QComboBox* m_listenPort = nullptr;
    QPushButton* m_listen = nullptr;
    QLabel* m_listenStatus = nullptr;
    std::unique_ptr<ReadOnlyLine> m_listenLine;
    std::unique_ptr<BurstListener> m_listener;
    std::shared_ptr<KivEmulator> m_listenKiv;
    QTimer* m_listenQuiet = nullptr;
    EmulatorWindow* m_listenWindow = nullptr;
};

// The TEST command's console: shows "Serial test" modally over parent, reading the codes
// and settings from store (collated by the caller), and discards it. What a Send writes to
// a port set to "emulator" is logged on qInfo as received by that emulated Kiv. Given the
// clock the ports' emulators run on, it offers their "Emulated Kiv" window.
void RunTestConsole(QWidget* parent, const ConfigStore& store, const TamTypeTable& types, Prompts& prompts,
                    PortFactory& ports, const Scheduler* emulatorClock = nullptr);
