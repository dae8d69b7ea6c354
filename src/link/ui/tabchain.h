#pragma once

#include <QWidget>

#include <initializer_list>

// Puts the widgets into the window's Tab chain in the order given, each right after the one
// before it; a widget that takes no focus (hidden, disabled) is passed over by Tab as usual.
inline void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
