#pragma once

#include "link/port/devicelist.h"

#include <QString>

// What one port row of the dialog shows: the option button Option1(i), the text box
// TamType(i) and the cover Blanking(i).
struct PortRow {
    bool optionVisible = false;
    bool optionEnabled = false;
    bool optionChecked = false;
    bool typeVisible = false;
    bool typeEnabled = false;
    QString typeText;
    bool blankingVisible = false;
    // The last probe found the port would not open, for the reason openError (the port's
    // errorString(), empty when it gave none).
    bool notOpened = false;
    QString openError;
    // What the opening found and the device it tried (the port's openResult() and
    // deviceName()), for the row's words.
    DeviceProbe::Result openResult = DeviceProbe::Opens;
    QString openDevice;

    bool operator==(const PortRow& o) const {
        return optionVisible == o.optionVisible && optionEnabled == o.optionEnabled &&
               optionChecked == o.optionChecked && typeVisible == o.typeVisible &&
               typeEnabled == o.typeEnabled && typeText == o.typeText &&
               blankingVisible == o.blankingVisible && notOpened == o.notOpened && openError == o.openError &&
               openResult == o.openResult && openDevice == o.openDevice;
    }
};

// Where the link's visible state goes. The programming dialog and the test console plug
// in here; the defaults do nothing.
class LinkView {
public:
    virtual ~LinkView() = default;
    virtual void rowChanged(int /*row*/, const PortRow& /*state*/) {}
    // Label2's text and ProgressBar1's value (0-1000).
    virtual void progressChanged(const QString& /*label*/, int /*value*/) {}
    virtual void pleaseWaitShown() {}
    // Before a search touches anything, and after it has cleared the option buttons: the
    // dialog disables "Program Kiv" here, the console hides and recomposes its Send.
    virtual void searchStarting() {}
    virtual void searchFinished() {}
    // In the programming loop, before each Configure_Tam: the chosen port is open now, or
    // would not open. The dialog shows PleaseWait here, kivtool says why the port failed.
    virtual void attemptStarting() {}
    // An answer to a block (or to the restart, block -1) came after its wait had ended,
    // lateMs after the send it answers. Once an attempt, at the first late answer.
    virtual void answersLate(int /*block*/, int /*lateMs*/) {}
};
