// kivtool-independent benchmark of one programming attempt (Configure_Tam) with the real
// waits: over a pseudo-terminal served by an in-process emulated Kiv when this build has
// a serial backend, and over the in-process emulated port in any case.
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/portfactory.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/scriptedprompts.h"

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
    link.setImage(image);
    port.setPortOpen(true);
    const double c0 = cpuMs();
    QElapsedTimer t;
    t.start();
    link.Configure_Tam();
    Result r;
    r.wall = t.nsecsElapsed() / 1e6;
    r.cpu = cpuMs() - c0;
    r.ok = link.lastOutcome() == TamLink::Outcome::Programmed;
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
        link.search_for_tam();
        const double real = t.nsecsElapsed() / 1e6;
        const double protocol = double(waits.nowMs());
        std::printf("search of four silent ports:       %.0f ms of protocol time = %.3f x 4 x 1400 ms "
                    "(%.2f ms real on the virtual clock)\n",
                    protocol, protocol / (4 * 1400.0), real);
    }
    return 0;
}
