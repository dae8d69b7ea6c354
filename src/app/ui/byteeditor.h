#pragma once

#include "app/core/byteeditormodel.h"

#include <QFrame>
#include <QWidget>

#include <memory>

class QLineEdit;
class QToolButton;

// The numeric spinner: a text box with Up and Down buttons editing one byte value.
// The decisions live in ByteEditorModel; this widget forwards mouse, key and focus
// events to it and shows its text.
class byteEditor : public QWidget {
    Q_OBJECT
public:
    // timer: the stepping timer; null gives the widget a QTimer of its own.
    explicit byteEditor(QWidget* parent = nullptr, std::unique_ptr<RepeatTimer> timer = nullptr);
    ~byteEditor() override;

    bool enabled() const;
    void setEnabled(bool active);
    int16_t return_value() const { return m_model->return_value(); }
    // Whether the latest Changed came from a value the user gave (ByteEditorModel::entered).
    bool entered() const { return m_model->entered(); }
    void set_values(int16_t inp, int16_t show, const QString& tool_tip_text);
    void refresh_mode(int16_t show);
    // Takes whole numbers only: a decimal point or comma typed or pasted in decimal display
    // is refused, and hint shows at the text box saying what the box takes.
    void setWholeNumbers(const QString& hint);

    ByteEditorModel& model() { return *m_model; }
    QLineEdit* textBox() const { return Text1; }
    QToolButton* upButton() const { return Up; }
    QToolButton* downButton() const { return Down; }

signals:
    void Changed();
    // Typed or pasted text was refused; hint is what the box showed the user.
    void inputRefused(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // One step up or down, as a click on the arrow would make it.
    void step(bool up);
    // True when the wheel turned the value (the spinner is enabled).
    bool wheelTurned(QWheelEvent* event);

    // Reads what the user typed that Enter or a loss of focus has not read yet.
    void endTypedEntry();

    std::unique_ptr<RepeatTimer> m_timer;
    std::unique_ptr<ByteEditorModel> m_model;
    QFrame* EnableFrame = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;
    QString m_refusedHint;
    int m_wheelDelta = 0; // the part of a wheel step that fine wheels have turned so far
};
