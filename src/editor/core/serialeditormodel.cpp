#include "editor/core/serialeditormodel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

const QString SerialEditorModel::ClipboardMarker = QStringLiteral("TRELBYTES");

namespace {

// Nearest integer, halves to the even neighbour.
int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Lenient field reading for clipboard texts: false when the number is beyond 16 bits.
bool lenientField(const QString& field, int& value) {
    try {
        value = PackedFieldValue(field);
        return true;
    } catch (const std::overflow_error&) {
        return false;
    }
}

} // namespace

// One user command. The outermost one notes the message as it finds it; when it ends, a
// change becomes an undo entry (unless the command was a step through the history) and a
// change of the code raises Changed.
class SerialEditorModel::Command {
public:
    explicit Command(SerialEditorModel& model) : m_model(model) {
        if (m_model.m_commandDepth++ != 0) return;
        m_model.normalise();
        m_model.m_preEditCopy.SetAllDataTo(m_model.m_message);
        m_model.m_historyMoved = false;
    }
    ~Command() {
        if (--m_model.m_commandDepth != 0) return;
        if (!m_model.m_historyMoved) m_model.TakeUndoSnapshot();
        if (!SameCode(m_model.m_preEditCopy, m_model.m_message)) emit m_model.Changed();
    }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

private:
    SerialEditorModel& m_model;
};

bool SerialEditorModel::SameCode(const SerialEditorData& a, const SerialEditorData& b) {
    SerialEditorData x;
    SerialEditorData y;
    x.SetAllDataTo(a);
    y.SetAllDataTo(b);
    for (SerialEditorData* m : {&x, &y}) {
        for (int i = std::max<int>(m->NumberOfBytesInMessage(), 0); i < SerialEditorData::Slots; ++i) {
            m->setByteValue(i, 0);
            m->setByteType(i, 0);
        }
    }
    return x.IsTheSameAs(y);
}

SerialEditorModel::SerialEditorModel(ClipboardText& clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard) {
    Display(false);
    ResetUndo();
}

// A message whose count or cursor lies outside what the editor can hold (a 15-byte text
// from a file, or a host's own writes) is brought back inside before anything reads it.
void SerialEditorModel::normalise() {
    if (count() < 0) setCount(0);
    if (count() > SerialEditorData::MaxBytes) setCount(SerialEditorData::MaxBytes);
    setCursor(std::clamp(cursor(), 0, count()));
    m_anchor = static_cast<int16_t>(std::clamp<int>(m_anchor, 0, count()));
    if (m_digitPosition < 0 || cursor() >= count()) m_digitPosition = 0;
}

// The anchor stands before byte a, the cursor on byte c: a..c when c > a, else c..a-1.
std::pair<int, int> SerialEditorModel::selectionRange() const {
    const int c = cursor();
    const int a = m_anchor;
    return c > a ? std::make_pair(a, c + 1) : std::make_pair(c, a);
}

bool SerialEditorModel::IsSelected(int i) const {
    if (m_digitPosition != 0) return false;
    const auto [first, end] = selectionRange();
    return i >= first && i < end;
}

// ---------------------------------------------------------------- public operations

void SerialEditorModel::UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage) {
    m_message.SetAllDataTo(NewMessage); // Display brings a count outside 0..14 inside
    setCursor(0);
    m_canEdit = CanEditThisMessage;
    m_anchor = 0;
    m_digitPosition = 0;
    m_message.setCurrentMode(ByteTypes::Ascii);
    m_cursorShown = false;
    m_forcedMode = -1;
    m_insertMode = true;
    Display(false);
    ResetUndo();
    // A host may load a message from a handler of Cancelled, inside a running command:
    // loading is no edit, so that command measures its change from here.
    m_preEditCopy.SetAllDataTo(m_message);
}

void SerialEditorModel::DisplayAsThisMode(int16_t WhichMode) {
    if (WhichMode < -1 || WhichMode > ByteTypes::Control) return;
    m_displayChecked = WhichMode + 1;
    m_forcedMode = WhichMode;
    Display(false);
    emit SurfaceFocusWanted();
}

void SerialEditorModel::Display(bool ForcedSlectedCharVisible) {
    normalise();
    const bool timerWasRunning = m_focused;

    m_scrollOffset = static_cast<int16_t>(m_scrollEnabled ? CellWidth * m_scrollValue : 0);
    const int off = m_scrollOffset;
    const int width = m_surfaceWidth;
    m_picture = EditorPicture();
    const int n = count();
    const int c = cursor();
    int x = 0;
    int cx = 0;

    for (int i = 0; i < n; ++i) {
        m_byteStart[static_cast<size_t>(i)] = static_cast<int16_t>(x);
        const QString s = ShownByteTextOf(m_message, i, m_forcedMode, m_zeros);
        const int w = CellWidth * static_cast<int>(s.size());
        const EditorColour colour = TypeColour(DisplayTypeOfByte(i));
        const bool visible = x + w - off >= 1 && x - off < width;
        EditorColour textColour = colour;
        if (i != c && IsSelected(i)) {
            textColour = EditorColours::White;
            if (visible) m_picture.boxes.push_back({x - off, 0, x - off + w, TextHeight, colour, true});
        }
        if (i == c) {
            cx = m_digitPosition == 0 ? x : x + CellWidth * (m_digitPosition - 1);
            if (m_digitPosition != 0 && NeedsSeparator(i)) cx += CellWidth;
        }
        if (visible) m_picture.texts.push_back({x - off, s, textColour});
        x += w;
    }

    // The append slot takes the entry mode, which decides its separator and cursor colour.
    m_message.setByteType(n, EffectiveMode());
    const bool separatorDue = NeedsSeparator(n);
    const bool trailing = separatorDue && n != SerialEditorData::MaxBytes;
    if (trailing && x - off >= 1 && x - off < width)
        m_picture.texts.push_back({x - off, QStringLiteral(","), TypeColour(DisplayTypeOfByte(n))});

    if (c != n) {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x);
    } else if (!trailing) {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x);
        cx = x;
    } else {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x + CellWidth);
        cx = x + 2 * CellWidth;
    }
    if (separatorDue) x += 2 * CellWidth;
    m_fullWidth = x;
    m_cursorX = cx;

    if (x > width) {
        m_scrollMaximum = roundEven(double(x - width) / CellWidth + 1);
        m_scrollLargeChange = std::max(1, roundEven(m_scrollMaximum / 4.0));
        m_scrollEnabled = true;
        if (m_scrollValue > m_scrollMaximum)
            setScrollValue(m_scrollMaximum); // the bar clamps its value, and redraws
    } else {
        m_scrollEnabled = false;
        m_scrollMaximum = 0;
        m_scrollLargeChange = 1;
        m_scrollOffset = 0;
        setScrollValue(0);
    }

    if (ForcedSlectedCharVisible) {
        // Against the offset as it stands now: the range above may have pulled the bar back.
        const int now = m_scrollOffset;
        int value = m_scrollValue;
        bool move = false;
        if (cx > now + width - 2 * CellWidth) {
            value = roundEven(double(cx - width - now + 2 * CellWidth) / CellWidth + m_scrollValue);
            move = true;
        } else if (cx - now < 0) {
            value = roundEven(double(cx - now) / CellWidth + m_scrollValue);
            move = true;
        }
        if (move) setScrollValue(std::clamp(value, 0, m_scrollMaximum)); // redraws when it moves
    }

    if (timerWasRunning) {
        m_cursorShown = false;
        DrawCursor();
        emit BlinkRestarted();
        emit SurfaceFocusWanted();
    }
    UpdateByteCounts();
    UpdateModeLabel();
    emit Redrawn();
}

void SerialEditorModel::setScrollValue(int value) {
    if (value == m_scrollValue) return;
    m_scrollValue = value;
    // The bar's change notification redraws with the new offset. The value set is always
    // within the range, so that redraw sets none of its own.
    Display(false);
}

void SerialEditorModel::ScrollBarChanged(int value) {
    setScrollValue(std::clamp(value, 0, m_scrollMaximum));
    emit SurfaceFocusWanted();
}

std::vector<EditorBox> SerialEditorModel::CursorFigures() const {
    std::vector<EditorBox> figures;
    const int c = cursor();
    if (c < 0 || c > count()) return figures;
    const EditorColour colour = TypeColour(DisplayTypeOfByte(c));
    int x0 = m_byteStart[static_cast<size_t>(c)] - m_scrollOffset;
    if (m_digitPosition != 0) {
        if (NeedsSeparator(c)) x0 += CellWidth;
        const int xc = x0 + CellWidth * (m_digitPosition - 1);
        if (m_digitPosition > ByteTextWidth(c) || m_insertMode)
            figures.push_back({xc, 0, xc + 1, TextHeight, colour, true});
        else
            figures.push_back({xc, 0, xc + CellWidth, TextHeight, colour, true});
        return figures;
    }
    int xe;
    if (c == count())
        xe = x0 + 1;
    else if (c != m_anchor || NeedsSeparator(c) || DisplayTypeOfByte(c) != ByteTypes::Ascii || !m_insertMode)
        xe = m_byteStart[static_cast<size_t>(c + 1)] - m_scrollOffset;
    else
        xe = x0 + 1;
    if (c != m_anchor || !m_insertMode) {
        figures.push_back({x0, 0, xe, TextHeight, colour, true});
    } else {
        if (xe - x0 >= 4) figures.push_back({x0 + 1, 1, x0 + 2, TextHeight - 1, colour, false});
        figures.push_back({x0, 0, xe, TextHeight, colour, false});
    }
    return figures;
}

void SerialEditorModel::UpdateByteCounts() {
    m_byteCounts.caption =
        m_focused ? QStringLiteral("%1/%2").arg(cursor() + 1).arg(count()) : QString::number(count());
}

void SerialEditorModel::UpdateModeLabel() {
    if ((m_digitPosition != 0 && !m_flashRunning) || !m_canEdit || !m_focused) {
        m_byteMode.caption.clear();
        m_byteMode.background = EditorColours::White;
        return;
    }
    const int m = EffectiveMode();
    const EditorColour colour = TypeColour(m);
    if (m_insertMode) {
        m_byteMode.foreground = colour;
        m_byteMode.background = EditorColours::White;
    } else {
        m_byteMode.foreground = EditorColours::White;
        m_byteMode.background = colour;
    }
    m_byteMode.caption = (m_forcedMode >= 0 ? QStringLiteral("F") : QString()) + ModeLabelText(m);
}

void SerialEditorModel::FlashTimerFired() {
    m_flashRunning = false;
    UpdateModeLabel();
    emit Redrawn();
}

void SerialEditorModel::startFlash() {
    m_flashRunning = true;
    emit FlashStarted();
}

// ---------------------------------------------------------------- focus and mouse

void SerialEditorModel::FocusGained() {
    m_focused = true;
    UpdateByteCounts();
    UpdateModeLabel();
    emit Redrawn();
}

void SerialEditorModel::FocusLost() {
    m_focused = false;
    UpdateByteCounts();
    m_byteMode.caption.clear();
    m_byteMode.foreground = EditorColours::White;
    m_byteMode.background = EditorColours::White;
    if (m_cursorShown) DrawCursor();
    emit Redrawn();
}

int SerialEditorModel::HitTest(int x) const {
    const int u = x + m_scrollOffset;
    const int n = count();
    int i = n + 1;
    for (int k = 0; k <= n; ++k) {
        if (m_byteStart[static_cast<size_t>(k)] > u) {
            i = k;
            break;
        }
    }
    return std::max(0, i - 1);
}

void SerialEditorModel::MouseDown(int x) {
    const Command command(*this);
    if (count() == 0) return;
    m_mouseSelecting = true;
    const int b = HitTest(x);
    setCursor(b);
    m_anchor = static_cast<int16_t>(b);
    m_digitPosition = 0;
    if (b < count() && IsNumericType(DisplayTypeOfByte(b))) {
        const int u = x + m_scrollOffset;
        const int x0 = m_byteStart[static_cast<size_t>(b)];
        const int w = ByteTextWidth(b);
        const int j = std::max(0, (u - x0) / CellWidth);
        if (!NeedsSeparator(b))
            m_digitPosition = static_cast<int16_t>(j <= w ? j : w + 1);
        else if (j != 0)
            m_digitPosition = static_cast<int16_t>(j <= w ? j : w + 1);
    }
    Display(false);
}

void SerialEditorModel::MouseMove(int x) {
    if (!m_mouseSelecting || count() == 0) return;
    const Command command(*this);
    setCursor(HitTest(x));
    m_digitPosition = 0;
    if (!m_canEdit) m_anchor = static_cast<int16_t>(cursor());
    Display(true);
}

// ---------------------------------------------------------------- keyboard

void SerialEditorModel::KeyDown(EditorKey key, bool shift, bool ctrl) {
    const Command command(*this);
    m_keyHandled = false;
    const bool select = shift && m_canEdit;

    bool navigation = true;
    switch (key) {
    case EditorKey::Left:
        MoveLeft(select || ctrl);
        break;
    case EditorKey::Right:
        MoveRight(select || ctrl);
        break;
    case EditorKey::Home:
        setCursor(0);
        m_digitPosition = 0;
        break;
    case EditorKey::End:
        setCursor(std::min(count(), int(SerialEditorData::MaxBytes)));
        m_digitPosition = 0;
        break;
    default:
        navigation = false;
    }
    if (navigation) {
        m_keyHandled = true;
        if (!select) m_anchor = static_cast<int16_t>(cursor());
        Display(true);
    }

    if (m_canEdit && !navigation) {
        switch (key) {
        case EditorKey::Up:
        case EditorKey::Down:
            m_keyHandled = true;
            if (!IsIgnoreByte(cursor())) {
                m_anchor = static_cast<int16_t>(cursor());
                if (cursor() < count()) {
                    const bool control = m_message.ByteType(cursor()) == ByteTypes::Control;
                    const int top = control ? 31 : 255;
                    int v = m_message.ByteValue(cursor()) + (key == EditorKey::Up ? 1 : -1);
                    if (v > top) v = 0;
                    if (v < 0) v = top;
                    m_message.setByteValue(cursor(), static_cast<int16_t>(v));
                }
                Display(true);
            }
            break;
        case EditorKey::Delete:
        case EditorKey::Backspace: {
            const bool back = key == EditorKey::Backspace;
            if (m_digitPosition != 0)
                DeleteDigit(back);
            else
                DeleteAtCursor(back, !back);
            m_keyHandled = true;
            m_anchor = static_cast<int16_t>(cursor());
            Display(true);
            break;
        }
        case EditorKey::A:
            if (ctrl && m_forcedMode == -1) modeKey(ByteTypes::Ascii);
            break;
        case EditorKey::D:
            if (ctrl && m_forcedMode == -1) modeKey(ByteTypes::Decimal);
            break;
        case EditorKey::H:
            if (ctrl && m_forcedMode == -1) modeKey(ByteTypes::Hexadecimal);
            break;
        case EditorKey::B:
            if (ctrl && m_forcedMode == -1) modeKey(ByteTypes::Binary);
            break;
        case EditorKey::O:
            if (ctrl && m_forcedMode == -1) {
                SetTypeOfSelection(ByteTypes::Control);
                m_keyHandled = true;
                Display(true);
                UpdateModeChecks();
            }
            break;
        case EditorKey::I:
            if (ctrl && m_digitPosition == 0) {
                m_keyHandled = true;
                if (m_message.CanDoIgnore()) insertByteAtCursor(63, ByteTypes::Ignore, true);
                Display(true);
            }
            break;
        case EditorKey::Insert:
            if (!ctrl && !select) {
                m_insertMode = !m_insertMode;
                m_keyHandled = true;
                m_anchor = static_cast<int16_t>(cursor());
                Display(true);
            }
            break;
        case EditorKey::Escape:
            m_keyHandled = true;
            emit Cancelled();
            break;
        case EditorKey::Enter: // ends an entry; the code is already as typed
            m_keyHandled = true;
            break;
        case EditorKey::Tab:
        case EditorKey::PageUp:
        case EditorKey::PageDown:
            m_keyHandled = true;
            break;
        default:
            break;
        }
    }

    if ((ctrl && key == EditorKey::C) || (ctrl && key == EditorKey::Insert)) {
        m_keyHandled = true;
        CopyBytes(true);
    } else if (ctrl && key == EditorKey::X) {
        m_keyHandled = true;
        CutBytes();
    } else if ((ctrl && key == EditorKey::V) || (select && key == EditorKey::Insert)) {
        m_keyHandled = true;
        PasteBytes();
    } else if (ctrl && key == EditorKey::Z) {
        m_keyHandled = true;
        Undo();
        Display(false);
    } else if (ctrl && key == EditorKey::R) {
        m_keyHandled = true;
        Redo();
        Display(false);
    }
}

void SerialEditorModel::modeKey(int16_t code) {
    SetTypeOfSelection(code);
    m_keyHandled = true;
    m_message.setCurrentMode(code);
    startFlash();
    Display(true);
    UpdateModeChecks();
}

void SerialEditorModel::KeyPress(int code) {
    if (m_keyHandled || !m_canEdit) return;
    const Command command(*this);
    if (m_digitPosition != 0) {
        if (DigitValue(code, DisplayTypeOfByte(cursor())) >= 0) AddDigit(QChar(code));
    } else if (const int16_t type = EffectiveMode(); type == ByteTypes::Ascii) {
        insertByteAtCursor(static_cast<int16_t>(code), ByteTypes::Ascii, true);
    } else if (const int value = DigitValue(code, type);
               value >= 0 && insertByteAtCursor(static_cast<int16_t>(value), type, false)) {
        // The digit cursor goes after the first digit. With leading zeros shown that
        // is after the whole text, so the next digits extend the number ("001", "012").
        m_digitPosition = m_zeros ? static_cast<int16_t>(ByteText(cursor()).size() + 1) : 2;
        m_anchor = static_cast<int16_t>(cursor());
    }
    Display(true);
}

void SerialEditorModel::MoveRight(bool whole) {
    const int c = cursor();
    if (c >= count()) return;
    if (whole || !IsNumericType(DisplayTypeOfByte(c))) {
        m_digitPosition = 0;
        setCursor(c + 1);
        return;
    }
    ++m_digitPosition;
    if (m_digitPosition > ByteTextWidth(c) + 1) {
        setCursor(c + 1);
        m_digitPosition = 0;
    }
}

void SerialEditorModel::MoveLeft(bool whole) {
    if (!whole && m_digitPosition > 0) {
        --m_digitPosition;
        return;
    }
    const int c = cursor();
    if (ByteTextWidth(c) == 0) return;
    if (c <= 0) return;
    setCursor(c - 1);
    if (whole)
        m_digitPosition = 0;
    else if (IsNumericType(DisplayTypeOfByte(c - 1)))
        m_digitPosition = static_cast<int16_t>(ByteTextWidth(c - 1) + 1);
}

void SerialEditorModel::moveSlot(int from, int to) {
    m_message.setByteValue(to, m_message.ByteValue(from));
    m_message.setByteType(to, m_message.ByteType(from));
}

void SerialEditorModel::removeBytes(int lo, int hi) {
    const int n = count();
    const int gap = hi - lo;
    if (gap <= 0) return;
    for (int k = hi; k < n; ++k)
        moveSlot(k, k - gap);
    setCount(n - gap);
}

bool SerialEditorModel::DeleteAtCursor(bool back, bool forward) {
    if (count() == 0 || m_digitPosition != 0) return false;
    int c = cursor();
    int a = m_anchor;
    if (c != a && c > a) {
        c = c + 1;
    } else if (c == a) {
        if (back) c = std::max(0, c - 1);
        if (forward || !m_insertMode) a = c + 1;
    }
    const int lo = std::min(c, a);
    const int hi = std::min(std::max(c, a), count());
    setCursor(lo);
    m_anchor = static_cast<int16_t>(lo);
    removeBytes(lo, hi);
    return true;
}

bool SerialEditorModel::MakeRoom() {
    if (count() <= 0) {
        setCount(1);
        return true;
    }
    if (count() >= SerialEditorData::MaxBytes) return false;
    for (int k = count(); k >= cursor(); --k)
        moveSlot(k, k + 1);
    setCount(count() + 1);
    return true;
}

bool SerialEditorModel::placeAtCursor(int16_t value, int16_t type, bool stepPast) {
    if (!MakeRoom()) return false;
    m_message.setByteValue(cursor(), value);
    m_message.setByteType(cursor(), type);
    if (stepPast) {
        setCursor(cursor() + 1);
        m_anchor = static_cast<int16_t>(cursor());
    }
    return true;
}

bool SerialEditorModel::insertByteAtCursor(int16_t value, int16_t type, bool stepPast) {
    DeleteAtCursor(false, false);
    return placeAtCursor(value, type, stepPast);
}

void SerialEditorModel::AddDigit(QChar character) {
    const int c = cursor();
    if (c >= count()) {
        m_digitPosition = 0;
        return;
    }
    const int16_t old = m_message.ByteValue(c);
    const int type = DisplayTypeOfByte(c);
    const int width = ByteTextWidth(c);
    if (m_digitPosition > width + 1) m_digitPosition = static_cast<int16_t>(width + 1);
    const int k = m_digitPosition;
    QString t = ByteText(c);
    // Overwrite replaces the character under the digit cursor. The text is taken as it
    // stands, not formatted again after the removal: "100" overwritten by 2 must read "200".
    if (!m_insertMode && k <= width) t.remove(k - 1, 1);
    const QString typed = t.left(k - 1) + character + t.mid(k - 1);
    const int v = ParseByteText(typed, type);
    if (v >= 256) {
        m_message.setByteValue(c, old);
        return;
    }
    m_message.setByteValue(c, static_cast<int16_t>(v));
    const int shown = static_cast<int>(ByteText(c).size());
    int position = k + 1;
    if (m_zeros) {
        // Leading zeros come and go with the value; keep the cursor after the typed digit.
        position -= static_cast<int>(typed.size()) - shown;
        position = std::max(1, position);
    }
    m_digitPosition = static_cast<int16_t>(std::min(position, shown + 1));
}

bool SerialEditorModel::DeleteDigit(bool back) {
    if (m_digitPosition == 0) return false;
    const int c = cursor();
    if (c >= count()) {
        m_digitPosition = 0;
        return false;
    }
    const int width = ByteTextWidth(c);
    if (m_digitPosition > width + 1) m_digitPosition = static_cast<int16_t>(width + 1);
    if (!back) {
        if (m_digitPosition > width) return false;
    } else {
        if (m_digitPosition <= 1) return false;
        --m_digitPosition;
    }
    QString t = ByteText(c);
    t.remove(m_digitPosition - 1, 1);
    if (t.isEmpty()) {
        removeBytes(c, c + 1);
        m_digitPosition = 0;
        if (count() == 0) {
            m_message.setByteValue(0, 0);
            m_message.setByteType(0, ByteTypes::Ascii);
        }
    } else {
        m_message.setByteValue(c, ParseByteText(t, DisplayTypeOfByte(c)));
        // Leading zeros fill the text up again; keep the cursor beside the same digits.
        if (m_zeros)
            m_digitPosition = static_cast<int16_t>(
                std::max(1, m_digitPosition + static_cast<int>(ByteText(c).size() - t.size())));
    }
    return true;
}

void SerialEditorModel::SetTypeOfSelection(int16_t code) {
    if (m_digitPosition != 0 || (cursor() == m_anchor && m_insertMode)) return;
    const auto [first, end] = selectionRange(); // empty in overwrite with nothing selected
    for (int i = first; i < end; ++i)
        m_message.setByteType(i, code);
}

// ---------------------------------------------------------------- clipboard

QString SerialEditorModel::ClipboardByteText(const SerialEditorData& m, int lo, int hi) {
    QString text = ClipboardMarker + QString::number(hi - lo + 1) + QLatin1Char(',');
    for (int i = lo; i <= hi; ++i)
        text += QString::number(m.ByteValue(i)) + QLatin1Char(',') + QString::number(m.ByteType(i)) +
                QLatin1Char(',');
    return text;
}

// With nothing to copy the clipboard keeps what the user put there.
void SerialEditorModel::CopyBytes(bool selectionOnly) {
    const Command command(*this);
    int first = 0;
    int end = count();
    if (selectionOnly) {
        if (m_digitPosition != 0 || (cursor() == m_anchor && m_insertMode)) return;
        std::tie(first, end) = selectionRange();
        if (first == end) end = first + 1; // overwrite, nothing selected: the byte under the cursor
    }
    end = std::min(end, count()); // a range into the append slot ends at the last byte
    if (end <= first) return;
    m_clipboard.SetText(ClipboardByteText(m_message, first, end - 1));
}

void SerialEditorModel::CutBytes() {
    const Command command(*this);
    CopyBytes(true);
    if (m_canEdit) DeleteAtCursor(false, false);
    Display(true);
}

void SerialEditorModel::PasteBytes() {
    if (!m_canEdit) return;
    const Command command(*this);
    const QString text = m_clipboard.Text();
    if (!text.startsWith(ClipboardMarker)) return;
    int pos = ClipboardMarker.size();
    auto nextField = [&](int& value) {
        const int comma = text.indexOf(QLatin1Char(','), pos);
        if (comma < 0) return false;
        const bool ok = lenientField(text.mid(pos, comma - pos), value);
        pos = comma + 1;
        return ok;
    };
    int n = 0;
    if (!nextField(n) || n == 0) return;
    // The editor's own copies never hold more than 14 bytes, values outside a byte or
    // unknown type codes; a text with any of these did not come from an editor and is
    // refused whole.
    if (n < 0 || n > SerialEditorData::MaxBytes) return;
    SerialEditorData pasted;
    bool hasIgnore = false;
    for (int i = 0; i < n; ++i) {
        int value = 0;
        int type = 0;
        if (!nextField(value) || !nextField(type)) return;
        if (value < 0 || value > 255 || type < 0 || type > ByteTypes::Ignore) return;
        pasted.setByteValue(i, static_cast<int16_t>(value));
        pasted.setByteType(i, static_cast<int16_t>(type));
        hasIgnore = hasIgnore || type == ByteTypes::Ignore;
    }
    if (hasIgnore && !m_message.CanDoIgnore()) return;
    DeleteAtCursor(false, false);
    for (int i = 0; i < n; ++i) {
        if (!placeAtCursor(pasted.ByteValue(i), pasted.ByteType(i), true)) break;
    }
    Display(true);
}

// ---------------------------------------------------------------- undo

void SerialEditorModel::TakeUndoSnapshot() {
    if (m_message.IsTheSameAs(m_preEditCopy)) return;
    m_history.resize(static_cast<size_t>(m_historyIndex) + 1);
    SerialEditorData entry;
    entry.SetAllDataTo(m_message);
    m_history.push_back(entry);
    m_historyIndex = HistoryLast();
}

void SerialEditorModel::Undo() {
    const Command command(*this);
    if (m_historyIndex > 0) restoreHistoryEntry(m_historyIndex - 1);
}

void SerialEditorModel::Redo() {
    const Command command(*this);
    if (m_historyIndex < HistoryLast()) restoreHistoryEntry(m_historyIndex + 1);
}

void SerialEditorModel::restoreHistoryEntry(int index) {
    m_historyMoved = true;
    m_historyIndex = index;
    m_message.SetAllDataTo(m_history[static_cast<size_t>(index)]);
    m_digitPosition = 0;
    if (cursor() > count()) setCursor(count());
    m_anchor = static_cast<int16_t>(cursor());
    Display(true);
}

void SerialEditorModel::ResetUndo() {
    m_history.clear();
    SerialEditorData entry;
    entry.SetAllDataTo(m_message);
    m_history.push_back(entry);
    m_historyIndex = 0;
}

// ---------------------------------------------------------------- menu

void SerialEditorModel::MenuMode(int16_t k) {
    if (!m_canEdit || m_forcedMode != -1 || k < 0 || k > ByteTypes::Control) return;
    const Command command(*this);
    m_message.setCurrentMode(k);
    SetTypeOfSelection(k);
    m_digitPosition = 0;
    Display(false);
    UpdateModeChecks();
}

void SerialEditorModel::MenuInsertControl(int16_t v) {
    if (!m_canEdit || v < 0 || v > 31) return;
    const Command command(*this);
    insertByteAtCursor(v, ByteTypes::Control, true);
    Display(true);
}

void SerialEditorModel::MenuIgnore() {
    if (!m_canEdit || !m_message.CanDoIgnore()) return;
    const Command command(*this);
    insertByteAtCursor(63, ByteTypes::Ignore, true);
    Display(true);
}

void SerialEditorModel::MenuDelete() {
    if (!m_canEdit) return;
    const Command command(*this);
    if (m_digitPosition != 0)
        DeleteDigit(true);
    else
        DeleteAtCursor(false, false);
    Display(true);
}

void SerialEditorModel::MenuDisplayAs(int k) {
    if (k < 0 || k > 5) return;
    m_displayChecked = k;
    m_forcedMode = static_cast<int16_t>(k - 1);
    Display(false);
    emit SurfaceFocusWanted();
}

void SerialEditorModel::MenuZeros() {
    m_zeros = !m_zeros;
    Display(false);
    emit SurfaceFocusWanted();
}

EditorMenuState SerialEditorModel::ShowContextMenu() const {
    EditorMenuState s;
    const bool somethingToActOn = cursor() != m_anchor || (!m_insertMode && count() >= 1);
    const bool digit = m_digitPosition != 0;
    s.copyAllEnabled = count() > 0;
    s.copyEnabled = somethingToActOn;
    s.undoEnabled = m_historyIndex > 0;
    s.redoEnabled = m_historyIndex < HistoryLast();
    s.modeEnabled = m_canEdit && m_forcedMode == -1;
    s.modeChecked = m_modeChecked;
    s.insertControlEnabled = m_canEdit;
    s.ignoreVisible = m_canEdit && m_message.CanDoIgnore();
    s.pasteEnabled = m_canEdit && !digit && m_clipboard.Text().startsWith(ClipboardMarker);
    s.cutEnabled = m_canEdit && !digit && somethingToActOn;
    s.deleteEnabled = m_canEdit && (digit || somethingToActOn);
    s.displayChecked = m_displayChecked;
    s.zerosChecked = m_zeros;
    return s;
}
