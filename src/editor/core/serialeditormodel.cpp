#include "editor/core/serialeditormodel.h"

#include "editor/core/clipboardcodec.h"

#include <algorithm>

namespace {

// Whether two messages hold the same code: IsTheSameAs over the bytes in use only. The
// append slot's type follows the entry mode and the slots past it hold leftovers;
// neither is part of the code.
bool sameCode(const SerialEditorData& a, const SerialEditorData& b) {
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

} // namespace

// One user command. The outermost one notes the message as it finds it; when it ends, a
// change of the code becomes an undo entry (unless the command was a step through the
// history) and raises Changed. The entry mode alone, which the redraw writes into the
// append slot, is no change. Every command but a key ends a number being typed; the
// keys leave that to the dispatch.
class SerialEditorModel::Command {
public:
    enum class Typing { Ends, KeyDecides };
    explicit Command(SerialEditorModel& model, Typing typing = Typing::Ends) : m_model(model) {
        if (m_model.m_commandDepth++ != 0) return;
        m_model.m_state.normalise();
        if (typing == Typing::Ends) m_model.m_state.runDigits = 0;
        m_model.m_preEditCopy.SetAllDataTo(m_model.m_state.message);
        m_model.m_historyMoved = false;
    }
    ~Command() {
        if (--m_model.m_commandDepth != 0) return;
        const SerialEditorData& message = m_model.m_state.message;
        if (sameCode(m_model.m_preEditCopy, message)) return;
        if (!m_model.m_historyMoved) m_model.m_history.Record(message);
        emit m_model.Changed();
    }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

private:
    SerialEditorModel& m_model;
};

SerialEditorModel::SerialEditorModel(ClipboardText& clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard) {
    Display(false);
    m_history.Reset(m_state.message);
}

// ---------------------------------------------------------------- public operations

void SerialEditorModel::UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage) {
    EditorState& s = m_state;
    s.message.SetAllDataTo(NewMessage); // Display brings a count outside 0..14 inside
    s.setCursor(0);
    s.canEdit = CanEditThisMessage;
    s.anchor = 0;
    s.digitPosition = 0;
    s.runDigits = 0;
    s.message.setCurrentMode(ByteTypes::Ascii);
    m_cursorShown = false;
    s.forcedMode = -1;
    s.insertMode = true;
    Display(false);
    m_history.Reset(s.message);
    // A host may load a message from a handler of Cancelled, inside a running command:
    // loading is no edit, so that command measures its change from here.
    m_preEditCopy.SetAllDataTo(s.message);
}

void SerialEditorModel::DisplayAsThisMode(int16_t WhichMode) {
    react(m_dispatch.MenuDisplayAs(WhichMode + 1)); // -1 is the first item, "Individual"
}

void SerialEditorModel::Display(bool ForcedSlectedCharVisible) {
    m_state.normalise();
    m_layout.Lay(ForcedSlectedCharVisible);
    if (m_focused) {
        // A redraw while the blink runs draws the cursor at once and starts the blink again.
        m_cursorShown = false;
        DrawCursor();
        emit BlinkRestarted();
        emit SurfaceFocusWanted();
    }
    m_layout.UpdateByteCounts(m_focused);
    m_layout.UpdateModeLabel(m_focused, m_flashRunning);
    emit Redrawn();
}

// What a key or menu item left to do, in the order the dispatch gives.
void SerialEditorModel::react(const EditorReaction& reaction) {
    using Redraw = EditorReaction::Redraw;
    using Then = EditorReaction::Then;
    if (reaction.flash) startFlash();
    if (reaction.redraw != Redraw::None) Display(reaction.redraw == Redraw::CursorIntoView);
    if (reaction.cancelled) emit Cancelled();
    if (reaction.focusSurface) emit SurfaceFocusWanted();
    switch (reaction.then) {
    case Then::Nothing:
        break;
    case Then::Copy:
        CopyBytes(true);
        break;
    case Then::Cut:
        CutBytes();
        break;
    case Then::Paste:
        PasteBytes();
        break;
    case Then::Undo: // the keys redraw even at the first entry
        Undo();
        Display(false);
        break;
    case Then::Redo:
        Redo();
        Display(false);
        break;
    }
}

void SerialEditorModel::ScrollBarChanged(int value) {
    value = std::clamp(value, 0, m_layout.ScrollMaximum());
    if (value != m_layout.ScrollValue()) {
        m_layout.setScrollValue(value);
        Display(false);
    }
    emit SurfaceFocusWanted();
}

void SerialEditorModel::FlashTimerFired() {
    m_flashRunning = false;
    m_layout.UpdateModeLabel(m_focused, m_flashRunning);
    emit Redrawn();
}

void SerialEditorModel::startFlash() {
    m_flashRunning = true;
    emit FlashStarted();
}

// ---------------------------------------------------------------- focus and mouse

void SerialEditorModel::FocusGained() {
    m_focused = true;
    m_layout.UpdateByteCounts(m_focused);
    m_layout.UpdateModeLabel(m_focused, m_flashRunning);
    emit Redrawn();
}

void SerialEditorModel::FocusLost() {
    m_focused = false;
    m_layout.UpdateByteCounts(m_focused);
    m_layout.ClearModeLabel();
    if (m_cursorShown) DrawCursor();
    emit Redrawn();
}

void SerialEditorModel::MouseDown(int x) {
    const Command command(*this);
    if (m_state.count() == 0) return;
    m_mouseSelecting = true;
    const int b = m_layout.HitTest(x);
    m_state.setCursor(b);
    m_state.setAnchor(b);
    m_state.digitPosition = m_layout.DigitAt(b, x);
    Display(false);
}

void SerialEditorModel::MouseMove(int x) {
    if (!m_mouseSelecting || m_state.count() == 0) return;
    const Command command(*this);
    m_state.setCursor(m_layout.HitTest(x));
    m_state.digitPosition = 0;
    if (!m_state.canEdit) m_state.setAnchor(m_state.cursor());
    Display(true);
}

void SerialEditorModel::PlaceCursor(int cursor, int anchor) {
    const Command command(*this);
    const int count = std::min<int>(m_state.count(), SerialEditorData::MaxBytes);
    m_state.setCursor(std::clamp(cursor, 0, count));
    m_state.setAnchor(m_state.canEdit ? std::clamp(anchor, 0, count) : m_state.cursor());
    m_state.digitPosition = 0;
    Display(true);
}

std::pair<int, int> SerialEditorModel::SelectedBytes() const {
    const int count = m_state.count();
    if (m_state.digitPosition != 0) return {m_state.cursor(), m_state.cursor()};
    const auto [first, end] = m_state.selectionRange();
    const int f = std::clamp(first, 0, count);
    return {f, std::clamp(end, f, count)};
}

// ---------------------------------------------------------------- keyboard

void SerialEditorModel::KeyDown(EditorKey key, bool shift, bool ctrl) {
    const Command command(*this, Command::Typing::KeyDecides);
    react(m_dispatch.KeyDown(key, shift, ctrl));
}

void SerialEditorModel::KeyPress(int code) {
    if (!m_dispatch.TakesCharacter()) return;
    const Command command(*this, Command::Typing::KeyDecides);
    react(m_dispatch.KeyPress(code));
}

// ---------------------------------------------------------------- clipboard

// With nothing to copy the clipboard keeps what the user put there.
void SerialEditorModel::CopyBytes(bool selectionOnly) {
    const Command command(*this);
    const auto [first, end] = m_edits.CopyRange(selectionOnly);
    if (end <= first) return;
    m_clipboard.SetText(ClipboardCodec::Encode(m_state.message, first, end - 1));
}

void SerialEditorModel::CutBytes() {
    const Command command(*this);
    CopyBytes(true);
    if (m_state.canEdit) m_edits.DeleteAtCursor(false, false);
    Display(true);
}

// The editor's own clipboard text pastes its bytes, notation and all; any other text is
// typed into the code in the entry mode, one character after another.
void SerialEditorModel::PasteBytes() {
    if (!m_state.canEdit) return;
    const Command command(*this);
    const QString text = m_clipboard.Text();
    if (ClipboardCodec::HasMarker(text)) {
        const std::vector<ClipboardByte> bytes = ClipboardCodec::Decode(text);
        if (bytes.empty() || !m_edits.Paste(bytes)) return;
    } else if (!m_dispatch.TypeText(text)) {
        return;
    }
    Display(true);
}

// ---------------------------------------------------------------- undo

void SerialEditorModel::Undo() {
    const Command command(*this);
    restore(m_history.StepBack());
}

void SerialEditorModel::Redo() {
    const Command command(*this);
    restore(m_history.StepForward());
}

void SerialEditorModel::restore(const SerialEditorData* entry) {
    if (!entry) return;
    m_historyMoved = true;
    m_edits.RestoreMessage(*entry);
    Display(true);
}

// ---------------------------------------------------------------- menu

void SerialEditorModel::MenuMode(int16_t k) {
    if (!m_dispatch.CanSetMode(k)) return;
    const Command command(*this);
    react(m_dispatch.MenuMode(k));
}

void SerialEditorModel::MenuInsertControl(int16_t v) {
    if (!m_dispatch.CanInsertControl(v)) return;
    const Command command(*this);
    react(m_dispatch.MenuInsertControl(v));
}

void SerialEditorModel::MenuIgnore() {
    if (!m_dispatch.CanInsertIgnore()) return;
    const Command command(*this);
    react(m_dispatch.MenuIgnore());
}

void SerialEditorModel::MenuDelete() {
    if (!m_dispatch.CanDelete()) return;
    const Command command(*this);
    react(m_dispatch.MenuDelete());
}

void SerialEditorModel::MenuDisplayAs(int k) {
    react(m_dispatch.MenuDisplayAs(k));
}

void SerialEditorModel::MenuZeros() {
    react(m_dispatch.MenuZeros());
}

EditorMenuState SerialEditorModel::ShowContextMenu() const {
    return m_dispatch.MenuState(m_history.CanUndo(), m_history.CanRedo(), !m_clipboard.Text().isEmpty());
}
