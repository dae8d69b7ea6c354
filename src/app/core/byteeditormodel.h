#pragma once

#include "seams/repeattimer.h"

#include <QObject>
#include <QString>

#include <cstdint>

// Everything the numeric spinner decides: the value 0-255, its text in the three
// display modes, reading typed text back, and held-button stepping on a RepeatTimer.
// The byteEditor widget only forwards its events here and shows text().
class ByteEditorModel : public QObject {
    Q_OBJECT
public:
    enum Mode : int16_t { Character = 0, Decimal = 1, Hexadecimal = 2 };
    static constexpr int FirstRepeatMs = 1000;
    static constexpr int RepeatMs = 100;

    explicit ByteEditorModel(RepeatTimer& timer, QObject* parent = nullptr);
    ~ByteEditorModel() override;

    // The value in a display mode: "A", "065", "41" for 65. An unknown mode shows decimal.
    static QString FormatValue(int value, int16_t mode);
    // The value typed text stands for in a display mode, limited to 0-255.
    static int ReadText(const QString& text, int16_t mode);

    int16_t return_value() const { return m_value; }
    int16_t mode() const { return m_mode; }
    QString text() const { return m_text; }
    QString toolTip() const { return m_toolTip; }
    bool upHeld() const { return m_upHeld; }
    bool downHeld() const { return m_downHeld; }
    // Whether the latest Changed came from a value the user gave: Enter, a press of Up or
    // Down, or text typed before the focus left. False after a loss of focus that found
    // the text as shown, which only passes through.
    bool entered() const { return m_entered; }

    // Sets tool tip, display mode and value (limited to 0-255) without raising Changed.
    void set_values(int16_t inp, int16_t show, const QString& tool_tip_text);
    void refresh_mode(int16_t show);

    // A spinner for whole numbers refuses a decimal point or comma typed in decimal display,
    // where reading would otherwise round "2.5" to 2 without a word.
    void setWholeNumbers(bool whole) { m_wholeNumbers = whole; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    // Whether text the user is typing is refused before it reaches the text box.
    bool refuses(const QString& text) const;

    // Mouse on the Up and Down buttons: a press steps once and starts the timer,
    // the release stops it and raises Changed.
    void pressUp();
    void pressDown();
    void releaseUp();
    void releaseDown();

    // Typed entry: Enter released, or the text box lost the focus, holding text; typed
    // tells whether the user changed that text since the spinner last showed its value.
    void enterReleased(const QString& text);
    void focusLost(const QString& text, bool typed);

signals:
    void Changed();
    void textChanged(const QString& text);
    void toolTipChanged(const QString& toolTip);

private:
    int SetValue(int v);
    void startStepping();
    void tick();

    RepeatTimer& m_timer;
    uint8_t m_value = 0;
    int16_t m_mode = Decimal;
    bool m_setting = false;
    bool m_upHeld = false;
    bool m_downHeld = false;
    bool m_entered = false;
    bool m_wholeNumbers = false;
    QString m_text;
    QString m_toolTip;
};
