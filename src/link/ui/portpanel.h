#pragma once

#include "link/protocol/portsearch.h"

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QPlainTextEdit;
class QDialog;
class TamProtocol;

// One port row on screen: the option button Option1(i), the text box TamType(i), the line
// that says why the port did not open, and the cover Blanking(i) laid over the row while
// the port is probed. The cover keeps the port's label in view.
struct PortRowWidgets {
    QRadioButton* option = nullptr;
    QLineEdit* type = nullptr;
    QLabel* notOpen = nullptr;
    QFrame* cover = nullptr;
    QLabel* coverLabel = nullptr;
    void apply(const PortRow& row);
};

// How the device dialogs name their ports and reach the Ports dialog.
struct PortsAccess {
    // The four option buttons' texts, "1 ttyUSB0 (FT232R)"; read before each search.
    std::function<std::array<QString, PortSearch::Ports>()> labels;
    // Shows the Ports dialog over parent; true after OK, when the dialog searches again.
    std::function<bool(QWidget* parent)> edit;
    // What port n is for Diagnose: a device path, "emulator", or empty for a port not used.
    std::function<QString(int port)> value;
};
// On this machine's devices and the user's port map.
PortsAccess UserPortsAccess();

// The row of port n that did not open, in the words the Ports dialog uses for the state:
// "port 3 /dev/ttyS2: absent", "port 2 /dev/ttyUSB0: busy: in use by another program
// (picocom, pid 1234)", "port 1: not used". device, result and error are what the opening
// said (PortRow's openDevice, openResult, openError).
QString NotOpenText(int port, const QString& device, DeviceProbe::Result result, const QString& error);

// The ports of a device dialog: the four rows, a line for "No Kiv found on ports 1 to 4"
// after a search that found none, and the "Ports…" button to the Ports dialog. Under the
// rows, below(), the dialog lays out what the last row's cover reaches over while a search
// runs ("Please Wait Searching for Kivs"), so that nothing there starts meanwhile.
class PortPanel : public QWidget {
    Q_OBJECT
public:
    explicit PortPanel(QWidget* parent = nullptr);

    PortRowWidgets& row(int i) { return m_rows.at(size_t(i)); }
    // Puts the rows into the Tab chain after previous (first when null), each option then
    // its device type; gives the last of them, for the dialog's chain to go on from.
    QWidget* chainRowsAfter(QWidget* previous);
    const PortRowWidgets& row(int i) const { return m_rows.at(size_t(i)); }
    QLabel* noKivFound() const { return m_noKiv; }
    QPushButton* portsButton() const { return m_ports; }
    // "Diagnose": the line doctor on each port that is used, its findings in a window.
    QPushButton* diagnoseButton() const { return m_diagnose; }
    // The dialog's link, whose port and waits Diagnose uses while nothing else runs.
    void setLink(TamProtocol* link) { m_link = link; }
    void diagnose();
    // The last diagnosis as shown, one line a finding; and its window.
    const QStringList& diagnosis() const { return m_diagnosis; }
    QDialog* diagnosisWindow() const { return m_diagnosisWindow; }
    // The line of "No Kiv found…" and "Ports…", for the dialog to place in below().
    QHBoxLayout* portsLine() const { return m_portsLine; }
    QVBoxLayout* below() const { return m_below; }

    void setAccess(PortsAccess access);
    // While it answers true, a click on Ports… does nothing.
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Labels the rows from the access, hides the "No Kiv found" line and searches ports 1-4.
    void search(PortSearch& search);
    void apply(int i, const PortRow& state);
    // After a search: the line shows when no row holds a Kiv, or another program has a port open.
    void searched(const PortSearch& search);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // The Ports dialog ended with OK: the ports are to be searched again.
    void portsChanged();

protected:
    bool event(QEvent* event) override;

private:
    void label();
    void placeCovers();
    int coverWidth() const;
    void editPorts();

    std::array<PortRowWidgets, PortSearch::Ports> m_rows{};
    std::array<PortRow, PortSearch::Ports> m_states{};
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_below = nullptr;
    QHBoxLayout* m_portsLine = nullptr;
    QLabel* m_noKiv = nullptr;
    QPushButton* m_ports = nullptr;
    QLabel* m_pleaseWait = nullptr;
    PortsAccess m_access;
    std::array<QString, PortSearch::Ports> m_labels;
    std::function<bool()> m_busy;
    QPushButton* m_diagnose = nullptr;
    TamProtocol* m_link = nullptr;
    bool m_diagnosing = false;
    QStringList m_diagnosis;
    QDialog* m_diagnosisWindow = nullptr;
    QPlainTextEdit* m_diagnosisText = nullptr;
};
