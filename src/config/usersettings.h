#pragma once

#include <QSettings>
#include <QString>

// The per-user settings of the editor and kivtool, one file for both:
// ~/.config/Trel/Serial Kiv Editor.conf (XDG_CONFIG_HOME honoured).
namespace UserSettings {
QString Organization(); // "Trel"
QString Application();  // "Serial Kiv Editor"
// The settings file itself, opened afresh.
QSettings Open();
} // namespace UserSettings
