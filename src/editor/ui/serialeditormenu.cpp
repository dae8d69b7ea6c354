#include "editor/ui/serialeditor.h"

#include <QAction>
#include <QMenu>

// The context menu: built on first use, its items set from the model each time it opens.

QMenu* SerialEditor::hiddenMenu() {
    ensureMenu();
    return m_hiddenMenu;
}

void SerialEditor::ensureMenu() {
    if (!m_hiddenMenu) buildMenu();
}

void SerialEditor::buildMenu() {
    m_hiddenMenu = new QMenu(QStringLiteral("Hidden"), this);
    m_hiddenMenu->setObjectName(QStringLiteral("HiddenMenu"));

    m_menuByteMode = m_hiddenMenu->addMenu(tr("Mode"));
    m_menuByteMode->setObjectName(QStringLiteral("MenuByteMode"));
    for (int k = 0; k < 5; ++k) {
        QAction* a = m_menuByteMode->addAction(ModeMenuCaptions()[size_t(k)]);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { m_model->MenuMode(int16_t(k)); });
        m_charType[size_t(k)] = a;
    }
    m_hiddenMenu->addSeparator();
    m_menuControlChar = m_hiddenMenu->addMenu(tr("Insert Control"));
    m_menuControlChar->setObjectName(QStringLiteral("MenuControlChar"));
    for (int v = 0; v < 32; ++v) {
        QAction* a = m_menuControlChar->addAction(MenuControlChars()[size_t(v)]);
        connect(a, &QAction::triggered, this, [this, v] { m_model->MenuInsertControl(int16_t(v)); });
    }
    m_menuIgnore = m_hiddenMenu->addAction(tr("Insert Ignore"), this, [this] { m_model->MenuIgnore(); });
    m_hiddenMenu->addSeparator();
    m_menuUndo = m_hiddenMenu->addAction(tr("Undo"), this, [this] { m_model->Undo(); });
    m_menuRedo = m_hiddenMenu->addAction(tr("Redo"), this, [this] { m_model->Redo(); });
    m_hiddenMenu->addSeparator();
    m_menuCopy = m_hiddenMenu->addAction(tr("Copy"), this, [this] { m_model->CopyBytes(true); });
    m_menuCopyAll = m_hiddenMenu->addAction(tr("Copy All"), this, [this] { m_model->CopyBytes(false); });
    m_menuCut = m_hiddenMenu->addAction(tr("Cut"), this, [this] { m_model->CutBytes(); });
    m_menuPaste = m_hiddenMenu->addAction(tr("Paste"), this, [this] { m_model->PasteBytes(); });
    m_menuDelete = m_hiddenMenu->addAction(tr("Delete"), this, [this] { m_model->MenuDelete(); });
    m_hiddenMenu->addSeparator();
    m_menuDisplay = m_hiddenMenu->addMenu(tr("Display as"));
    m_menuDisplay->setObjectName(QStringLiteral("MenuDisplay"));
    for (int k = 0; k < 6; ++k) {
        QAction* a = m_menuDisplay->addAction(DisplayMenuCaptions()[size_t(k)]);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { m_model->MenuDisplayAs(k); });
        m_menuDisplayForce[size_t(k)] = a;
    }
    m_menuZeros = m_hiddenMenu->addAction(tr("Show Leading zeros"), this, [this] { m_model->MenuZeros(); });
    m_menuZeros->setCheckable(true);

    m_charType[0]->setChecked(true);
    m_menuDisplayForce[0]->setChecked(true);
}

void SerialEditor::ShowContextMenu(const QPoint& globalPos) {
    ensureMenu();
    const EditorMenuState s = m_model->ShowContextMenu();
    m_menuByteMode->setEnabled(s.modeEnabled);
    for (int k = 0; k < 5; ++k)
        m_charType[size_t(k)]->setChecked(k == s.modeChecked);
    m_menuControlChar->setEnabled(s.insertControlEnabled);
    m_menuIgnore->setVisible(s.ignoreVisible);
    m_menuUndo->setEnabled(s.undoEnabled);
    m_menuRedo->setEnabled(s.redoEnabled);
    m_menuCopy->setEnabled(s.copyEnabled);
    m_menuCopyAll->setEnabled(s.copyAllEnabled);
    m_menuCut->setEnabled(s.cutEnabled);
    m_menuPaste->setEnabled(s.pasteEnabled);
    m_menuDelete->setEnabled(s.deleteEnabled);
    for (int k = 0; k < 6; ++k)
        m_menuDisplayForce[size_t(k)]->setChecked(k == s.displayChecked);
    m_menuZeros->setChecked(s.zerosChecked);
    m_hiddenMenu->popup(globalPos);
}
