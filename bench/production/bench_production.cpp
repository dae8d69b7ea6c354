// The production loop as an operator runs it: `kivtool program FILE --device PTY --count N`
// against `kivtool emulate --pty --units N --swap-ms S`, a bench of N Kivs where, after each
// restart that ends a download, no Kiv answers for S ms and then the next one does, at the
// rate it left the factory with. Each command is a process of its own, timed from outside.
//
// A unit costs what the loop adds for each Kiv after the first: (time for N Kivs - time for
// one) / (N - 1), which is one attempt, noticing that the Kiv was unplugged, the swap and
// finding the next one. It is set against the floor of one attempt on kivtool's path plus
// the swap, the time no Kiv can be programmed however fast the loop is.
#include "kivtoolrun.h"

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

Loop runLoop(const KivtoolBench& bench, const QString& file, int count, int swapMs, const QString& log) {
    Loop l;
    QFile::remove(log);
    KivtoolEmulator kiv;
    if (!bench.startEmulator(kiv, {QStringLiteral("-q"), QStringLiteral("--fault"), QStringLiteral("slow=0"),
                                   QStringLiteral("--units"), QString::number(count),
                                   QStringLiteral("--swap-ms"), QString::number(swapMs)})) {
        l.failure = kiv.errorString();
        return l;
    }
    const KivtoolRun r = bench.run({QStringLiteral("program"), file, QStringLiteral("--device"), kiv.pty(),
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
    const double floorS = KivtoolProgramFloorMs / 1000.0;
    std::printf("kivtool program --count N against kivtool emulate --units N --swap-ms S, from outside\n");
    std::printf("floor of one attempt on kivtool's path: %.3f s; a unit's target: floor + swap + 0.2 s\n",
                floorS);

    // One Kiv: no swap in it. Untimed first, which writes the device type table.
    runLoop(bench, file, 1, 0, log);
    std::vector<double> singles;
    for (int i = 0; i < singleRuns; ++i) {
        const Loop one = runLoop(bench, file, 1, 0, log);
        if (!one.failure.isEmpty()) {
            std::printf("one Kiv: %s\n", qPrintable(one.failure));
            return 1;
        }
        singles.push_back(one.ms);
    }
    const double singleMs = Median(singles);
    std::printf("one Kiv (--count 1), median of %d: %.3f s\n", singleRuns, singleMs / 1000.0);

    bool ok = true;
    for (const int swapMs : {300, 1000, 2000}) {
        const Loop loop = runLoop(bench, file, units, swapMs, log);
        if (!loop.failure.isEmpty()) {
            std::printf("swap %4d ms: %s\n", swapMs, qPrintable(loop.failure));
            ok = false;
            continue;
        }
        const double unitS = (loop.ms - singleMs) / (units - 1) / 1000.0;
        const double targetS = floorS + swapMs / 1000.0;
        std::printf("swap %4d ms: %d Kivs in %6.3f s; a unit %.3f s = %.3f x (floor + swap = %.3f s), "
                    "%+.3f s over it; attempt alone (log, median) %.3f s\n",
                    swapMs, units, loop.ms / 1000.0, unitS, unitS / targetS, targetS, unitS - targetS,
                    Median(loop.attemptSeconds));
    }
    return ok ? 0 : 1;
}
