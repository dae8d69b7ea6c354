#pragma once

#include "editor/core/bytetext.h"
#include "editor/core/serialeditormodel.h"
#include "support/memoryclipboard.h"
#include "support/messages.h"

#include <QSignalSpy>

// An editor model with its own clipboard and event counters.
struct EditorFixture {
    MemoryClipboard clipboard;
    SerialEditorModel model{clipboard};
    QSignalSpy changed{&model, &SerialEditorModel::Changed};
    QSignalSpy cancelled{&model, &SerialEditorModel::Cancelled};

    explicit EditorFixture(const SerialEditorData& m = SerialEditorData(), bool canEdit = true,
                           int width = 400) {
        model.setSurfaceWidth(width);
        model.UseThisMessage(m, canEdit);
        changed.clear();
    }

    void key(EditorKey k, bool shift = false, bool ctrl = false) { model.KeyDown(k, shift, ctrl); }
    // A key that produces a character: key-down first, then the character.
    void type(const QString& text) {
        for (QChar ch : text) {
            model.KeyDown(EditorKey::Other, false, false);
            model.KeyPress(ch.unicode());
        }
    }
    void ctrl(EditorKey k, int code) {
        model.KeyDown(k, false, true);
        model.KeyPress(code);
    }
    QString line() const {
        return ShownMessageText(model.message(), model.ForcedMode(), model.LeadingZeros());
    }
    int count() const { return model.message().NumberOfBytesInMessage(); }
    int cursor() const { return model.message().CurrentByte(); }
    int value(int i) const { return model.message().ByteValue(i); }
    int typeOf(int i) const { return model.message().ByteType(i); }
    // Sets the entry mode as the user does, with a mode key or the "Mode" submenu.
    void entryMode(int mode) {
        if (mode == ByteTypes::Control)
            model.MenuMode(ByteTypes::Control);
        else
            ctrl(mode == 0   ? EditorKey::A
                 : mode == 1 ? EditorKey::D
                 : mode == 2 ? EditorKey::H
                             : EditorKey::B,
                 mode == 0   ? 1
                 : mode == 1 ? 4
                 : mode == 2 ? 8
                             : 2);
        changed.clear();
    }
};
