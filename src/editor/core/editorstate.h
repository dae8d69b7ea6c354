#pragma once

#include "editor/core/bytetext.h"
#include "message/serialeditordata.h"

#include <QString>

#include <cstdint>
#include <utility>

// What one editor is editing and how: the working message (its CurrentByte is the
// cursor, 0..count, count being the append slot), the selection anchor, the digit cursor
// and the display settings. The layout, the edit operations and the dispatch share one.
struct EditorState {
    SerialEditorData message;
    bool canEdit = false;
    int16_t anchor = 0;        // a position before a byte; equal to the cursor when nothing is selected
    int16_t digitPosition = 0; // 0: the whole byte; k: before character k of its text
    int16_t forcedMode = -1;   // -1: each byte in its own type
    bool insertMode = true;
    bool zeros = false; // leading zeros shown
    // Digits the number being typed at the cursor has taken since its first digit started
    // the byte; 0 when no number is being typed (any other key or command ends one).
    int16_t runDigits = 0;

    int cursor() const { return message.CurrentByte(); }
    int count() const { return message.NumberOfBytesInMessage(); }
    void setCursor(int c) { message.setCurrentByte(static_cast<int16_t>(c)); }
    void setCount(int n) { message.setNumberOfBytesInMessage(static_cast<int16_t>(n)); }
    void setAnchor(int a) { anchor = static_cast<int16_t>(a); }

    // Brings a count or cursor outside what the editor can hold back inside.
    void normalise();
    std::pair<int, int> selectionRange() const; // the selected bytes as [first, end)
    bool IsSelected(int i) const;

    // Byte formats of the working message under the current display settings.
    bool IsIgnoreByte(int i) const { return IsIgnoreByteOf(message, i); }
    int16_t DisplayTypeOfByte(int i) const { return DisplayTypeOf(message, i, forcedMode); }
    int16_t EffectiveMode() const { return forcedMode >= 0 ? forcedMode : message.CurrentMode(); }
    QString ByteText(int i) const { return ByteTextOf(message, i, forcedMode, zeros); }
    QString ShownByteText(int i) const { return ShownByteTextOf(message, i, forcedMode, zeros); }
    bool NeedsSeparator(int i) const { return NeedsSeparatorOf(message, i, forcedMode); }
    int ByteTextWidth(int i) const { return ByteTextWidthOf(message, i, forcedMode, zeros); }
};
