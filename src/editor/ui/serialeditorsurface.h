#pragma once

#include "editor/core/bytetext.h"

#include <QColor>
#include <QWidget>

#include <memory>

class CellGlyphs;
class SerialEditor;

// The message editor's drawing, private to the SerialEditor widget: the cell font and its
// glyphs, the surface that paints the model's picture, and the frame that marks the focus.

namespace SerialEditorPaint {
constexpr int TextAreaHeight = 16; // one line of text above the scroll bar
QColor toColor(EditorColour c);
} // namespace SerialEditorPaint

// The drawing surface: paints the model's picture and hands keys, mouse and focus on.
class SerialEditorSurface : public QWidget {
public:
    explicit SerialEditorSurface(SerialEditor* owner);
    ~SerialEditorSurface() override;

    SerialEditor* owner() const { return m_owner; }
    // Only the line of text changes; the scroll bar below it repaints itself.
    void updateText() { update(QRect(0, 0, width(), SerialEditorPaint::TextAreaHeight)); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    SerialEditor* m_owner;
    std::shared_ptr<CellGlyphs> m_glyphs;
};

// Drawn over the whole control, above its children, so it marks the focus without
// covering the code's own pixels on the drawing surface.
class FocusFrame : public QWidget {
public:
    FocusFrame(QWidget* parent, QWidget* watched);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_watched;
};
