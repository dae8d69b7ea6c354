// kivtool program --count between Kivs: waiting for the one programmed to go and the next to come.
#include "cli/program.h"

#include "cli/console.h"
#include "cli/kivtool.h"
#include "config/linesettings.h"

namespace kivtool {

namespace {

// How long the Kiv just programmed may go on answering before kivtool says it waits for
// it to be unplugged (through noteAfterMs).
constexpr int unplugNoteMs = 3000;

// How many whole rounds of probes in a row must find no Kiv before it counts as gone: on a
// faulty line one answer lost is no swap, and a Kiv whose download failed, found again,
// would be programmed and logged a second time.
constexpr int unplugRounds = 2;

// The rows of BaudRows the loop probes between Kivs: the rate the image sets, then 9600,
// where a new Kiv listens; one rate when they are the same.
std::vector<int> loopRates(int baud) {
    std::vector<int> rates;
    if (const BaudRow* row = BaudRowOfRate(baud)) rates.push_back(row->index);
    if (baud != ProgrammingRate) rates.push_back(BaudRowOfRate(ProgrammingRate)->index);
    return rates;
}

} // namespace

bool waitUntilUnplugged(KivtoolLink& l, int baud, const QString& where) {
    const std::vector<int> rates = loopRates(baud);
    QElapsedTimer waited;
    waited.start();
    bool said = false;
    int silent = 0; // rounds in a row that found no Kiv
    while (!l.waits().Unloading() && l.port().portOpen()) {
        bool answered = false;
        for (const int r : rates)
            answered = answered || l.link().protocol().IdentifyAt(r) != 0;
        silent = answered ? 0 : silent + 1;
        if (silent >= unplugRounds) return !l.waits().Unloading();
        if (!said && waited.elapsed() >= noteAfterMs(unplugNoteMs)) {
            note(Text::tr("%1: waiting for the Kiv to be unplugged").arg(where));
            said = true;
        }
    }
    return false;
}

int32_t waitForKiv(KivtoolLink& l, bool next, int baud, QDateTime& at, QElapsedTimer& took) {
    bool said = false;
    bool announce = next;
    const std::vector<int> rates = loopRates(baud);
    for (size_t probe = 0; !l.waits().Unloading() && l.port().portOpen(); ++probe) {
        if (announce && !said) {
            note(Text::tr("Waiting for the next Kiv"));
            said = true;
        }
        at = QDateTime::currentDateTime();
        took.start();
        const int32_t id = next ? l.link().protocol().IdentifyForDownload(rates[probe % rates.size()])
                                : l.link().Find_tam(false);
        if (id != 0 && !l.waits().Unloading()) return id;
        announce = true;
        if (!next) l.waits().timedWaitUnlessUnloading(200);
    }
    return 0;
}

} // namespace kivtool
