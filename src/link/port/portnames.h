#pragma once

#include <QString>

class QSettings;

// Device name for serial port 1-4 from the per-user setting Ports/<n> of
// the user's settings (UserSettings::Open()); a missing value gives the platform's default
// (/dev/ttyS0../dev/ttyS3, COM1..COM4), an empty one a port not used (an empty name).
// "emulator" comes back as it is. A port number outside 1-4 gives an empty name, which no
// port opens.
QString PortDeviceName(int port);
QString PortDeviceName(int port, const QSettings& settings);

// The name used when the setting is missing.
QString DefaultPortDeviceName(int port);
