#include "link/port/portnames.h"

#include "config/usersettings.h"

#include <QSettings>

QString DefaultPortDeviceName(int port) {
    if (port < 1 || port > 4) return QString();
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString PortDeviceName(int port, const QSettings& settings) {
    if (port < 1 || port > 4) return QString();
    const QString key = QStringLiteral("Ports/%1").arg(port);
    // An empty value is a port not used; only a port without one has the default.
    if (!settings.contains(key)) return DefaultPortDeviceName(port);
    return settings.value(key).toString().trimmed();
}

QString PortDeviceName(int port) {
    const QSettings settings = UserSettings::Open();
    return PortDeviceName(port, settings);
}
