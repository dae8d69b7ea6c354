#pragma once

#include "editor/core/bytetext.h"
#include "editor/core/serialeditormodel.h"
#include "support/memoryclipboard.h"
#include "support/messages.h"

#include <QHash>
#include <QList>
#include <QPair>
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
    // Keys written as text: a character is typed as its key; ^X is Ctrl with the letter X,
    // followed by its control code as the widget sends it; {Name} is a key without a
    // character: Left, Right, Home, End, Insert, Enter, Shift (alone, as for a capital),
    // S-Left and S-Right (with Shift), or Zeros (the item "Show Leading zeros").
    void keys(const QString& text) {
        static const QHash<QChar, EditorKey> letters = {
            {'A', EditorKey::A}, {'B', EditorKey::B}, {'C', EditorKey::C}, {'D', EditorKey::D},
            {'H', EditorKey::H}, {'I', EditorKey::I}, {'O', EditorKey::O}, {'R', EditorKey::R},
            {'V', EditorKey::V}, {'X', EditorKey::X}, {'Z', EditorKey::Z}};
        static const QHash<QString, QPair<EditorKey, bool>> named = {
            {"Left", {EditorKey::Left, false}},     {"Right", {EditorKey::Right, false}},
            {"Home", {EditorKey::Home, false}},     {"End", {EditorKey::End, false}},
            {"Insert", {EditorKey::Insert, false}}, {"Enter", {EditorKey::Enter, false}},
            {"Shift", {EditorKey::Other, true}},    {"S-Left", {EditorKey::Left, true}},
            {"S-Right", {EditorKey::Right, true}}};
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('^') && i + 1 < text.size()) {
                const QChar letter = text[++i];
                Q_ASSERT(letters.contains(letter));
                ctrl(letters.value(letter), letter.unicode() - 'A' + 1);
            } else if (text[i] == QLatin1Char('{')) {
                const int close = static_cast<int>(text.indexOf(QLatin1Char('}'), i));
                const QString name = text.mid(i + 1, close - i - 1);
                i = close;
                if (name == QLatin1String("Zeros")) {
                    model.MenuZeros();
                    continue;
                }
                Q_ASSERT(named.contains(name));
                key(named.value(name).first, named.value(name).second);
            } else {
                type(QString(text[i]));
            }
        }
    }
    QList<int> values() const {
        QList<int> v;
        for (int i = 0; i < count(); ++i)
            v << value(i);
        return v;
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
