#pragma once

#include "editor/core/clipboardtext.h"

#include <QString>

// A clipboard of its own for each test: holds the last text set.
class MemoryClipboard : public ClipboardText {
public:
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};
