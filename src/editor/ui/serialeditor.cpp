#include "editor/ui/serialeditor.h"

#include "editor/ui/serialeditoraccessible.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int LabelWidth = 40;     // the label column, at the least
constexpr int TextAreaHeight = 16; // one line of text above the scroll bar
constexpr int LabelHeight = 16;    // each label, at the least

// The label column in the control's font: wide enough for the longest caption of either
// label, each label as high as a line of text.
QSize labelCell(const QFontMetrics& fm) {
    int width = LabelWidth;
    for (const char* caption : {"15/14", "FASC", "FDEC", "FHEX", "FBIN", "FCNT"})
        width = std::max(width, fm.horizontalAdvance(QLatin1String(caption)) + 6);
    return QSize(width, std::max(LabelHeight, fm.height() + 2));
}

QColor toColor(EditorColour c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

class SystemClipboard : public ClipboardText {
public:
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
    void SetText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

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

} // namespace

// The drawing surface: paints the model's picture and hands keys, mouse and focus on.
class SerialEditorSurface : public QWidget {
public:
    SerialEditorSurface(SerialEditor* owner)
        : QWidget(owner), m_owner(owner), m_glyphs(CellGlyphs::shared()) {
        setObjectName(QStringLiteral("DisplayImage"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    SerialEditor* owner() const { return m_owner; }
    // Only the line of text changes; the scroll bar below it repaints itself.
    void updateText() { update(QRect(0, 0, width(), TextAreaHeight)); }

protected:
    void paintEvent(QPaintEvent*) override {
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
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override keeps the key from the window's shortcuts.
            auto* key = static_cast<QKeyEvent*>(event);
            key->setAccepted(SerialEditor::OwnsKey(key->key(), key->modifiers(), key->text()));
            return true;
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override { m_owner->surfaceKeyPress(event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            m_owner->ShowContextMenu(event->globalPosition().toPoint());
            return;
        }
        setFocus(Qt::MouseFocusReason);
        m_owner->m_model->MouseDown(int(event->position().x()));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_owner->m_model->MouseMove(int(event->position().x()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_owner->m_model->MouseUp(); }
    void focusInEvent(QFocusEvent*) override { m_owner->surfaceFocusIn(); }
    void focusOutEvent(QFocusEvent* event) override { m_owner->surfaceFocusOut(event->reason()); }

private:
    SerialEditor* m_owner;
    std::shared_ptr<CellGlyphs> m_glyphs;
};

namespace {

// Drawn over the whole control, above its children, so it marks the focus without
// covering the code's own pixels on the drawing surface.
class FocusFrame : public QWidget {
public:
    FocusFrame(QWidget* parent, QWidget* watched) : QWidget(parent), m_watched(watched) {
        setObjectName(QStringLiteral("FocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_watched->hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QWidget* m_watched;
};

} // namespace

bool SerialEditor::OwnsKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Insert:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        break;
    }
    if (modifiers & Qt::ControlModifier) {
        // The editor's commands: mode keys, Ignore, the clipboard and the history.
        switch (key) {
        case Qt::Key_A:
        case Qt::Key_B:
        case Qt::Key_C:
        case Qt::Key_D:
        case Qt::Key_H:
        case Qt::Key_I:
        case Qt::Key_O:
        case Qt::Key_R:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Z:
            return true;
        default:
            return false;
        }
    }
    // A typed character is a byte of the code.
    return !text.isEmpty() && text.at(0).isPrint();
}

bool SerialEditor::IsWindowShortcut(const QKeyEvent& event) const {
    if (OwnsKey(event.key(), event.modifiers(), event.text())) return false;
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(QKeyCombination(held, Qt::Key(event.key())));
    const QWidget* top = window();
    for (const QShortcut* s : top->findChildren<QShortcut*>())
        if (s->isEnabled() && s->context() != Qt::WidgetShortcut && s->keys().contains(pressed)) return true;
    for (const QAction* a : top->findChildren<QAction*>())
        if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut && a->shortcuts().contains(pressed))
            return true;
    return false;
}

QString SerialEditor::shownText() const {
    return ShownMessageText(m_model->ReturnCurrentMessage(), m_model->ForcedMode(), m_model->LeadingZeros());
}

SerialEditor::SerialEditor(QWidget* parent, ClipboardText* clipboard) : QWidget(parent) {
    if (!clipboard) {
        m_ownClipboard = std::make_unique<SystemClipboard>();
        clipboard = m_ownClipboard.get();
    }
    m_model = std::make_unique<SerialEditorModel>(*clipboard);

    m_surface = new SerialEditorSurface(this);
    m_offsetBar = new QScrollBar(Qt::Horizontal, m_surface);
    m_offsetBar->setObjectName(QStringLiteral("OffsetBar"));
    m_offsetBar->setFocusPolicy(Qt::NoFocus);
    m_offsetBar->setEnabled(false);
    m_byteCounts = new QLabel(this);
    m_byteCounts->setObjectName(QStringLiteral("ByteCounts"));
    m_byteCounts->setToolTip(tr("current byte OF total number of bytes"));
    m_byteMode = new QLabel(this);
    m_byteMode->setObjectName(QStringLiteral("ByteMode"));
    m_byteMode->setToolTip(tr("Current byte mode"));
    for (QLabel* label : {m_byteCounts, m_byteMode}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
    }
    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setFrameShadow(QFrame::Sunken);
    m_focusFrame = new FocusFrame(this, m_surface);

    SerialEditorAccessibility::Attach(*this);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("FlashTimer"));
    m_flashTimer->setInterval(1000);
    m_flashTimer->setSingleShot(true);

    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_model->DrawCursor();
        m_surface->updateText();
    });
    connect(m_flashTimer, &QTimer::timeout, this, [this] { m_model->FlashTimerFired(); });
    connect(m_offsetBar, &QScrollBar::valueChanged, this, [this](int v) { m_model->ScrollBarChanged(v); });
    connect(m_model.get(), &SerialEditorModel::Changed, this, &SerialEditor::Changed);
    connect(m_model.get(), &SerialEditorModel::Cancelled, this, &SerialEditor::Cancelled);
    connect(m_model.get(), &SerialEditorModel::Redrawn, this, &SerialEditor::syncFromModel);
    connect(m_model.get(), &SerialEditorModel::BlinkRestarted, this, [this] {
        if (m_timer1->isActive()) m_timer1->start();
    });
    connect(m_model.get(), &SerialEditorModel::FlashStarted, this, [this] { m_flashTimer->start(); });
    connect(m_model.get(), &SerialEditorModel::SurfaceFocusWanted, this, [this] {
        if (!m_surface->hasFocus() && isVisible()) m_surface->setFocus(Qt::OtherFocusReason);
    });

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(sizeHint());
    layoutChildren();
    syncFromModel();
}

SerialEditor::~SerialEditor() {
    // The surface hands its last focus and paint events to the model: it goes first.
    disconnect(m_model.get(), nullptr, this, nullptr);
    delete m_surface;
    m_surface = nullptr;
}

QWidget* SerialEditor::displayImage() const {
    return m_surface;
}

QMenu* SerialEditor::hiddenMenu() {
    ensureMenu();
    return m_hiddenMenu;
}

void SerialEditor::ensureMenu() {
    if (!m_hiddenMenu) buildMenu();
}

void SerialEditor::buildMenu() {
    m_hiddenMenu = new QMenu(QStringLiteral("Hidden"), this);
    m_hiddenMenu->setObjectName(QStringLiteral("HiddenMenu"));

    m_menuByteMode = m_hiddenMenu->addMenu(tr("Mode"));
    m_menuByteMode->setObjectName(QStringLiteral("MenuByteMode"));
    for (int k = 0; k < 5; ++k) {
        QAction* a = m_menuByteMode->addAction(ModeMenuCaptions()[size_t(k)]);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { m_model->MenuMode(int16_t(k)); });
        m_charType[size_t(k)] = a;
    }
    m_hiddenMenu->addSeparator();
    m_menuControlChar = m_hiddenMenu->addMenu(tr("Insert Control"));
    m_menuControlChar->setObjectName(QStringLiteral("MenuControlChar"));
    for (int v = 0; v < 32; ++v) {
        QAction* a = m_menuControlChar->addAction(MenuControlChars()[size_t(v)]);
        connect(a, &QAction::triggered, this, [this, v] { m_model->MenuInsertControl(int16_t(v)); });
    }
    m_menuIgnore = m_hiddenMenu->addAction(tr("Insert Ignore"), this, [this] { m_model->MenuIgnore(); });
    m_hiddenMenu->addSeparator();
    m_menuUndo = m_hiddenMenu->addAction(tr("Undo"), this, [this] { m_model->Undo(); });
    m_menuRedo = m_hiddenMenu->addAction(tr("Redo"), this, [this] { m_model->Redo(); });
    m_hiddenMenu->addSeparator();
    m_menuCopy = m_hiddenMenu->addAction(tr("Copy"), this, [this] { m_model->CopyBytes(true); });
    m_menuCopyAll = m_hiddenMenu->addAction(tr("Copy All"), this, [this] { m_model->CopyBytes(false); });
    m_menuCut = m_hiddenMenu->addAction(tr("Cut"), this, [this] { m_model->CutBytes(); });
    m_menuPaste = m_hiddenMenu->addAction(tr("Paste"), this, [this] { m_model->PasteBytes(); });
    m_menuDelete = m_hiddenMenu->addAction(tr("Delete"), this, [this] { m_model->MenuDelete(); });
    m_hiddenMenu->addSeparator();
    m_menuDisplay = m_hiddenMenu->addMenu(tr("Display as"));
    m_menuDisplay->setObjectName(QStringLiteral("MenuDisplay"));
    for (int k = 0; k < 6; ++k) {
        QAction* a = m_menuDisplay->addAction(DisplayMenuCaptions()[size_t(k)]);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { m_model->MenuDisplayAs(k); });
        m_menuDisplayForce[size_t(k)] = a;
    }
    m_menuZeros = m_hiddenMenu->addAction(tr("Show Leading zeros"), this, [this] { m_model->MenuZeros(); });
    m_menuZeros->setCheckable(true);

    m_charType[0]->setChecked(true);
    m_menuDisplayForce[0]->setChecked(true);
}

void SerialEditor::ShowContextMenu(const QPoint& globalPos) {
    ensureMenu();
    const EditorMenuState s = m_model->ShowContextMenu();
    m_menuByteMode->setEnabled(s.modeEnabled);
    for (int k = 0; k < 5; ++k)
        m_charType[size_t(k)]->setChecked(k == s.modeChecked);
    m_menuControlChar->setEnabled(s.insertControlEnabled);
    m_menuIgnore->setVisible(s.ignoreVisible);
    m_menuUndo->setEnabled(s.undoEnabled);
    m_menuRedo->setEnabled(s.redoEnabled);
    m_menuCopy->setEnabled(s.copyEnabled);
    m_menuCopyAll->setEnabled(s.copyAllEnabled);
    m_menuCut->setEnabled(s.cutEnabled);
    m_menuPaste->setEnabled(s.pasteEnabled);
    m_menuDelete->setEnabled(s.deleteEnabled);
    for (int k = 0; k < 6; ++k)
        m_menuDisplayForce[size_t(k)]->setChecked(k == s.displayChecked);
    m_menuZeros->setChecked(s.zerosChecked);
    m_hiddenMenu->popup(globalPos);
}

int SerialEditor::controlHeight() const {
    // The drawing surface's line and scroll bar, or the two labels and the line between
    // them, whichever is higher.
    return std::max(TextAreaHeight + m_offsetBar->sizeHint().height(),
                    2 * labelCell(fontMetrics()).height() + 2);
}

QSize SerialEditor::sizeHint() const {
    return QSize(std::max(240, labelCell(fontMetrics()).width() + 25 * CellWidth), controlHeight());
}

QSize SerialEditor::minimumSizeHint() const {
    return QSize(labelCell(fontMetrics()).width() + 4 * CellWidth, controlHeight());
}

void SerialEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        layoutChildren();
        m_model->Display(false);
    }
}

void SerialEditor::resizeEvent(QResizeEvent*) {
    layoutChildren();
    m_model->Display(false);
}

void SerialEditor::layoutChildren() {
    const int barHeight = m_offsetBar->sizeHint().height();
    const int surfaceHeight = controlHeight();
    const QSize label = labelCell(fontMetrics());
    const int surfaceWidth = std::max(0, width() - label.width());
    m_surface->setGeometry(0, 0, surfaceWidth, surfaceHeight);
    m_byteCounts->setGeometry(surfaceWidth, 0, label.width(), label.height());
    m_line1->setGeometry(surfaceWidth, label.height(), label.width(), 2);
    m_byteMode->setGeometry(surfaceWidth, label.height() + 2, label.width(), label.height());
    // The scroll bar lies along the bottom edge of the drawing surface.
    m_offsetBar->setGeometry(0, surfaceHeight - barHeight, surfaceWidth, barHeight);
    m_model->setSurfaceWidth(surfaceWidth);
    if (height() != surfaceHeight) setFixedHeight(surfaceHeight);
    m_focusFrame->setGeometry(0, 0, width(), surfaceHeight);
    m_focusFrame->raise();
}

void SerialEditor::syncFromModel() {
    const SerialEditorModel& m = *m_model;
    {
        const QSignalBlocker block(m_offsetBar);
        m_offsetBar->setRange(0, m.ScrollMaximum());
        m_offsetBar->setPageStep(m.ScrollLargeChange());
        m_offsetBar->setSingleStep(1);
        m_offsetBar->setValue(m.ScrollValue());
        m_offsetBar->setEnabled(m.ScrollEnabled());
    }
    auto apply = [](QLabel* label, const EditorLabel& look) {
        if (label->text() != look.caption) label->setText(look.caption);
        QPalette pal = label->palette();
        const QColor fg = toColor(look.foreground);
        const QColor bg = toColor(look.background);
        if (pal.color(QPalette::WindowText) != fg || pal.color(QPalette::Window) != bg) {
            pal.setColor(QPalette::WindowText, fg);
            pal.setColor(QPalette::Window, bg);
            label->setPalette(pal);
        }
    };
    apply(m_byteCounts, m.ByteCountsLabel());
    apply(m_byteMode, m.ByteModeLabel());
    m_surface->updateText();
}

bool SerialEditor::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_byteCounts || watched == m_byteMode) && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton)
            ShowContextMenu(me->globalPosition().toPoint());
        else
            m_surface->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SerialEditor::surfaceKeyPress(QKeyEvent* event) {
    // Qt's shortcuts act only in the active window. After a dialog, nothing may have given
    // the window its activation back (an X server without a window manager), and a
    // shortcut's key then comes here as a plain key: Ctrl+Q would be a DC1 in the code.
    // It goes on to the window, whose command it is.
    if (IsWindowShortcut(*event)) {
        event->ignore();
        return;
    }
    EditorKey key = EditorKey::Other;
    switch (event->key()) {
    case Qt::Key_Left:
        key = EditorKey::Left;
        break;
    case Qt::Key_Right:
        key = EditorKey::Right;
        break;
    case Qt::Key_Home:
        key = EditorKey::Home;
        break;
    case Qt::Key_End:
        key = EditorKey::End;
        break;
    case Qt::Key_Up:
        key = EditorKey::Up;
        break;
    case Qt::Key_Down:
        key = EditorKey::Down;
        break;
    case Qt::Key_Delete:
        key = EditorKey::Delete;
        break;
    case Qt::Key_Backspace:
        key = EditorKey::Backspace;
        break;
    case Qt::Key_Insert:
        key = EditorKey::Insert;
        break;
    case Qt::Key_Escape:
        key = EditorKey::Escape;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = EditorKey::Enter;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        key = EditorKey::Tab;
        break;
    case Qt::Key_PageUp:
        key = EditorKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = EditorKey::PageDown;
        break;
    case Qt::Key_A:
        key = EditorKey::A;
        break;
    case Qt::Key_B:
        key = EditorKey::B;
        break;
    case Qt::Key_C:
        key = EditorKey::C;
        break;
    case Qt::Key_D:
        key = EditorKey::D;
        break;
    case Qt::Key_H:
        key = EditorKey::H;
        break;
    case Qt::Key_I:
        key = EditorKey::I;
        break;
    case Qt::Key_O:
        key = EditorKey::O;
        break;
    case Qt::Key_R:
        key = EditorKey::R;
        break;
    case Qt::Key_V:
        key = EditorKey::V;
        break;
    case Qt::Key_X:
        key = EditorKey::X;
        break;
    case Qt::Key_Z:
        key = EditorKey::Z;
        break;
    default:
        break;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_model->KeyDown(key, shift, ctrl);

    // The character of the key, in the 8-bit set. Ctrl with a letter gives its control
    // code on every platform, as a terminal would.
    int code = -1;
    if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        code = event->key() - Qt::Key_A + 1;
    } else if (!event->text().isEmpty()) {
        const char16_t u = event->text().at(0).unicode();
        if (u <= 255) code = u;
    }
    if (code >= 0) m_model->KeyPress(code);
    event->accept();
}

void SerialEditor::surfaceFocusIn() {
    m_timer1->start();
    m_model->FocusGained();
    m_focusFrame->update();
}

void SerialEditor::surfaceFocusOut(Qt::FocusReason reason) {
    // The context menu takes the focus while it is open; the editor keeps its cursor.
    if (reason == Qt::PopupFocusReason) return;
    m_timer1->stop();
    m_model->FocusLost();
    m_focusFrame->update();
}

void SerialEditor::SetToolTipText(const QString& tool_tip_text) {
    m_surface->setToolTip(tool_tip_text);
}

void SerialEditor::UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage) {
    m_model->UseThisMessage(NewMessage, CanEditThisMessage);
}

SerialEditorData& SerialEditor::ReturnCurrentMessage() {
    return m_model->ReturnCurrentMessage();
}

void SerialEditor::DisplayAsThisMode(int16_t WhichMode) {
    m_model->DisplayAsThisMode(WhichMode);
}

void SerialEditor::Display(bool ForcedSlectedCharVisible) {
    m_model->Display(ForcedSlectedCharVisible);
}
