#pragma once

#include "link/emulator/kivemulator.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kivtool {

// "M.m", each 0 to 255, as kivtool emulate --version takes it; false leaves both as they were.
bool parseVersion(const QString& text, uint8_t& major, uint8_t& minor);

// One --fault of kivtool emulate into o; false for a text that is no fault, leaving o as it was:
// "silent", "bad-check", "slow=MS", "slow-ack=MS" (block and restart answers alone), "code=N",
// "restart-lost", "restart-nak", "restart-one-byte", "lost-block=K", "nak-block=K",
// "one-byte-block=K" (",times=T" after a block fault spoils only its first T sends),
// "unplug-block=K" (the pty goes away there), "lost-identify=N" (the answer to the Nth identify
// request, from 1, is lost; repeatable).
bool applyFault(const QString& text, KivOptions& o);
// The faults applyFault takes, as the shells offer them: a name, with "=" where it takes a value.
QStringList faultWords();

} // namespace kivtool
