#include "editor/ui/serialeditorsurface.h"

#include "editor/ui/serialeditor.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>
#include <utility>

using SerialEditorPaint::TextAreaHeight;
using SerialEditorPaint::toColor;

QColor SerialEditorPaint::toColor(EditorColour c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

namespace {

// A fixed-pitch font whose characters fit the 8-pixel cell. The search loads a font engine
// per size tried; every editor would come to the same size, so it runs once.
QFont cellFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    static const int pixelSize = [font]() mutable {
        int px = 14;
        for (; px >= 8; --px) {
            font.setPixelSize(px);
            if (QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) <= SerialEditor::CellWidth + 0.01)
                break;
        }
        return std::max(px, 8);
    }();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// The cell font and the characters drawn with it, shared by every editor alive: they all
// draw the same few characters in the same few colours. The font is loaded when the first
// character is drawn, so empty codes paint without it.
class CellGlyphs {
public:
    static std::shared_ptr<CellGlyphs> shared() {
        static std::weak_ptr<CellGlyphs> current;
        std::shared_ptr<CellGlyphs> glyphs = current.lock();
        if (!glyphs) {
            glyphs = std::make_shared<CellGlyphs>();
            current = glyphs;
        }
        return glyphs;
    }

    // Each character is rendered once per colour and scale into a cell image, and painted
    // from there: text drawing would otherwise be the bulk of a repaint.
    const QImage& glyph(QChar ch, EditorColour colour, qreal dpr) {
        const Key key{(quint64(ch.unicode()) << 32) | colour, dpr};
        auto it = m_glyphs.find(key);
        if (it != m_glyphs.end()) return it.value();
        if (!m_font) m_font = cellFont();
        QImage cell(QSize(SerialEditor::CellWidth, TextAreaHeight) * dpr,
                    QImage::Format_ARGB32_Premultiplied);
        cell.setDevicePixelRatio(dpr);
        cell.fill(Qt::transparent);
        {
            QPainter gp(&cell);
            gp.setFont(*m_font);
            gp.setPen(toColor(colour));
            const QFontMetricsF fm(*m_font);
            const qreal baseline = fm.ascent() + (TextAreaHeight - 1 - fm.height()) / 2.0;
            const QString text(ch);
            gp.drawText(QPointF((SerialEditor::CellWidth - fm.horizontalAdvance(text)) / 2.0, baseline),
                        text);
        }
        return m_glyphs.insert(key, cell).value();
    }

private:
    using Key = std::pair<quint64, qreal>;
    std::optional<QFont> m_font;
    QHash<Key, QImage> m_glyphs;
};

SerialEditorSurface::SerialEditorSurface(SerialEditor* owner)
    : QWidget(owner), m_owner(owner), m_glyphs(CellGlyphs::shared()) {
    setObjectName(QStringLiteral("DisplayImage"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SerialEditorSurface::~SerialEditorSurface() = default;

void SerialEditorSurface::paintEvent(QPaintEvent*) {
    const SerialEditorModel& model = *m_owner->m_model;
    QPainter p(this);
    // White down to the scroll bar, where the labels beside make the control higher
    // than a line; the code itself stays on the top line.
    const int barTop = m_owner->m_offsetBar->geometry().top();
    p.fillRect(QRect(0, TextAreaHeight, width(), std::max(0, barTop - TextAreaHeight)), Qt::white);
    const QRect area(0, 0, width(), TextAreaHeight);
    p.fillRect(area, Qt::white);
    p.setClipRect(area);
    for (const EditorBox& b : model.Picture().boxes)
        p.fillRect(QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)), toColor(b.colour));
    const qreal dpr = devicePixelRatioF();
    for (const EditorText& t : model.Picture().texts) {
        // One character per cell, whatever the font's own advance is.
        for (int k = 0; k < t.text.size(); ++k)
            p.drawImage(QPointF(t.x + SerialEditor::CellWidth * k, 0),
                        m_glyphs->glyph(t.text.at(k), t.colour, dpr));
    }
    if (model.CursorShown()) {
        // The inverting pen: on white it shows the colour, on the colour white.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        for (const EditorBox& b : model.CursorFigures()) {
            const QColor c = toColor(b.colour);
            const QRect r(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1));
            if (b.filled || r.width() <= 2 || r.height() <= 2) {
                p.fillRect(r, c);
            } else {
                // Four edges that do not overlap, so no pixel is inverted twice.
                p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
                p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
                p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), c);
                p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), c);
            }
        }
    }
}

bool SerialEditorSurface::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override keeps the key from the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        key->setAccepted(SerialEditor::OwnsKey(key->key(), key->modifiers(), key->text()));
        return true;
    }
    return QWidget::event(event);
}

void SerialEditorSurface::keyPressEvent(QKeyEvent* event) {
    m_owner->surfaceKeyPress(event);
}

void SerialEditorSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        m_owner->ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_owner->m_model->MouseDown(int(event->position().x()));
}

void SerialEditorSurface::mouseMoveEvent(QMouseEvent* event) {
    m_owner->m_model->MouseMove(int(event->position().x()));
}

void SerialEditorSurface::mouseReleaseEvent(QMouseEvent*) {
    m_owner->m_model->MouseUp();
}

void SerialEditorSurface::focusInEvent(QFocusEvent*) {
    m_owner->surfaceFocusIn();
}

void SerialEditorSurface::focusOutEvent(QFocusEvent* event) {
    m_owner->surfaceFocusOut(event->reason());
}

FocusFrame::FocusFrame(QWidget* parent, QWidget* watched) : QWidget(parent), m_watched(watched) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    if (!m_watched->hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
