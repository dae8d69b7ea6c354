#pragma once

#include "link/port/commport.h"

#include <optional>

// The line settings the terminal side of a pseudo-terminal was given, read on its master:
// the baud exactly and the odd-parity flag. Linux clears PARENB on a pty, so a line that is
// not odd reads as even when it has one stop bit and as no parity when it has two: how the
// Kiv's own settings tell apart (identification at n,8,2, data at e,8,1). Nothing where the
// system cannot tell.
std::optional<PortSettings> PtyLineSettings(int masterFd);
