#include "app/ui/byteeditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Lets the model refuse text as it is typed or pasted; everything else is read as usual.
class RefusingValidator : public QValidator {
public:
    RefusingValidator(const ByteEditorModel& model, QObject* parent) : QValidator(parent), m_model(model) {}
    State validate(QString& input, int&) const override {
        return m_model.refuses(input) ? Invalid : Acceptable;
    }

private:
    const ByteEditorModel& m_model;
};

} // namespace

// The model keeps using the timer it is given, so m_timer is declared before m_model: it is built
// first and destroyed last.
byteEditor::byteEditor(QWidget* parent, std::unique_ptr<RepeatTimer> timer)
    : QWidget(parent), m_timer(timer ? std::move(timer) : std::make_unique<QtRepeatTimer>()),
      m_model(std::make_unique<ByteEditorModel>(*m_timer)) {
    EnableFrame = new QFrame(this);
    EnableFrame->setFrameShape(QFrame::NoFrame);
    Text1 = new QLineEdit(EnableFrame);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setMaxLength(8);
    // textChanged is connected only further down, so the starting text is copied by hand.
    Text1->setText(m_model->text());
    const int digitWidth = Text1->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    Text1->setFixedWidth(digitWidth + 12);

    Up = new QToolButton(EnableFrame);
    Up->setArrowType(Qt::UpArrow);
    Down = new QToolButton(EnableFrame);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Half the text box's height each, so the stacked pair is no taller than the box.
        b->setFixedSize(16, Text1->sizeHint().height() / 2);
    }

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(Up);
    arrows->addWidget(Down);
    auto* row = new QHBoxLayout(EnableFrame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(Text1);
    row->addLayout(arrows);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(EnableFrame);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusProxy(Text1);
    // A file dropped on the window opens it; the period box has no use for its name.
    Text1->setAcceptDrops(false);

    Text1->installEventFilter(this);
    // The arrows take no focus, so a press ends a typed entry itself, as a loss of focus
    // would: the step then starts from the typed value.
    connect(Up, &QToolButton::pressed, this, [this] {
        endTypedEntry();
        m_model->pressUp();
    });
    connect(Up, &QToolButton::released, m_model.get(), &ByteEditorModel::releaseUp);
    connect(Down, &QToolButton::pressed, this, [this] {
        endTypedEntry();
        m_model->pressDown();
    });
    connect(Down, &QToolButton::released, m_model.get(), &ByteEditorModel::releaseDown);
    // QLineEdit::setText clears the modified flag, so text coming from the model never counts as
    // typed in endTypedEntry.
    connect(m_model.get(), &ByteEditorModel::textChanged, Text1, &QLineEdit::setText);
    connect(m_model.get(), &ByteEditorModel::toolTipChanged, Text1, &QWidget::setToolTip);
    connect(m_model.get(), &ByteEditorModel::Changed, this, &byteEditor::Changed);
}

byteEditor::~byteEditor() {
    // The model's signals reach children that QWidget's destructor is about to delete.
    disconnect(m_model.get(), nullptr, nullptr, nullptr);
    // The text box outlives m_model, as QWidget's destructor deletes it later; a focus event from
    // it must not reach eventFilter by then.
    Text1->removeEventFilter(this);
}

void byteEditor::endTypedEntry() {
    if (Text1->isModified()) m_model->focusLost(Text1->text(), true);
}

bool byteEditor::enabled() const {
    return EnableFrame->isEnabled();
}

// Hides QWidget::setEnabled, which is not virtual, and switches only the inner frame. The spinner
// itself still gets wheel events, which is why step and wheelTurned ask enabled() themselves.
void byteEditor::setEnabled(bool active) {
    EnableFrame->setEnabled(active);
}

void byteEditor::set_values(int16_t inp, int16_t show, const QString& tool_tip_text) {
    m_model->set_values(inp, show, tool_tip_text);
}

void byteEditor::refresh_mode(int16_t show) {
    m_model->refresh_mode(show);
}

void byteEditor::setWholeNumbers(const QString& hint) {
    m_model->setWholeNumbers(true);
    m_refusedHint = hint;
    if (Text1->validator()) return;
    Text1->setValidator(new RefusingValidator(*m_model, Text1));
    // The text box stays as it was; the hint says why the key did nothing.
    connect(Text1, &QLineEdit::inputRejected, this, [this] {
        QToolTip::showText(Text1->mapToGlobal(QPoint(0, Text1->height())), m_refusedHint, Text1);
        emit inputRefused(m_refusedHint);
    });
}

void byteEditor::step(bool up) {
    if (!enabled()) return;
    endTypedEntry();
    if (up) {
        // The release follows at once, so the model is not left with an arrow held down.
        m_model->pressUp();
        m_model->releaseUp();
    } else {
        m_model->pressDown();
        m_model->releaseDown();
    }
}

void byteEditor::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event travels on to the parent, so a disabled spinner does not stop a
    // surrounding area from scrolling.
    if (!wheelTurned(event)) event->ignore();
}

bool byteEditor::wheelTurned(QWheelEvent* event) {
    if (!enabled()) return false;
    // One step for each notch (120 eighths of a degree), however finely the wheel reports it.
    m_wheelDelta += event->angleDelta().y();
    // The remainder is kept between events: three turns of 50 add up to 150, which makes one step
    // and leaves 30. A single delta of 240 makes two steps.
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        step(true);
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        step(false);
    }
    // Accepted even when no full notch is reached yet, so the parent does not scroll on part of a
    // turn.
    event->accept();
    return true;
}

bool byteEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1) {
        if (event->type() == QEvent::Wheel) {
            if (wheelTurned(static_cast<QWheelEvent*>(event))) return true;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // The key is consumed even when the spinner is disabled and step does nothing.
                // With Ctrl or Alt held it goes on to the text box instead.
                step(key->key() == Qt::Key_Up);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Enter counts when it is let go, and the releases that auto-repeat produces are
            // skipped, so holding the key enters the value once.
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
                m_model->enterReleased(Text1->text());
        } else if (event->type() == QEvent::FocusOut) {
            // Another window or the text box's own menu taking over leaves the focus
            // here; only a real move away is the end of an entry.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_model->focusLost(Text1->text(), Text1->isModified());
        }
    }
    // Key releases and focus changes are only observed: the text box still handles them
    // afterwards.
    return QWidget::eventFilter(watched, event);
}
