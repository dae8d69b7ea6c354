#pragma once

class SerialEditor;

// What assistive technology sees of a SerialEditor: its drawing surface is an editable
// text whose text is the code as the editor shows it (SerialEditor::shownText), with the
// caret and the selection at the bytes' places in that text (ShownTextOffsets), and the
// surface tells it whenever the text, the caret or the selection changes.
namespace SerialEditorAccessibility {
// Called once by each editor, after its drawing surface exists.
void Attach(SerialEditor& editor);
} // namespace SerialEditorAccessibility
