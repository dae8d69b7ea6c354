#pragma once

// kivtool program's parts: the loop of --count between Kivs, and several ports side by side.

#include "cli/core/render.h"
#include "cli/kivtoollink.h"
#include "link/protocol/programsidebyside.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <vector>

namespace kivtool {

// Until the Kiv just programmed stops answering, that is until it is unplugged: quick
// probes at the rate it now runs at and at 9600, where a new Kiv listens, until two whole
// rounds in a row find no Kiv (one answer lost on the line is no swap). Each probe that
// found it restarts it (IdentifyAt), so the Kiv on the jig keeps answering its codes. A
// swap quicker than two rounds of probes looks like a Kiv that stays: after 3 s of that,
// "WHERE: waiting for the Kiv to be unplugged" once. False when a stop or the loss of the
// port ended the wait.
bool waitUntilUnplugged(KivtoolLink& l, int baud, const QString& where);

// Until a Kiv answers the identification; its identification value, or 0 when a stop or
// the loss of the port ended the wait. What answered is left in programming mode for
// Configure_Tam(value), which does not identify it again. Says "Waiting for the next Kiv"
// unless one answers at once and next is false.
//
// The first Kiv may have been left at any rate: a break and rounds of every rate, 200 ms
// apart. The next one comes from the factory at 9600, or was programmed with this image
// already: one request at a time at those rates, one every 170 ms, so a swap is seen as
// soon as it is over.
// at and took: when the identification that found it started, for the log, whose attempt
// begins there as the link's own does.
int32_t waitForKiv(KivtoolLink& l, bool next, int baud, QDateTime& at, QElapsedTimer& took);

// kivtool program on several places at once: a Kiv on each, programmed side by side, each
// exactly as one alone. Progress is one line per port and step of ten percent ("port 1:
// 40%"), and at the end one summary line per place; how each ended in units, in place order.
int programSideBySide(const QString& file, const std::vector<KivPlace>& places, const QByteArray& image,
                      std::vector<ProgramUnit>& units);

} // namespace kivtool
