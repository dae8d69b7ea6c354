// The programming dialog as a user drives it: from a click on "Program Kiv" to the end of
// the attempt ("All sent ok"), with the real waits, over the built-in emulated Kiv on
// port 1, on the offscreen platform unless a display is named. Printed against the waits
// the protocol requires, with the share of the program's CPU time.
#include "link/devicetypes/tamtypes.h"
#include "link/protocol/deviceports.h"
#include "link/protocol/portfactory.h"
#include "link/ui/tamcomms.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// The break, seven request pauses, 32 block pauses and the restart's pause (600 ms), and
// the 100 ms the port is given after it opens.
constexpr double floorMs = 200 + 7 * 10 + 32 * 10 + 10 + 100;
constexpr int runs = 5;

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// The offscreen platform's note on every window shown says nothing about the figures.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints"))) return;
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietPlatform);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DevicePorts ports({}, [](int n) { return n == 1 ? QStringLiteral("emulator") : QString(); });
    // An emulated Kiv that answers at once: the figures show the dialog's own cost.
    ports.factory.emulator(1)->options().faults.replyDelayMs = 0;
    TamLink link(ports.factory);
    const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};
    QByteArray image(256, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + 1);
    image[9] = 2; // the Kiv keeps listening at 9600, so every run finds it at the first rate

    std::vector<double> walls;
    std::vector<double> cpus;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        ScriptedPrompts prompts; // "Program another kiv" is answered No, its default
        TamComms dialog(link.port(), link.waits(), types, prompts, image);
        dialog.show();
        dialog.Form_Activate();
        QRadioButton* port1 = dialog.PortOption(0);
        if (!port1 || !port1->isEnabled()) {
            std::printf("bench_window: the search found no Kiv on port 1\n");
            return 1;
        }
        port1->click();
        const double c0 = cpuMs();
        QElapsedTimer t;
        t.start();
        dialog.ProgramTam()->click();
        walls.push_back(t.nsecsElapsed() / 1e6);
        cpus.push_back(cpuMs() - c0);
        // The attempt ends with the question titled "All sent ok".
        bool allSent = false;
        for (const ScriptedPrompts::Shown& s : prompts.shown)
            allSent = allSent || s.title == QLatin1String("All sent ok");
        if (!allSent) ++failed;
    }
    std::vector<double> sorted = walls;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double cpu = 0;
    for (size_t i = 0; i < walls.size(); ++i)
        if (walls[i] == median) cpu = cpus[i];
    std::printf("programming dialog, Program Kiv to the end of the attempt, %d runs:\n", runs);
    std::printf("  floor: the port's 100 ms after it opens + %.0f ms = %.0f ms\n", floorMs - 100, floorMs);
    std::printf("  best %7.1f ms = %.3f x floor, median %7.1f ms = %.3f x floor, CPU %.1f%% of wall%s",
                sorted.front(), sorted.front() / floorMs, median, median / floorMs, 100.0 * cpu / median,
                failed ? " (SOME ATTEMPTS FAILED)" : "");
    std::printf("\n");
    return failed ? 1 : 0;
}
