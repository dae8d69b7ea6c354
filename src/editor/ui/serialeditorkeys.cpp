#include "editor/ui/serialeditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>

#include <algorithm>
#include <iterator>
#include <utility>

// The keyboard: which keys the editor takes from the window, and how a key reaches the model.

namespace {

// The key the model knows a Qt key by; Other for any it does not know.
EditorKey editorKeyOf(int qtKey) {
    static const std::pair<int, EditorKey> keys[] = {
        {Qt::Key_Left, EditorKey::Left},     {Qt::Key_Right, EditorKey::Right},
        {Qt::Key_Home, EditorKey::Home},     {Qt::Key_End, EditorKey::End},
        {Qt::Key_Up, EditorKey::Up},         {Qt::Key_Down, EditorKey::Down},
        {Qt::Key_Delete, EditorKey::Delete}, {Qt::Key_Backspace, EditorKey::Backspace},
        {Qt::Key_Insert, EditorKey::Insert}, {Qt::Key_Escape, EditorKey::Escape},
        {Qt::Key_Return, EditorKey::Enter},  {Qt::Key_Enter, EditorKey::Enter},
        {Qt::Key_Tab, EditorKey::Tab},       {Qt::Key_Backtab, EditorKey::Tab},
        {Qt::Key_PageUp, EditorKey::PageUp}, {Qt::Key_PageDown, EditorKey::PageDown},
        {Qt::Key_A, EditorKey::A},           {Qt::Key_B, EditorKey::B},
        {Qt::Key_C, EditorKey::C},           {Qt::Key_D, EditorKey::D},
        {Qt::Key_H, EditorKey::H},           {Qt::Key_I, EditorKey::I},
        {Qt::Key_O, EditorKey::O},           {Qt::Key_R, EditorKey::R},
        {Qt::Key_V, EditorKey::V},           {Qt::Key_X, EditorKey::X},
        {Qt::Key_Z, EditorKey::Z},
    };
    const auto it =
        std::find_if(std::begin(keys), std::end(keys), [qtKey](const auto& k) { return k.first == qtKey; });
    return it == std::end(keys) ? EditorKey::Other : it->second;
}

// The character of the key, in the 8-bit set; -1 for none. Ctrl with a letter gives its
// control code on every platform, as a terminal would.
int keyCharacter(const QKeyEvent& event, bool ctrl) {
    if (ctrl && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) return event.key() - Qt::Key_A + 1;
    if (!event.text().isEmpty()) {
        const char16_t u = event.text().at(0).unicode();
        if (u <= 255) return u;
    }
    return -1;
}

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

void SerialEditor::surfaceKeyPress(QKeyEvent* event) {
    // Qt's shortcuts act only in the active window. After a dialog, nothing may have given
    // the window its activation back (an X server without a window manager), and a
    // shortcut's key then comes here as a plain key: Ctrl+Q would be a DC1 in the code.
    // It goes on to the window, whose command it is.
    if (IsWindowShortcut(*event)) {
        event->ignore();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_model->KeyDown(editorKeyOf(event->key()), shift, ctrl);

    const int code = keyCharacter(*event, ctrl);
    if (code >= 0) m_model->KeyPress(code);
    event->accept();
}
