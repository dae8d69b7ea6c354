#include "editor/ui/serialeditor.h"

#include "editor/ui/serialeditoraccessible.h"
#include "editor/ui/serialeditorsurface.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

using SerialEditorPaint::TextAreaHeight;
using SerialEditorPaint::toColor;

constexpr int LabelWidth = 40;  // the label column, at the least
constexpr int LabelHeight = 16; // each label, at the least

// The label column in the control's font: wide enough for the longest caption of either
// label, each label as high as a line of text.
QSize labelCell(const QFontMetrics& fm) {
    int width = LabelWidth;
    // Six spare pixels are added to the measured text: a widest caption of 50 pixels gives a
    // column of 56, while one of 30 gives 36 and falls back to the minimum of 40.
    for (const char* caption : {"15/14", "FASC", "FDEC", "FHEX", "FBIN", "FCNT"})
        width = std::max(width, fm.horizontalAdvance(QLatin1String(caption)) + 6);
    return QSize(width, std::max(LabelHeight, fm.height() + 2));
}

// Used when the constructor is given no clipboard. The desktop clipboard is looked up at the time
// of the call, so nothing is held between calls.
class SystemClipboard : public ClipboardText {
public:
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
    void SetText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

} // namespace

// Built from the message and the display settings, not from the drawn picture, so it does not
// depend on how far the line is scrolled.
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

// With a bar 15 high and labels of 16, the left side needs 31 and the labels 34, so the control is
// 34 high. A font giving labels of 22 makes it 46.
int SerialEditor::controlHeight() const {
    // The drawing surface's line and scroll bar, or the two labels and the line between
    // them, whichever is higher.
    return std::max(TextAreaHeight + m_offsetBar->sizeHint().height(),
                    2 * labelCell(fontMetrics()).height() + 2);
}

QSize SerialEditor::sizeHint() const {
    // The width leaves room for 25 cells beside the labels: 40 + 25 * 8 is just the 240 given as
    // the least, and a label column of 56 raises it to 256.
    return QSize(std::max(240, labelCell(fontMetrics()).width() + 25 * CellWidth), controlHeight());
}

QSize SerialEditor::minimumSizeHint() const {
    return QSize(labelCell(fontMetrics()).width() + 4 * CellWidth, controlHeight());
}

void SerialEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Label size and scroll bar height depend on font and style, so the surrounding layout
        // must ask for the size hints again before the children are placed anew.
        updateGeometry();
        layoutChildren();
        m_model->Display(false);
    }
}

void SerialEditor::resizeEvent(QResizeEvent*) {
    // The layout goes first because it gives the model its new width; Display would otherwise draw
    // for the old one.
    layoutChildren();
    m_model->Display(false);
}

void SerialEditor::layoutChildren() {
    const int barHeight = m_offsetBar->sizeHint().height();
    const int surfaceHeight = controlHeight();
    const QSize label = labelCell(fontMetrics());
    // The labels keep their width and the surface takes the rest: 240 less 40 leaves 200 pixels,
    // or 25 cells. In a control narrower than the labels it becomes 0, not negative.
    const int surfaceWidth = std::max(0, width() - label.width());
    m_surface->setGeometry(0, 0, surfaceWidth, surfaceHeight);
    m_byteCounts->setGeometry(surfaceWidth, 0, label.width(), label.height());
    m_line1->setGeometry(surfaceWidth, label.height(), label.width(), 2);
    m_byteMode->setGeometry(surfaceWidth, label.height() + 2, label.width(), label.height());
    // The scroll bar lies along the bottom edge of the drawing surface.
    m_offsetBar->setGeometry(0, surfaceHeight - barHeight, surfaceWidth, barHeight);
    m_model->setSurfaceWidth(surfaceWidth);
    // Fixing the height can bring a resize event and with it this method again. The comparison
    // ends that, because the height matches the second time.
    if (height() != surfaceHeight) setFixedHeight(surfaceHeight);
    m_focusFrame->setGeometry(0, 0, width(), surfaceHeight);
    // Raised at each layout, so the frame stays above the widgets it surrounds.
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
        // A click on a label behaves like one on the surface as far as menu and focus go, but it
        // moves no cursor. Returning true stops the label from seeing the press.
        if (me->button() == Qt::RightButton)
            ShowContextMenu(me->globalPosition().toPoint());
        else
            m_surface->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SerialEditor::surfaceFocusIn() {
    // Started before the model is told, because the BlinkRestarted handler acts on a running timer
    // alone.
    m_timer1->start();
    m_model->FocusGained();
    m_focusFrame->update();
}

void SerialEditor::surfaceFocusOut(Qt::FocusReason reason) {
    // The context menu takes the focus while it is open; the editor keeps its cursor.
    if (reason == Qt::PopupFocusReason) return;
    // Stopped before FocusLost, so a BlinkRestarted sent from there cannot set the cursor blinking
    // again.
    m_timer1->stop();
    m_model->FocusLost();
    m_focusFrame->update();
}

void SerialEditor::SetToolTipText(const QString& tool_tip_text) {
    // Set on the surface alone; the two labels keep the tool tips that explain their own captions.
    m_surface->setToolTip(tool_tip_text);
}

void SerialEditor::UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage) {
    // Nothing is refreshed here: labels, scroll bar and text follow when the model emits Redrawn.
    m_model->UseThisMessage(NewMessage, CanEditThisMessage);
}

// Hands out a reference and not a copy, so a caller who wants to keep the code as it is now has to
// copy it.
SerialEditorData& SerialEditor::ReturnCurrentMessage() {
    return m_model->ReturnCurrentMessage();
}

void SerialEditor::DisplayAsThisMode(int16_t WhichMode) {
    m_model->DisplayAsThisMode(WhichMode);
}

void SerialEditor::Display(bool ForcedSlectedCharVisible) {
    m_model->Display(ForcedSlectedCharVisible);
}
