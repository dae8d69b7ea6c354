#pragma once

#include <QString>

// The clipboard as plain text. The widget passes the system clipboard; tests pass
// MemoryClipboard.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};

class MemoryClipboard : public ClipboardText {
public:
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};
