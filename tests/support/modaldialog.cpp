#include "support/modaldialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// Closes the modal windows from the top one down to target, so that each exec() returns.
void closeDownTo(QWidget* target) {
    const QPointer<QWidget> watched(target);
    while (watched && watched->isVisible()) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top) break;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->done(QDialog::Rejected);
        else if (!top->close())
            top->hide();
        if (top == watched) break;
    }
}

} // namespace

void whenModal(std::function<void(QWidget*)> check, const char* className) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check = std::move(check), className] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && (!className || w->inherits(className))) {
            poll->stop();
            poll->deleteLater();
            const QPointer<QWidget> shown(w);
            check(w);
            // A check that failed returned before it closed the window: the test would
            // wait in exec() for ever. Close it, and the test ends with the failure.
            if (QTest::currentTestFailed() && shown) closeDownTo(shown);
        }
    });
    poll->start();
}
