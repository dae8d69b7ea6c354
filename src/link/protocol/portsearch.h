#pragma once

#include "link/protocol/linkview.h"
#include "link/protocol/tamprotocol.h"

#include <QStringList>

#include <array>

class Prompts;
class SideBySide;

// The search for Kivs on ports 1-4 and the rows it fills: what the dialog's port rows show,
// which row is checked, and opening the port of the checked row. It probes through a
// protocol object and shows its warnings itself.
class PortSearch {
public:
    static constexpr int Ports = TamProtocol::Ports;

    // Rows go to the protocol's view.
    PortSearch(TamProtocol& link, Prompts& prompts);

    // What answered an identification, as a row shows it: "Serial Kiv 1.2", another known
    // type's name and version, or NoDevice (with the version when something unknown answered).
    static QString FoundText(int32_t identification, const std::vector<TamTypeRecord>& types);

    // Probes ports 1-4 and fills the rows. One after another on the link's port, or side
    // by side when lines are set: each row then uncovers as soon as its own port is done.
    void search_for_tam();
    // The lines a search probes the ports on, side by side; nullptr for one after another.
    void setSearchLines(SideBySide* lines) { m_searchLines = lines; }

    const PortRow& row(int i) const { return m_rows.at(i); }
    // The row checked, or -1.
    int checkedRow() const;
    // A click on Option1(i): checks that row alone. Ignored unless the row can be picked.
    bool selectRow(int i);
    // The row of the only Kiv the last search found, which the dialogs choose at once so that
    // "Program Kiv" and Send need no click; -1 when it found none or several.
    int onlyKivRow() const;
    // Checks row i alone without a search, for callers that already know their port.
    void choosePort(int i);
    // Closes the link's port and opens the port of the checked row, then lets it settle.
    void set_active_port();

    // Ports that opened for the last search while another program had the device open
    // without a lock, which may take the answers: "port 2: also open in ModemManager (pid 812)".
    const QStringList& openWarnings() const { return m_openWarnings; }

    // Probes port i + 1 on link's port: opens it, identifies (and restarts) what answers,
    // closes it. Returns row r as it shows the result, still covered; a warning about the
    // port's opening goes to warnings.
    static PortRow probe(TamProtocol& link, int i, PortRow r, QStringList& warnings);

private:
    void setRow(int i, const PortRow& r);

    TamProtocol& m_link;
    Prompts& m_prompts;
    SideBySide* m_searchLines = nullptr;
    std::array<PortRow, Ports> m_rows{};
    QStringList m_openWarnings;
};
