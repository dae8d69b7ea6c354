#include "app/core/byteeditormodel.h"

#include <cmath>

namespace {

int limitByte(double v) {
    if (!(v > 0)) // also NaN
        return 0;
    if (v > 255) return 255;
    return static_cast<int>(v);
}

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return 0;
}

// The number at the start of the text: blanks, a sign, digits and a fraction.
// Reading stops at the first other character; no digits at all reads as 0.
double leadingNumber(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    double whole = 0;
    bool any = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i].unicode() - '0');
        any = true;
        ++i;
    }
    double fraction = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        double scale = 0.1;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            fraction += scale * (text[i].unicode() - '0');
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any) return 0;
    const double v = whole + fraction;
    return negative ? -v : v;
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
    switch (mode) {
    case Character:
        return QString(QChar(static_cast<ushort>(value)));
    case Hexadecimal:
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    default:
        return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
    }
}

int ByteEditorModel::ReadText(const QString& text, int16_t mode) {
    switch (mode) {
    case Character:
        return text.isEmpty() ? 0 : limitByte(text[0].unicode());
    case Hexadecimal: {
        QString t = text;
        while (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        return 16 * hexDigit(t[0]) + hexDigit(t[1]);
    }
    default:
        // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
        return limitByte(std::nearbyint(leadingNumber(text)));
    }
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
    emit Changed();
}

void ByteEditorModel::releaseDown() {
    m_downHeld = false;
    m_timer.stop();
    emit Changed();
}

void ByteEditorModel::tick() {
    m_timer.setInterval(RepeatMs);
    if (m_downHeld) SetValue(m_value - 1);
    if (m_upHeld) SetValue(m_value + 1);
}

void ByteEditorModel::enterReleased(const QString& text) {
    SetValue(ReadText(text, m_mode));
    emit Changed();
}

void ByteEditorModel::focusLost(const QString& text) {
    SetValue(ReadText(text, m_mode));
    if (!m_setting) emit Changed();
}
