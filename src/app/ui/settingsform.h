#pragma once

#include "config/configstore.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

// The Kiv's serial settings dialog: baud rate and parity lists over the store's
// BaudIndex and ParityIndex. Done writes a changed choice and sets ConfigChanged;
// Cancel and the title-bar button change nothing.
class SettingsForm : public QDialog {
    Q_OBJECT
public:
    // What "Ports…" shows; empty for the real Ports dialog.
    using EditPortsFn = std::function<bool(QWidget* parent)>;

    explicit SettingsForm(ConfigStore& store, QWidget* parent = nullptr, EditPortsFn editPorts = {});

    // Whether Done changed the store; the host then offers the change for saving.
    bool changedStore() const { return m_changed; }

    QListWidget* BaudrateList = nullptr;
    QListWidget* ParityList = nullptr;
    QPushButton* Done = nullptr;
    QPushButton* Cancel = nullptr;
    // "Ports…": the Ports dialog, which keeps the port map in the user's settings on its
    // own OK, whatever Done or Cancel here do afterwards.
    QPushButton* Ports = nullptr;

    // Applies a choice to the store as Done does; -1 for a list with nothing chosen
    // keeps that setting. Returns whether the store changed.
    static bool ApplyChoice(ConfigStore& store, int baudRow, int parityRow);

private:
    void done_clicked();

    ConfigStore& m_store;
    EditPortsFn m_editPorts;
    bool m_changed = false;
};
