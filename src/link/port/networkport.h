#pragma once

#include <QString>

#include <optional>

// The scheme of a network serial port: "rfc2217://HOST:PORT".
extern const char* const NetworkPortScheme; // "rfc2217://"

// Whether a port value or device path names a network serial port (by its scheme alone).
bool IsNetworkPortValue(const QString& value);

struct NetworkAddress {
    QString host;
    quint16 port = 0;
    QString text() const; // "HOST:PORT", as messages name it
};
// "rfc2217://HOST:PORT" (a bracketed IPv6 address too); nothing for anything else.
std::optional<NetworkAddress> ParseNetworkPort(const QString& value);

// "HOST:PORT: the server does not carry line settings (RFC 2217), which the Kiv needs".
QString NoLineSettingsText(const QString& address);
