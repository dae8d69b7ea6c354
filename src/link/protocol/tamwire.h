#pragma once

#include <QByteArray>

// The Kiv's side of the line as the protocol object speaks to it: its requests and
// commands, and the times it is given. For the protocol's own files only.
namespace TamWire {
inline constexpr char identifyRequest[] = "\xFFSETTAM";
inline constexpr int identifyRequestLength = 7;
inline constexpr int identifyPauseMs = 10;
inline constexpr int identifyReplyMs = 100;
inline constexpr int ackWaitMs = 500;
inline constexpr int restartSettleMs = 100;
inline constexpr int commandPauseMs = 10;
inline constexpr int breakMs = 200;
inline constexpr int dumbRestartMs = 3000;
inline constexpr int passes = 3;
inline constexpr char restartCommand = '3';
inline const QByteArray restartData(1, char(0xFF));
inline constexpr char blockCommand = 0x11;
inline constexpr int retries = 3;
} // namespace TamWire
