/*
 * Polls every 10 ms for a matching modal window and hands it to a callback once.
 */
#include "support/modaldialog.h"

#include <QApplication>
#include <QTimer>

void whenModal(std::function<void(QWidget*)> check, const char* className) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check = std::move(check), className] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && (!className || w->inherits(className))) {
            // Stopped first: if check runs an event loop, a further tick would call it again.
            poll->stop();
            poll->deleteLater();
            check(w);
        }
    });
    poll->start();
}
