#pragma once

#include <QDialog>

// A modal dialog that talks to devices. Form_Activate runs once each time it is shown,
// after it is on the screen, so its covers are seen while the activation waits on the
// line; Form_Unload runs however it ends (its buttons, Escape, its window frame), so a
// wait still running ends at its next check and the port is closed. Escape, a Cancel
// that rejects, and the window frame first ask mayClose, which may keep it open.
class DeviceDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Runs by itself when the dialog is shown; tests may call it directly. Either way an
    // activation still pending is off, and the dialog's own activate() runs.
    void Form_Activate();
    virtual void Form_Unload() = 0;

    void done(int r) override;
    void reject() override;

protected:
    // What the dialog does on activation.
    virtual void activate() = 0;
    // Asked before the user's own closing (Escape, reject, the window frame) goes ahead;
    // false keeps the dialog open with whatever it was doing. It may run from inside the
    // event processing of a wait.
    virtual bool mayClose() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Set while the activation of a show is still to run; an activation clears it.
    bool m_activatePending = false;
};
