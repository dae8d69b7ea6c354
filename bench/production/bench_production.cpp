// The production loop as an operator runs it: `kivtool program FILE --device PTY --count N`
// against `kivtool emulate --pty --units N --swap-ms S`, a bench of N Kivs where, after each
// restart that ends a download, no Kiv answers for S ms and then the next one does, at the
// rate it left the factory with. Each command is a process of its own, timed from outside.
//
// A unit costs what the loop adds for each Kiv after the first: (time for N Kivs - time for
// one) / (N - 1), which is one attempt, noticing that the Kiv was unplugged, the swap and
// finding the next one. It is set against the floor of one attempt on kivtool's path plus
// the swap, the time no Kiv can be programmed however fast the loop is.
//
// `kivtool emulate --pty` cannot see the line's rate: once the swap is over its next unit
// answers whichever rate is being probed. On Linux the loop is also measured against a Kiv
// that answers only at its own rate (RatedKivPty), served by this bench on a thread.
#include "kivtoolrun.h"
#ifdef SKE_RATED_KIV
#include "ratedkivpty.h"
#endif

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

constexpr int units = 5;
constexpr int singleRuns = 3;

struct Loop {
    double ms = 0;
    std::vector<double> attemptSeconds; // from the log: each Kiv's own attempt
    QString failure;                    // empty when every Kiv was programmed
};

// `kivtool program --count` against the Kiv on pty.
Loop runLoop(const KivtoolBench& bench, const QString& file, int count, const QString& pty,
             const QString& log) {
    Loop l;
    QFile::remove(log);
    const KivtoolRun r = bench.run({QStringLiteral("program"), file, QStringLiteral("--device"), pty,
                                    QStringLiteral("--count"), QString::number(count),
                                    QStringLiteral("--log"), log, QStringLiteral("-q")});
    l.ms = r.ms;
    if (r.status != 0) l.failure = QStringLiteral("kivtool program: ") + FailureText(r);
    QFile f(log);
    if (f.open(QIODevice::ReadOnly)) {
        f.readLine(); // the header
        while (!f.atEnd()) {
            const QList<QByteArray> fields = f.readLine().trimmed().split(',');
            if (fields.size() < 6) continue;
            if (fields[3] != "programmed" && l.failure.isEmpty())
                l.failure = QStringLiteral("a Kiv was ") + fields[3];
            l.attemptSeconds.push_back(fields[4].toDouble());
        }
    }
    if (l.failure.isEmpty() && int(l.attemptSeconds.size()) != count)
        l.failure = QStringLiteral("the log has %1 Kivs, not %2").arg(l.attemptSeconds.size()).arg(count);
    return l;
}

// Against a bench of `count` Kivs served by `kivtool emulate --pty --units count --swap-ms`.
Loop emulateLoop(const KivtoolBench& bench, const QString& file, int count, int swapMs, const QString& log) {
    KivtoolEmulator kiv;
    if (!bench.startEmulator(kiv, {QStringLiteral("-q"), QStringLiteral("--fault"), QStringLiteral("slow=0"),
                                   QStringLiteral("--units"), QString::number(count),
                                   QStringLiteral("--swap-ms"), QString::number(swapMs)})) {
        Loop l;
        l.failure = kiv.errorString();
        return l;
    }
    return runLoop(bench, file, count, kiv.pty(), log);
}

#ifdef SKE_RATED_KIV
// Against a bench of `count` Kivs that answer only at their own rate.
Loop ratedLoop(const KivtoolBench& bench, const QString& file, int count, int swapMs, const QString& log) {
    KivOptions o;
    o.faults.replyDelayMs = 0;
    o.units = count;
    o.swapMs = swapMs;
    RatedKivPty kiv(o);
    if (!kiv.serve()) {
        Loop l;
        l.failure = QStringLiteral("cannot make a pseudo-terminal: ") + kiv.errorString();
        return l;
    }
    return runLoop(bench, file, count, kiv.path(), log);
}
#endif

using LoopRunner = Loop (*)(const KivtoolBench&, const QString&, int, int, const QString&);

// One Kiv, then a bench of `units` at each swap. False when a run failed.
bool measure(const char* title, LoopRunner loopOf, const KivtoolBench& bench, const QString& file,
             const QString& log) {
    const double floorS = KivtoolProgramFloorMs / 1000.0;
    std::printf("%s\n", title);
    std::vector<double> singles;
    for (int i = 0; i < singleRuns; ++i) {
        const Loop one = loopOf(bench, file, 1, 0, log);
        if (!one.failure.isEmpty()) {
            std::printf("  one Kiv: %s\n", qPrintable(one.failure));
            return false;
        }
        singles.push_back(one.ms);
    }
    const double singleMs = Median(singles);
    std::printf("  one Kiv (--count 1), median of %d: %.3f s\n", singleRuns, singleMs / 1000.0);
    bool ok = true;
    for (const int swapMs : {300, 1000, 2000}) {
        const Loop loop = loopOf(bench, file, units, swapMs, log);
        if (!loop.failure.isEmpty()) {
            std::printf("  swap %4d ms: %s\n", swapMs, qPrintable(loop.failure));
            ok = false;
            continue;
        }
        const double unitS = (loop.ms - singleMs) / (units - 1) / 1000.0;
        const double targetS = floorS + swapMs / 1000.0;
        std::printf("  swap %4d ms: %d Kivs in %6.3f s; a unit %.3f s = %.3f x (floor + swap = %.3f s), "
                    "%+.3f s over it; attempt alone (log, median) %.3f s\n",
                    swapMs, units, loop.ms / 1000.0, unitS, unitS / targetS, targetS, unitS - targetS,
                    Median(loop.attemptSeconds));
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    KivtoolBench bench;
    const QString file =
        bench.errorString().isEmpty() ? bench.newConfiguration(QStringLiteral("bench.trs")) : QString();
    if (file.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(bench.errorString()));
        return 1;
    }
    const QString log = bench.folder() + QStringLiteral("/kivs.csv");
    std::printf("kivtool program --count N against a bench of N emulated Kivs, from outside\n");
    std::printf("floor of one attempt on kivtool's path: %.3f s; a unit's target: floor + swap + 0.2 s\n",
                KivtoolProgramFloorMs / 1000.0);
    // Untimed: the first run writes the device type table into the private store.
    emulateLoop(bench, file, 1, 0, log);
    bool ok =
        measure("kivtool emulate --pty --units N --swap-ms S (answers at any rate once the swap is over):",
                emulateLoop, bench, file, log);
#ifdef SKE_RATED_KIV
    ok =
        measure("a Kiv that answers only at its own rate, 9600 (this bench's own pty, same units and swaps):",
                ratedLoop, bench, file, log) &&
        ok;
#else
    std::printf("a Kiv that answers only at its own rate: only on Linux, skipped\n");
#endif
    return ok ? 0 : 1;
}
