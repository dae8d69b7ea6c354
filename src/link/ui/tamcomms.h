#pragma once

#include "link/protocol/tamlink.h"

#include "link/ui/devicedialog.h"
#include <QByteArray>

#include <array>
#include <functional>
#include <vector>

class CommPort;
class ConfigStore;
class PortFactory;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TamTypeTable;
class Waits;

// The question before a download is stopped, and the word after it was.
extern const char* const StopProgrammingQuestion;
extern const char* const LeftUnprogrammedMessage;

// One port row on screen: the option button Option1(i), the text box TamType(i) and the
// cover Blanking(i) laid over them while the port is probed.
struct PortRowWidgets {
    QRadioButton* option = nullptr;
    QLineEdit* type = nullptr;
    QFrame* cover = nullptr;
    void apply(const PortRow& row);
};

// Builds the four rows at (x, y), rowHeight apart, inside parent. The last cover reaches
// down by lastCoverExtra pixels over the buttons below the rows and carries the label
// "Please Wait Searching for Kivs" in the highlight colours.
// optionWidth is the width of the option buttons, whose text names the port's device.
std::array<PortRowWidgets, TamLink::Ports> MakePortRows(QWidget* parent, int x, int y, int width,
                                                        int rowHeight, int lastCoverExtra,
                                                        int optionWidth = 44);

// How the device dialogs name their ports and reach the Ports dialog.
struct PortsAccess {
    // The four option buttons' texts, "1 ttyUSB0 (FT232R)"; read before each search.
    std::function<std::array<QString, TamLink::Ports>()> labels;
    // Shows the Ports dialog over parent; true after OK, when the dialog searches again.
    std::function<bool(QWidget* parent)> edit;
};
// On this machine's devices and the user's port map.
PortsAccess UserPortsAccess();

extern const char* const NoKivFoundText; // "No Kiv found on ports 1 to 4"

// The line under the port rows: "No Kiv found on ports 1 to 4" after a search that found
// none, and the "Ports…" button to the Ports dialog.
struct PortsLine {
    QLabel* noKiv = nullptr;
    QPushButton* ports = nullptr;
    void make(QWidget* parent, const QRect& at);
    // Labels the rows from access and hides the "No Kiv found" line.
    void label(std::array<PortRowWidgets, TamLink::Ports>& rows, const PortsAccess& access);
    // After a search: the line shows when no row holds a Kiv.
    void searched(const TamLink& link);
};

// The programming dialog "Kiv program": finds the Kivs on ports 1-4 when it is first
// shown, and programs the image into the Kiv of the chosen port, again and again while
// the user answers Yes to "Program another kiv". Every ending of the dialog (Cancel,
// Escape, its window frame, the end of programming) unloads it: a running wait ends at its
// next check and the port is closed.
class TamComms : public DeviceDialog, private LinkView {
    Q_OBJECT
public:
    TamComms(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
             const QByteArray& image, QWidget* parent = nullptr);
    ~TamComms() override;

    // Sets Unloading and closes the port; while a search or programming runs, that closes
    // it once it has ended, after the restart of a Kiv that had answered.
    void Form_Unload() override;
    // The programming loop of "Program Kiv".
    void ProgramTam_Click();

    QRadioButton* Option1(int i) const { return m_rows.at(i).option; }
    QLineEdit* TamType(int i) const { return m_rows.at(i).type; }
    QFrame* Blanking(int i) const { return m_rows.at(i).cover; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* ProgramTam() const { return m_programTam; }
    QPushButton* Command2() const { return m_command2; }
    QFrame* PleaseWait() const { return m_pleaseWait; }
    QLabel* Label2() const { return m_label2; }
    QProgressBar* ProgressBar1() const { return m_progressBar1; }
    // "No Kiv found on ports 1 to 4", shown after a search that found none.
    QLabel* NoKivFound() const { return m_portsLine.noKiv; }
    // "Ports…": the Ports dialog; after its OK the search runs again.
    QPushButton* PortsButton() const { return m_portsLine.ports; }
    void setPortsAccess(PortsAccess access);
    TamLink& link() { return m_link; }
    bool busy() const { return m_busy; }
    // Kivs programmed and restarted since the dialog was made.
    int programmed() const { return m_programmed; }

signals:
    // Each progress display: Label2's text and ProgressBar1's value.
    void progressShown(const QString& label, int value);

private:
    // The activation (Form_Activate): covers up, search ports 1-4, no row chosen.
    void activate() override;
    // During a download, asks whether to stop it; elsewhere the dialog closes quietly.
    bool mayClose() override;
    void rowChanged(int row, const PortRow& state) override;
    void progressChanged(const QString& label, int value) override;
    void pleaseWaitShown() override;
    void searchStarting() override;
    void searchFinished() override;
    void attemptStarting() override;
    void search();
    void optionClicked(int i);
    void editPorts();

    CommPort& MSComm1;
    Waits& m_waits;
    Prompts& m_prompts;
    TamLink m_link;
    std::array<PortRowWidgets, TamLink::Ports> m_rows{};
    QPushButton* m_command1 = nullptr;
    QPushButton* m_programTam = nullptr;
    QPushButton* m_command2 = nullptr;
    QFrame* m_pleaseWait = nullptr;
    QLabel* m_label2 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    PortsLine m_portsLine;
    PortsAccess m_ports;
    bool m_busy = false;
    bool m_asking = false; // the stop question is on the screen
    int m_programmed = 0;
};

// The DOWNLOAD command's dialog: shows "Kiv program" modally over parent with the image in
// store.ConfigImage, on real ports or emulated Kivs as the run's ports route them, and
// discards it. Returns how many Kivs were programmed.
int RunProgrammingDialog(QWidget* parent, const ConfigStore& store, const TamTypeTable& types,
                         Prompts& prompts, PortFactory& ports);
