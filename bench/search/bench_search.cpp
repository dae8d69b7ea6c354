// Four ports at once against one, measured in the same run with the real waits:
// - a search over four silent pseudo-terminals against a search over one;
// - programming four emulated Kivs, each on its own pseudo-terminal, against one;
// - the CPU time of each against its wall time;
// - on the virtual clock, the protocol time of a four-port search against one port's;
// - where kivtool is built, a user's search of one port, `kivtool search --device PTY`
//   against `kivtool emulate --pty`, timed from outside against the waits it requires.
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/programsidebyside.h"
#include "link/protocol/sidebyside.h"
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
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int runs = 2;

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

struct Figure {
    double wall = 1e18;
    double cpu = 0;
    bool ok = true;
    void take(double w, double c, bool good) {
        if (w < wall) {
            wall = w;
            cpu = c;
        }
        ok = ok && good;
    }
};

const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};

// A pseudo-terminal nobody answers on.
struct SilentPty {
    int master = -1;
    int slave = -1;
    QString path;
    SilentPty() {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) path = QString::fromLocal8Bit(name);
        // Whatever the search writes is read away, so the terminal never fills.
        if (master >= 0) fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~SilentPty() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    void drain() const {
        char buf[256];
        while (master >= 0 && ::read(master, buf, sizeof buf) > 0) {
        }
    }
};

// A search whose first `live` ports are the given devices, the others not there.
Figure searchOver(const std::vector<QString>& devices) {
    Figure f;
    for (int r = 0; r < runs; ++r) {
        QtWaits waits;
        ScriptedPrompts prompts;
        ThreadedLines lines([&](int i, Scheduler&) -> std::unique_ptr<CommPort> {
            return i < int(devices.size()) ? DevicePort(devices[size_t(i)]) : nullptr;
        });
        RoutedCommPort unused([](int) { return nullptr; });
        TamLink link(unused, waits, types, prompts);
        link.search().setSearchLines(&lines);
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        link.search().search_for_tam();
        const double wall = t.nsecsElapsed() / 1e6;
        bool ok = true;
        for (int i = 0; i < int(devices.size()); ++i)
            ok = ok && link.search().row(i).typeVisible &&
                 link.search().row(i).typeText == QLatin1String(TamProtocol::NoDevice);
        f.take(wall, cpuMs() - c0, ok);
    }
    return f;
}

QByteArray testImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 13 + 1);
    return image;
}

// Programs `count` emulated Kivs, each served on its own pty on this thread's event loop.
Figure programOver(int count) {
    Figure f;
    const QByteArray image = testImage();
    for (int r = 0; r < runs; ++r) {
        std::vector<std::unique_ptr<KivEmulatorPty>> servers;
        std::vector<QString> paths;
        for (int i = 0; i < count; ++i) {
            KivOptions o;
            o.faults.replyDelayMs = 0;
            servers.push_back(std::make_unique<KivEmulatorPty>(std::make_shared<KivEmulator>(o)));
            if (!servers.back()->open()) {
                std::fprintf(stderr, "pty: %s\n", qPrintable(servers.back()->errorString()));
                f.ok = false;
                return f;
            }
            paths.push_back(servers.back()->devicePath());
        }
        QtWaits waits;
        ScriptedPrompts prompts;
        prompts.answers.assign(size_t(count), PromptAnswer::No);
        ThreadedLines lines([&](int i, Scheduler&) { return DevicePort(paths[size_t(i)]); });
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        const auto results = ProgramKivsSideBySide(lines, count, waits, prompts, types, image);
        const double wall = t.nsecsElapsed() / 1e6;
        bool ok = WorstOutcome(results) == TamProtocol::Outcome::Programmed;
        for (auto& s : servers)
            ok = ok && s->emulator().image() == image;
        f.take(wall, cpuMs() - c0, ok);
    }
    return f;
}

// The protocol time of a search over `silent` silent emulated ports, on the virtual clock.
qint64 virtualSearchUs(int silent) {
    VirtualClock clock;
    VirtualWaits waits(clock);
    ScriptedPrompts prompts;
    VirtualLines lines(clock, [&](int i) -> std::unique_ptr<CommPort> {
        return i < silent ? std::make_unique<EmulatedCommPort>(clock, nullptr) : nullptr;
    });
    RoutedCommPort unused([](int) { return nullptr; });
    TamLink link(unused, waits, types, prompts);
    link.search().setSearchLines(&lines);
    link.search().search_for_tam();
    return clock.nowUs();
}

void report(const char* what, const Figure& one, const Figure& four, double target) {
    const double ratio = four.wall / one.wall;
    std::printf("%s\n", what);
    std::printf("  one port:   %8.1f ms wall, %6.1f ms CPU (%.2f%% of wall)%s\n", one.wall, one.cpu,
                100.0 * one.cpu / one.wall, one.ok ? "" : "  FAILED");
    std::printf("  four ports: %8.1f ms wall, %6.1f ms CPU (%.2f%% of wall)%s\n", four.wall, four.cpu,
                100.0 * four.cpu / four.wall, four.ok ? "" : "  FAILED");
    std::printf("  ratio four/one: %.3f (target <= %.1f); CPU/wall target < 5%%\n", ratio, target);
}

#ifdef SKE_BENCH_KIVTOOL
// The waits a search of one port with a Kiv on it requires: the 200 ms break, seven 10 ms
// request pauses at the first rate, and the 10 ms pause of the restart that ends the probe.
constexpr double kivtoolSearchFloorMs = 200 + 7 * 10 + 10;

// From the start of `kivtool search` to its end, process start and the device type table's
// load included; the emulated Kiv answers at once (--fault slow=0). False when a run failed.
bool kivtoolSearchFromOutside() {
    constexpr int outsideRuns = 7;
    KivtoolBench bench;
    KivtoolEmulator kiv;
    if (!bench.errorString().isEmpty() ||
        !bench.startEmulator(kiv,
                             {QStringLiteral("-q"), QStringLiteral("--fault"), QStringLiteral("slow=0")})) {
        std::printf("kivtool search from outside: %s\n",
                    qPrintable(bench.errorString().isEmpty() ? kiv.errorString() : bench.errorString()));
        return false;
    }
    const QStringList search = {QStringLiteral("search"), QStringLiteral("--device"), kiv.pty()};
    const QByteArray found = (kiv.pty() + QStringLiteral(": Serial Kiv ")).toLocal8Bit();
    // Untimed: the first run writes the device type table into the private store.
    bench.run(search);
    std::vector<double> walls;
    bool ok = true;
    for (int i = 0; i < outsideRuns; ++i) {
        const KivtoolRun r = bench.run(search);
        walls.push_back(r.ms);
        if (r.status != 0 || !r.out.startsWith(found)) {
            ok = false;
            std::printf("  kivtool search: %s\n", qPrintable(FailureText(r)));
        }
    }
    const double median = Median(walls);
    std::printf("kivtool search --device PTY against kivtool emulate --pty, from outside, %d runs\n",
                outsideRuns);
    std::printf("  floor: the break, seven request pauses and the restart's pause = %.0f ms\n",
                kivtoolSearchFloorMs);
    std::printf("  best %7.1f ms, median %7.1f ms = %.3f x floor%s\n",
                *std::min_element(walls.begin(), walls.end()), median, median / kivtoolSearchFloorMs,
                ok ? "" : "  FAILED");
    return ok;
}
#endif

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    std::vector<SilentPty> ptys(4);
    std::vector<QString> paths;
    for (const SilentPty& p : ptys) {
        if (p.path.isEmpty()) {
            std::fprintf(stderr, "cannot open a pseudo-terminal\n");
            return 1;
        }
        paths.push_back(p.path);
    }
    const Figure one = searchOver({paths[0]});
    for (const SilentPty& p : ptys)
        p.drain();
    const Figure four = searchOver(paths);
    report("search over silent ptys", one, four, 1.1);

    const Figure programOne = programOver(1);
    const Figure programFour = programOver(4);
    report("programming emulated Kivs on ptys", programOne, programFour, 1.1);

    const qint64 v1 = virtualSearchUs(1);
    const qint64 v4 = virtualSearchUs(4);
    std::printf("virtual clock: search protocol time one port %lld us, four ports %lld us: %s\n",
                static_cast<long long>(v1), static_cast<long long>(v4), v1 == v4 ? "equal" : "DIFFERENT");
#ifdef SKE_BENCH_KIVTOOL
    const bool outsideOk = kivtoolSearchFromOutside();
#else
    const bool outsideOk = true;
    std::printf("kivtool search from outside: kivtool is not built here, skipped\n");
#endif
    return one.ok && four.ok && programOne.ok && programFour.ok && v1 == v4 && outsideOk ? 0 : 1;
}
