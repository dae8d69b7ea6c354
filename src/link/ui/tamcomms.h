#pragma once

#include "link/protocol/tamlink.h"

#include "link/ui/devicedialog.h"
#include <QByteArray>

#include <array>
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
std::array<PortRowWidgets, TamLink::Ports> MakePortRows(QWidget* parent, int x, int y, int width,
                                                        int rowHeight, int lastCoverExtra);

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

    // Sets Unloading and closes the port.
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
    bool m_busy = false;
    bool m_asking = false; // the stop question is on the screen
    int m_programmed = 0;
};

// The DOWNLOAD command's dialog: shows "Kiv program" modally over parent with the image in
// store.ConfigImage, on real ports or emulated Kivs as the run's ports route them, and
// discards it. Returns how many Kivs were programmed.
int RunProgrammingDialog(QWidget* parent, const ConfigStore& store, const TamTypeTable& types,
                         Prompts& prompts, PortFactory& ports);
