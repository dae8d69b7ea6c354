/*
 * Defers Form_Activate to the event loop's next turn after a show, and runs Form_Unload before the
 * base class handles closing.
 */
#include "devicedialog.h"

#include <QTimer>

void DeviceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_activatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_activatePending) Form_Activate();
    });
}

void DeviceDialog::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void DeviceDialog::done(int r) {
    Form_Unload();
    QDialog::done(r);
}
