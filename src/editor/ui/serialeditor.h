#pragma once

#include "editor/core/clipboardtext.h"
#include "editor/core/serialeditormodel.h"
#include "message/serialeditordata.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QFrame;
class QKeyEvent;
class QMenu;
class QScrollBar;
class QTimer;

// The message editor control: one serial code on one line, each byte in its own
// notation and colour, edited from the keyboard, the mouse and a context menu.
// The logic lives in SerialEditorModel; this class translates events and paints.
class SerialEditor : public QWidget {
    Q_OBJECT
public:
    // clipboard: where Copy and Paste go; the system clipboard when null.
    explicit SerialEditor(QWidget* parent = nullptr, ClipboardText* clipboard = nullptr);
    ~SerialEditor() override;

    void SetToolTipText(const QString& tool_tip_text);
    // Edits a copy of NewMessage from its start, with a fresh undo history.
    void UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage);
    // The working message itself; a host that keeps it must copy it.
    SerialEditorData& ReturnCurrentMessage();
    // -1: every byte in its own type; 0..4: every byte shown in that type.
    void DisplayAsThisMode(int16_t WhichMode);
    void Display(bool ForcedSlectedCharVisible);

    SerialEditorModel& model() { return *m_model; }
    QWidget* displayImage() const;
    QScrollBar* offsetBar() const { return m_offsetBar; }
    QLabel* byteCounts() const { return m_byteCounts; }
    QLabel* byteMode() const { return m_byteMode; }
    // The thin frame drawn over the control while its drawing surface has the focus.
    QWidget* focusFrame() const { return m_focusFrame; }
    // The code as the editor shows it, each byte in its shown notation: what a screen
    // reader reads as the editor's value. Its name is the control's accessibleName.
    QString shownText() const;
    // Keys the editor uses itself, which a window shortcut must not take from it; any
    // other key (Ctrl+S, F1) goes to the window's shortcut first, when it has one.
    static bool OwnsKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // A key that one of the window's shortcuts (or actions) is bound to, and that the
    // editor does not own: never a character of the code, whether or not the shortcut
    // took it first.
    bool IsWindowShortcut(const QKeyEvent& event) const;
    // The context menu, built on first use: most editors on a screen are never asked for it.
    QMenu* hiddenMenu();
    // The character cell of the drawing surface, in logical pixels.
    static constexpr int CellWidth = SerialEditorModel::CellWidth;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Changed(); // once for each user command that changed the code, never otherwise
    void Cancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SerialEditorSurface;
    void buildMenu();
    void ensureMenu();
    void layoutChildren();
    int controlHeight() const;
    void syncFromModel();
    void ShowContextMenu(const QPoint& globalPos);
    void surfaceKeyPress(QKeyEvent* event);
    void surfaceFocusIn();
    void surfaceFocusOut(Qt::FocusReason reason);

    std::unique_ptr<ClipboardText> m_ownClipboard;
    std::unique_ptr<SerialEditorModel> m_model;
    class SerialEditorSurface* m_surface = nullptr;
    QScrollBar* m_offsetBar = nullptr;
    QLabel* m_byteCounts = nullptr;
    QLabel* m_byteMode = nullptr;
    QFrame* m_line1 = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_flashTimer = nullptr;
    QMenu* m_hiddenMenu = nullptr;
    QWidget* m_focusFrame = nullptr;

    QMenu* m_menuByteMode = nullptr;
    std::array<QAction*, 5> m_charType{};
    QMenu* m_menuControlChar = nullptr;
    QAction* m_menuIgnore = nullptr;
    QAction* m_menuUndo = nullptr;
    QAction* m_menuRedo = nullptr;
    QAction* m_menuCopy = nullptr;
    QAction* m_menuCopyAll = nullptr;
    QAction* m_menuCut = nullptr;
    QAction* m_menuPaste = nullptr;
    QAction* m_menuDelete = nullptr;
    QMenu* m_menuDisplay = nullptr;
    std::array<QAction*, 6> m_menuDisplayForce{};
    QAction* m_menuZeros = nullptr;
};
