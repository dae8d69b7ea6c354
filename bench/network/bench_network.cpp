// A Kiv on the network: one programming attempt (Configure_Tam) with the real waits through
// ser2net's RFC 2217 accepter on 127.0.0.1, against the same over a local pseudo-terminal;
// the same through a relay that makes the round trip 30 ms; and four Kivs on four server
// ports programmed side by side, against one. Each emulated Kiv answers at once and reads
// the line settings ser2net gives its pseudo-terminal. Everything runs twice: on bare
// pseudo-terminals, where bytes take no time, and on paced ones, where each byte takes its
// time on the line at the rate in force as on a real line, for the Kiv on the local
// terminal and the Kiv behind ser2net alike.
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/rfc2217commport.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/scriptedprompts.h"
#include "support/ser2netrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {
constexpr int runs = 5;
constexpr int delayMs = 15; // each way
// Round trips a download cannot do without: one per block, the identification, the restart.
constexpr int blocksAndExchanges = 32 + 2;
const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};

std::shared_ptr<KivEmulator> promptKiv() {
    KivOptions o;
    o.faults.replyDelayMs = 0;
    return std::make_shared<KivEmulator>(o);
}

QByteArray testImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 13 + 1);
    image[9] = 2; // 9600: the Kiv listens there afterwards too
    return image;
}

// Milliseconds of one attempt on an open port; negative when it did not program.
double programOnce(CommPort& port, Waits& waits, Prompts& prompts) {
    TamLink link(port, waits, types, prompts);
    link.protocol().setImage(testImage());
    QElapsedTimer t;
    t.start();
    link.session().Configure_Tam();
    const double ms = t.nsecsElapsed() / 1e6;
    return link.protocol().lastOutcome() == TamProtocol::Outcome::Programmed ? ms : -ms;
}

// The best of runs attempts, each on a port made and opened afresh; -1 if any failed.
double best(const std::function<std::unique_ptr<CommPort>()>& make, qint64* rttUs = nullptr) {
    double b = 1e12;
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<CommPort> port = make();
        port->setPortOpen(true);
        if (!port->portOpen()) {
            std::printf("  cannot open: %s\n", qPrintable(port->errorString()));
            return -1;
        }
        if (rttUs)
            if (auto* net = dynamic_cast<Rfc2217CommPort*>(port.get())) *rttUs = net->roundTripUs();
        QtWaits waits;
        ScriptedPrompts prompts;
        const double ms = programOnce(*port, waits, prompts);
        port->setPortOpen(false);
        if (ms < 0) return -1;
        b = std::min(b, ms);
    }
    return b;
}

bool paced = false; // the pseudo-terminals started from now on

struct Served {
    std::shared_ptr<KivEmulator> kiv = promptKiv();
    KivEmulatorPty pty{kiv};
    Ser2netServer server;
    bool start() {
        pty.setCheckLine(true);
        pty.setPaceLine(paced);
        if (!pty.open()) return false;
        if (!server.start(pty.devicePath())) {
            std::printf("ser2net: %s\n", qPrintable(server.why()));
            return false;
        }
        return true;
    }
};

// One run of the three measures on newly started lines; false when one did not program.
bool measure() {
    Served one;
    if (!one.start()) return false;
    const double local = best([&] { return DevicePort(one.pty.devicePath()); });
    const double network = best([&] { return std::make_unique<Rfc2217CommPort>(one.server.url()); });
    std::printf("  local pseudo-terminal:            %7.1f ms\n", local);
    std::printf("  ser2net on 127.0.0.1:             %7.1f ms = %.3f x local (at most 1.10)\n", network,
                network / local);

    DelayRelay relay(one.server.port(), delayMs);
    qint64 rttUs = 0;
    const double far = best([&] { return std::make_unique<Rfc2217CommPort>(relay.url()); }, &rttUs);
    const double rtt = rttUs / 1000.0;
    const double trips = (far - local) / rtt;
    std::printf("  ser2net, %2.0f ms round trip:         %7.1f ms = local + %.1f round trips of %.1f ms "
                "(at most %d), %.2f per block\n",
                2.0 * delayMs, far, trips, rtt, blocksAndExchanges, trips / blocksAndExchanges);

    // Four Kivs, four servers, four lines side by side.
    std::vector<std::unique_ptr<Served>> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back(std::make_unique<Served>());
        if (!four.back()->start()) return false;
    }
    const double alone = best([&] { return std::make_unique<Rfc2217CommPort>(four[0]->server.url()); });
    ThreadedLines lines([&](int index, Scheduler&) -> std::unique_ptr<CommPort> {
        return std::make_unique<Rfc2217CommPort>(four[size_t(index)]->server.url());
    });
    double together = 1e12;
    for (int r = 0; r < runs; ++r) {
        QtWaits caller;
        ScriptedPrompts prompts;
        std::atomic<int> failed{0};
        QElapsedTimer t;
        t.start();
        lines.run(
            4, caller, prompts,
            [&](SideLine& line) {
                line.port.setPortOpen(true);
                if (!line.port.portOpen() || programOnce(line.port, line.waits, line.prompts) < 0) ++failed;
            },
            [](int) {});
        const double ms = t.nsecsElapsed() / 1e6;
        if (failed) {
            std::printf("  four side by side: %d of 4 did not program\n", int(failed));
            return false;
        }
        together = std::min(together, ms);
    }
    std::printf("  one Kiv through ser2net:          %7.1f ms\n", alone);
    std::printf("  four Kivs side by side:           %7.1f ms = %.3f x one (at most 1.15)\n", together,
                together / alone);
    return local > 0 && network > 0 && far > 0 && alone > 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (Ser2netServer::Program().isEmpty()) {
        std::printf("ser2net is not installed (scripts/install-deps.sh); nothing measured\n");
        return 0;
    }
    std::printf("one programming attempt, best of %d:\n", runs);
    for (const bool pacing : {false, true}) {
        paced = pacing;
        std::printf("%s:\n", pacing ? "paced lines (each byte its time at the rate in force)"
                                    : "bare pseudo-terminals (bytes take no time)");
        if (!measure()) return 1;
    }
    return 0;
}
