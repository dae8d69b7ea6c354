/*
 * Fixes the two names that locate the settings, so each Open() reaches the same ones.
 */
#include "config/usersettings.h"

namespace UserSettings {
QString Organization() {
    return QStringLiteral("Trel");
}
QString Application() {
    return QStringLiteral("Serial Kiv Editor");
}
QSettings Open() {
    return QSettings(Organization(), Application());
}
} // namespace UserSettings
