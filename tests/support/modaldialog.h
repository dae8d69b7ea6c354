#pragma once

#include <QWidget>

#include <functional>

// Answers a modal window from a timer, for tests that run exec() or a modal entry point:
// check runs on the first modal window that shows up (the first that inherits
// className, when one is given) and must close it. When a check fails (a QVERIFY or
// QCOMPARE returns from it), the window and any opened over it are closed for it, so
// that the test fails at once instead of waiting in exec().
void whenModal(std::function<void(QWidget*)> check, const char* className = nullptr);
