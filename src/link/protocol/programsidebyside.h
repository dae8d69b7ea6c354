#pragma once

#include "link/protocol/productionlog.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamlink.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class PortFactory;

// Programming several Kivs at the same time, one on each line of a SideBySide run: each
// line runs the programming loop (ProgrammingSession::ProgramKivs) with its own port, waits and link,
// exactly as one Kiv is programmed alone.

// Where one Kiv is: a port number 1-4 as the run's ports route it, or a device path.
struct KivPlace {
    int port = 0;
    QString device;
    // "port 3" or the device path.
    QString name() const;
};

// How programming on one line ended.
struct KivProgramming {
    TamProtocol::Outcome outcome = TamProtocol::Outcome::None;
    int programmed = 0;            // Kivs that took the image and restarted
    bool leftUnprogrammed = false; // stopped while downloading, or failed after its first block
    QString portError;             // why the port would not open, when it would not
    QString message;               // the last error the link showed on this line, if any
    QString device;                // the line's device, as its port names it
    ProductionLog::Entry attempt;  // the last attempt's line of the log
    int failedBlock = -1;          // where that attempt's download was cut short, -1 for none
};

// What a side-by-side programming run tells its caller, always on the calling thread.
struct ProgramSideBySideView {
    // Before each attempt: the line's port is open now, or would not open (portError).
    std::function<void(int index, const QString& portError)> attemptStarting;
    // The line's progress: Label2's text and a value 0-1000.
    std::function<void(int index, const QString& label, int value)> progress;
    // As soon as the line has ended, with its port closed.
    std::function<void(int index, const KivProgramming& result)> finished;
};

// The ports of the places, made on each line's own thread: a port number through the
// run's ports, a device path directly.
ThreadedLines::MakerFn PlacesMaker(const std::vector<KivPlace>& places, PortFactory& ports);

// Programs image into the Kiv on each of `count` lines at once and returns how each line
// ended, in line order. caller is the calling thread's waits; its Unloading (a stop)
// stops every line. The link's messages go to prompts one at a time, "Program another
// kiv" included, so a caller that programs each Kiv once answers it No.
std::vector<KivProgramming> ProgramKivsSideBySide(SideBySide& lines, int count, Waits& caller,
                                                  Prompts& prompts, const std::vector<TamTypeRecord>& types,
                                                  const QByteArray& image,
                                                  const ProgramSideBySideView& view = {});

// The worst of the endings, for one exit status of the whole run: Programmed when every
// line was programmed; else, from worst down, Interrupted, RestartFailed (a Kiv left not
// working), PortLost, DownloadFailed, NotResponding, PortNotOpen.
TamProtocol::Outcome WorstOutcome(const std::vector<KivProgramming>& results);
