// Benchmark of one programming attempt (Configure_Tam) with the real waits: over a
// pseudo-terminal served by an in-process emulated Kiv when this build has a serial
// backend, and over the in-process emulated port in any case. Where kivtool is built, also
// kivtool's own path measured from outside: `kivtool program FILE --device PTY` against
// `kivtool emulate --pty`, each a process of its own.
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/scriptedprompts.h"
#ifdef SKE_BENCH_KIVTOOL
#include "kivtoolrun.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// The waits one attempt cannot do without: the 200 ms break, seven 10 ms request pauses
// at the first rate, 32 blocks after a 10 ms pause each, and the restart's 10 ms pause.
constexpr double floorMs = 200 + 7 * 10 + 32 * 10 + 10;
constexpr int runs = 5;
// kivtool opens the port once and gives it the link's 100 ms to settle before the attempt.
constexpr double openMs = 100;
constexpr double kivtoolFloorMs = openMs + floorMs;

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// A Kiv that answers at once: the figures then show the waits' own overhead.
std::shared_ptr<KivEmulator> promptKiv() {
    KivOptions o;
    o.faults.replyDelayMs = 0;
    return std::make_shared<KivEmulator>(o);
}

QByteArray testImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 13 + 1);
    return image;
}

struct Result {
    double wall = 0;
    double cpu = 0;
    bool ok = false;
};

Result programOnce(CommPort& port, const QByteArray& image) {
    QtWaits waits;
    const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};
    ScriptedPrompts prompts;
    TamLink link(port, waits, types, prompts);
    link.protocol().setImage(image);
    port.setPortOpen(true);
    const double c0 = cpuMs();
    QElapsedTimer t;
    t.start();
    link.session().Configure_Tam();
    Result r;
    r.wall = t.nsecsElapsed() / 1e6;
    r.cpu = cpuMs() - c0;
    r.ok = link.protocol().lastOutcome() == TamProtocol::Outcome::Programmed;
    port.setPortOpen(false);
    return r;
}

void report(const char* what, std::vector<Result> rs) {
    std::sort(rs.begin(), rs.end(), [](const Result& a, const Result& b) { return a.wall < b.wall; });
    const Result& best = rs.front();
    const Result& median = rs[rs.size() / 2];
    int failed = 0;
    for (const Result& r : rs)
        failed += r.ok ? 0 : 1;
    std::printf("%-34s best %7.1f ms = %.3f x floor, median %7.1f ms = %.3f x floor, CPU %.1f%% of wall%s\n",
                what, best.wall, best.wall / floorMs, median.wall, median.wall / floorMs,
                100.0 * median.cpu / median.wall, failed ? " (SOME ATTEMPTS FAILED)" : "");
}

#ifdef SKE_BENCH_KIVTOOL
static_assert(kivtoolFloorMs == KivtoolProgramFloorMs, "one floor for kivtool's program path");

// kivtool's real path, timed from outside from the start of `kivtool program` to its end,
// process start and the device type table's load included. The emulated Kiv answers at
// once (--fault slow=0), as the in-process one above does.
void kivtoolFromOutside() {
    constexpr int outsideRuns = 7;
    KivtoolBench bench;
    const QString file =
        bench.errorString().isEmpty() ? bench.newConfiguration(QStringLiteral("bench.trs")) : QString();
    if (file.isEmpty()) {
        std::printf("kivtool from outside: %s\n", qPrintable(bench.errorString()));
        return;
    }
    KivtoolEmulator kiv;
    if (!bench.startEmulator(kiv,
                             {QStringLiteral("-q"), QStringLiteral("--fault"), QStringLiteral("slow=0")})) {
        std::printf("kivtool from outside: %s\n", qPrintable(kiv.errorString()));
        return;
    }
    const QStringList program = {QStringLiteral("program"), file, QStringLiteral("--device"), kiv.pty(),
                                 QStringLiteral("-q")};
    // Untimed: the first run writes the device type table into the private store.
    const KivtoolRun first = bench.run(program);
    if (first.status != 0) {
        std::printf("kivtool program: %s\n", qPrintable(FailureText(first)));
        return;
    }
    std::vector<double> starts;
    std::vector<double> walls;
    int failed = 0;
    for (int i = 0; i < outsideRuns; ++i) {
        const KivtoolRun start = bench.run({QStringLiteral("--version")});
        if (start.status == 0) starts.push_back(start.ms);
        const KivtoolRun r = bench.run(program);
        walls.push_back(r.ms);
        if (r.status != 0) {
            ++failed;
            std::printf("  kivtool program: %s\n", qPrintable(FailureText(r)));
        }
    }
    const double median = Median(walls);
    const double best = *std::min_element(walls.begin(), walls.end());
    std::printf("kivtool program --device PTY against kivtool emulate --pty, from outside, %d runs:\n",
                outsideRuns);
    std::printf("  floor: the port's 100 ms after it opens + %.0f ms = %.0f ms\n", floorMs, kivtoolFloorMs);
    std::printf("  best %7.1f ms = %.3f x floor, median %7.1f ms = %.3f x floor%s\n", best,
                best / kivtoolFloorMs, median, median / kivtoolFloorMs, failed ? " (SOME RUNS FAILED)" : "");
    std::printf("  of which a process's start and end (median of kivtool --version): %.1f ms\n",
                Median(starts));
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QByteArray image = testImage();
    std::printf("floor: the waits one programming attempt requires = %.0f ms\n", floorMs);

    {
        QtScheduler scheduler;
        auto kiv = promptKiv();
        std::vector<Result> rs;
        for (int i = 0; i < runs; ++i) {
            EmulatedCommPort port(scheduler, kiv);
            port.setModelLineTime(false);
            rs.push_back(programOnce(port, image));
        }
        report("in-process emulated port:", rs);
    }

    {
        auto kiv = promptKiv();
        KivEmulatorPty server(kiv);
        if (!server.open()) {
            std::printf("pseudo-terminal: cannot create one: %s\n", qPrintable(server.errorString()));
        } else if (!DevicePort(server.devicePath())) {
            std::printf("pseudo-terminal: no serial backend in this build, skipped\n");
        } else {
            std::vector<Result> rs;
            for (int i = 0; i < runs; ++i) {
                std::unique_ptr<CommPort> port = DevicePort(server.devicePath());
                rs.push_back(programOnce(*port, image));
            }
            report("pseudo-terminal, serial backend:", rs);
        }
    }

    {
        // Protocol time of a search over four silent ports, against ~1.4 s a port.
        VirtualClock clock;
        VirtualWaits waits(clock);
        const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};
        ScriptedPrompts prompts;
        RoutedCommPort port([&](int) { return std::make_unique<EmulatedCommPort>(clock, nullptr); });
        TamLink link(port, waits, types, prompts);
        QElapsedTimer t;
        t.start();
        link.search().search_for_tam();
        const double real = t.nsecsElapsed() / 1e6;
        const double protocol = double(waits.nowMs());
        std::printf("search of four silent ports:       %.0f ms of protocol time = %.3f x 4 x 1400 ms "
                    "(%.2f ms real on the virtual clock)\n",
                    protocol, protocol / (4 * 1400.0), real);
    }
#ifdef SKE_BENCH_KIVTOOL
    kivtoolFromOutside();
#else
    std::printf("kivtool from outside: kivtool is not built here, skipped\n");
#endif
    return 0;
}
