#include "link/ui/devicedialog.h"

#include <QShowEvent>
#include <QTimer>

void DeviceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog restored from the task bar gets a show event from the window system; that
    // is no new showing, and must not start another search.
    if (event->spontaneous()) return;
    m_activatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_activatePending) Form_Activate();
    });
}

void DeviceDialog::Form_Activate() {
    m_activatePending = false;
    activate();
}

void DeviceDialog::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(event);
}

void DeviceDialog::reject() {
    if (!mayClose()) return;
    QDialog::reject();
}

void DeviceDialog::done(int r) {
    Form_Unload();
    QDialog::done(r);
}
