#pragma once

#include "link/protocol/tamlink.h"

#include "link/ui/devicedialog.h"
#include "link/ui/portpanel.h"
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
class QPushButton;
class QRadioButton;
class QStyleOptionProgressBar;
class TamTypeTable;
class Waits;

// The question before a download is stopped, and the word after it was.
extern const char* const StopProgrammingQuestion;
extern const char* const LeftUnprogrammedMessage;

extern const char* const NoKivFoundText; // "No Kiv found on ports 1 to 4"

// The download's progress bar (ProgressBar1). It repaints as other widgets do, with the
// next paint event: a QProgressBar repaints at once on every value, for each block.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initStyleOption(QStyleOptionProgressBar* option) const;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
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

    // The port's option button (Option1(i)), its Kiv's type, the cover while it is probed,
    // and the line that says why it did not open.
    QRadioButton* PortOption(int i) const { return m_panel->row(i).option; }
    QLineEdit* TamType(int i) const { return m_panel->row(i).type; }
    QFrame* Blanking(int i) const { return m_panel->row(i).cover; }
    QLabel* NotOpen(int i) const { return m_panel->row(i).notOpen; }
    PortPanel* Ports() const { return m_panel; }
    QPushButton* SearchButton() const { return m_searchButton; } // "Search for Kiv" (Command1)
    QPushButton* ProgramTam() const { return m_programTam; }
    QPushButton* CancelButton() const { return m_cancelButton; } // (Command2)
    QFrame* PleaseWait() const { return m_pleaseWait; }
    QLabel* PercentLabel() const { return m_percentLabel; } // "0%" (Label2)
    ProgressBar* ProgressBar1() const { return m_progressBar1; }
    // "No Kiv found on ports 1 to 4", shown after a search that found none.
    QLabel* NoKivFound() const { return m_panel->noKivFound(); }
    // "Ports…": the Ports dialog; after its OK the search runs again.
    QPushButton* PortsButton() const { return m_panel->portsButton(); }
    void setPortsAccess(PortsAccess access);
    // The link's three parts: its exchanges, its port rows, its programming loop.
    TamProtocol& protocol() { return m_link.protocol(); }
    PortSearch& portSearch() { return m_link.search(); }
    ProgrammingSession& session() { return m_link.session(); }
    bool busy() const { return m_busy; }
    // Kivs programmed and restarted since the dialog was made.
    int programmed() const { return m_programmed; }

signals:
    // Each progress display: PercentLabel's text and ProgressBar1's value.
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
    void resizeEvent(QResizeEvent* event) override;

    CommPort& MSComm1;
    Waits& m_waits;
    Prompts& m_prompts;
    TamLink m_link;
    PortPanel* m_panel = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_programTam = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QFrame* m_pleaseWait = nullptr;
    QLabel* m_percentLabel = nullptr;
    ProgressBar* m_progressBar1 = nullptr;
    bool m_busy = false;
    bool m_asking = false; // the stop question is on the screen
    int m_programmed = 0;
};

// The DOWNLOAD command's dialog: shows "Kiv program" modally over parent with the image in
// store.ConfigImage, on real ports or emulated Kivs as the run's ports route them, and
// discards it. Returns how many Kivs were programmed.
int RunProgrammingDialog(QWidget* parent, const ConfigStore& store, const TamTypeTable& types,
                         Prompts& prompts, PortFactory& ports);
