#include "app/core/byteeditormodel.h"

#include "editor/core/bytetext.h"
#include "message/decimalreader.h"

#include <algorithm>

namespace {

int limitByte(qint64 v) {
    return v < 0 ? 0 : (v > 255 ? 255 : int(v));
}

} // namespace

ByteEditorModel::ByteEditorModel(RepeatTimer& timer, QObject* parent) : QObject(parent), m_timer(timer) {
    m_timer.setTickHandler([this] { tick(); });
    m_text = FormatValue(m_value, m_mode);
}

ByteEditorModel::~ByteEditorModel() {
    m_timer.stop();
    m_timer.setTickHandler(nullptr);
}

QString ByteEditorModel::FormatValue(int value, int16_t mode) {
    // The spinner shows a character as it is, control codes included; its numbers are the
    // editor's notations with their leading zeros.
    if (mode == Character) return QString(QChar(static_cast<ushort>(value)));
    return FormatByteText(value, mode == Hexadecimal ? ByteTypes::Hexadecimal : ByteTypes::Decimal, true);
}

int ByteEditorModel::ReadText(const QString& text, int16_t mode) {
    switch (mode) {
    case Character:
        return text.isEmpty() ? 0 : limitByte(text[0].unicode());
    case Hexadecimal: {
        QString t = text;
        while (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        // A character that is no hexadecimal digit counts as 0.
        auto digit = [](QChar c) { return std::max(0, DigitValue(c.unicode(), ByteTypes::Hexadecimal)); };
        return 16 * digit(t[0]) + digit(t[1]);
    }
    default:
        // The number at the start of the text, rounded half to even; none reads as 0.
        return limitByte(ReadDecimal(text, DecimalRule::Lenient)->rounded);
    }
}

bool ByteEditorModel::refuses(const QString& text) const {
    if (!m_wholeNumbers || m_mode != Decimal) return false;
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
}

int ByteEditorModel::SetValue(int v) {
    m_value = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    // Always announced: the text box may hold typed text that differs from m_text.
    m_text = FormatValue(m_value, m_mode);
    emit textChanged(m_text);
    return m_value;
}

void ByteEditorModel::set_values(int16_t inp, int16_t show, const QString& tool_tip_text) {
    m_setting = true;
    m_toolTip = tool_tip_text;
    emit toolTipChanged(m_toolTip);
    m_mode = show;
    SetValue(inp);
    m_setting = false;
}

void ByteEditorModel::refresh_mode(int16_t show) {
    m_mode = show;
    SetValue(m_value);
}

void ByteEditorModel::startStepping() {
    m_timer.stop();
    m_timer.start(FirstRepeatMs);
}

void ByteEditorModel::pressUp() {
    SetValue(m_value + 1);
    m_upHeld = true;
    startStepping();
}

void ByteEditorModel::pressDown() {
    SetValue(m_value - 1);
    m_downHeld = true;
    startStepping();
}

void ByteEditorModel::releaseUp() {
    m_upHeld = false;
    m_timer.stop();
    m_entered = true;
    emit Changed();
}

void ByteEditorModel::releaseDown() {
    m_downHeld = false;
    m_timer.stop();
    m_entered = true;
    emit Changed();
}

void ByteEditorModel::tick() {
    m_timer.setInterval(RepeatMs);
    if (m_downHeld) SetValue(m_value - 1);
    if (m_upHeld) SetValue(m_value + 1);
}

void ByteEditorModel::enterReleased(const QString& text) {
    SetValue(ReadText(text, m_mode));
    m_entered = true;
    emit Changed();
}

void ByteEditorModel::focusLost(const QString& text, bool typed) {
    SetValue(ReadText(text, m_mode));
    m_entered = typed;
    if (!m_setting) emit Changed();
}
