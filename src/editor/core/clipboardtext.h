#pragma once

#include <QString>

// The clipboard as plain text. The widget passes the system clipboard; tests pass one
// of their own.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};
