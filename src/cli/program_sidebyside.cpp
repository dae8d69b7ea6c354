// kivtool program with several --port and --device: a Kiv on each at once.
#include "cli/program.h"

#include "cli/console.h"
#include "cli/kivtool.h"
#include "link/protocol/productionlog.h"

namespace kivtool {

int programSideBySide(const QString& file, const std::vector<KivPlace>& places, const QByteArray& image,
                      std::vector<ProgramUnit>& units) {
    DevicePorts ports;
    TamLink link(ports.factory, PlacesMaker(places, ports.factory));
    Waits& waits = link.waits();
    SideBySidePrompts prompts;
    std::vector<int> shownStep(places.size(), -1);
    ProgramSideBySideView view;
    std::vector<bool> notOpen(places.size(), false);
    view.attemptStarting = [&](int i, const QString& portError) {
        // A port that did not open shows no progress, only its summary.
        notOpen[size_t(i)] = !portError.isEmpty();
        if (portError.isEmpty()) note(Text::tr("programming %1 on %2").arg(file, places[size_t(i)].name()));
    };
    view.progress = [&](int i, const QString& label, int value) {
        const int step = qBound(0, value / 100, 10);
        if (quiet() || notOpen[size_t(i)] || step == shownStep[size_t(i)]) return;
        shownStep[size_t(i)] = step;
        err() << Printable(places[size_t(i)].name() + QStringLiteral(": ") + label) << Qt::endl;
    };
    StopSignals stop([&] { waits.setUnloading(true); });
    const std::vector<KivProgramming> results =
        ProgramKivsSideBySide(*link.lines(), int(places.size()), waits, prompts, deviceTypes(), image, view);
    bool allProgrammed = true;
    for (size_t i = 0; i < results.size(); ++i) {
        const KivProgramming& r = results[i];
        const QString where = places[i].name();
        units.push_back(ProgramUnit{places[i].port, places[i].device.isEmpty() ? r.device : places[i].device,
                                    r.attempt, r.failedBlock});
        if (r.outcome == TamProtocol::Outcome::Programmed) {
            if (!quiet()) err() << Printable(Text::tr("%1: programmed").arg(where)) << Qt::endl;
            continue;
        }
        allProgrammed = false;
        QString why = r.outcome == TamProtocol::Outcome::PortNotOpen && !r.portError.isEmpty() ? r.portError
                                                                                               : r.message;
        // The device once: a device's own reason starts with its path.
        if (why.startsWith(where + QStringLiteral(": "))) why = why.mid(where.size() + 2);
        if (r.leftUnprogrammed && r.outcome == TamProtocol::Outcome::Interrupted)
            why = Text::tr("stopped while programming: the Kiv was left unprogrammed and will not work "
                           "until it is programmed again");
        else if (r.leftUnprogrammed)
            // The failure's reason, then what it leaves the Kiv in, the device once.
            why += (why.isEmpty() ? QString() : QStringLiteral("; ")) +
                   TamProtocol::LeftUnprogrammedText(where).mid(where.size() + 2);
        const QString word = ProductionLog::OutcomeWord(r.outcome);
        err() << Printable(why.isEmpty() ? QStringLiteral("%1: %2").arg(where, word)
                                         : QStringLiteral("%1: %2 (%3)").arg(where, why, word))
              << Qt::endl;
    }
    return allProgrammed ? ExitOk : exitFor(WorstOutcome(results));
}

} // namespace kivtool
