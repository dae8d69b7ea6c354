#pragma once

#include "link/port/portmap.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTimer;
class QWidget;

// The "Ports" dialog: for each of ports 1 to 4 a drop-down of the devices present,
// "Emulated Kiv", "Not used" and "Other path" with a field for the path, and under it a line
// saying what the port is now. The list and the lines refresh about once a second while it
// is open. The path may be a network serial port, rfc2217://HOST:PORT: it is connected to only
// when its "Test connection" button is pressed. map() is the choice; the dialog itself stores
// nothing.
class PortsDialog : public QDialog {
    Q_OBJECT
public:
    PortsDialog(SerialDeviceList& devices, const PortMap& map, QWidget* parent = nullptr);

    // The map as chosen now; a device is given by its by-id name where it has one.
    PortMap map() const;

    // Reads the device list again and redraws the choices and the state lines, keeping
    // what each port is set to. The timer runs it.
    void refresh();

    QComboBox* choice(int i) const { return m_rows.at(i).choice; }
    QLineEdit* otherPath(int i) const { return m_rows.at(i).other; }
    QLabel* state(int i) const { return m_rows.at(i).state; }
    QPushButton* testConnection(int i) const { return m_rows.at(i).test; }
    // Connects to the network serial port of row i and shows what it found; events run
    // meanwhile. The button does this.
    void testNetworkPort(int i);
    QTimer* refreshTimer() const { return m_timer; }

private:
    struct Row {
        QComboBox* choice = nullptr;
        QLineEdit* other = nullptr;
        QLabel* state = nullptr;
        QPushButton* test = nullptr;
        QString tested; // the network port last tested, and what the test found
        QString testedText;
    };
    QString value(int i) const;
    void showValue(int i, const QString& value);
    void updateState(int i);

    SerialDeviceList& m_devices;
    QList<SerialDevice> m_present;
    QList<PortChoice> m_choices;
    std::array<Row, 4> m_rows{};
    QTimer* m_timer = nullptr;
    bool m_filling = false;
};

// Shows the Ports dialog modally over parent on the map in settings; OK writes the choice
// there. Returns whether OK was pressed.
bool EditPortMap(QWidget* parent, SerialDeviceList& devices, QSettings& settings);
// The same on this machine's devices and the user's settings.
bool EditPortMap(QWidget* parent);
