// Start-up benchmark: time from process start to the first painted window, and peak
// resident memory, of serial-kiv-editor against a bare Qt Widgets window, both on the
// offscreen platform, alternating runs in the same session. Prints medians and ratios.
//
// usage: bench_startup [runs]   (default 15)
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double shownMs = 0; // spawn to the "shown" line
    long peakKb = 0;    // ru_maxrss: the child's VmHWM at its end
    bool ok = false;
};

Run runOnce(const char* program) {
    Run r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The offscreen platform's notices would drown the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(rc));
        return r;
    }
    std::string text;
    char buf[256];
    bool shown = false;
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (!shown && text.find("shown\n") != std::string::npos) {
            shown = true;
            r.shownMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.peakKb = usage.ru_maxrss;
    r.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // The editor writes the device type table under XDG_CONFIG_DIRS; keep it in a scratch folder.
    QTemporaryDir scratch;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SKE_QUIT_AFTER_SHOW", "1", 1);
    setenv("XDG_CONFIG_DIRS", QDir::toNativeSeparators(scratch.path()).toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit().constData(), 1);

    std::vector<double> editorMs, bareMs, editorKb, bareKb;
    // One warm-up each, so both start from the same file cache.
    runOnce(SKE_BARE_PROGRAM);
    runOnce(SKE_EDITOR_PROGRAM);
    for (int i = 0; i < runs; ++i) {
        const Run bare = runOnce(SKE_BARE_PROGRAM);
        const Run editor = runOnce(SKE_EDITOR_PROGRAM);
        if (!bare.ok || !editor.ok) {
            std::fprintf(stderr, "a run did not show its window (bare %d, editor %d)\n", bare.ok, editor.ok);
            return 1;
        }
        bareMs.push_back(bare.shownMs);
        editorMs.push_back(editor.shownMs);
        bareKb.push_back(static_cast<double>(bare.peakKb));
        editorKb.push_back(static_cast<double>(editor.peakKb));
    }

    const double tE = median(editorMs), tB = median(bareMs);
    const double mE = median(editorKb), mB = median(bareKb);
    std::printf("start-up, %d runs each, offscreen (medians)\n", runs);
    std::printf(
        "  time to first shown window: editor %.1f ms, bare Qt window %.1f ms, ratio %.2f (target <= 1.3)\n",
        tE, tB, tE / tB);
    std::printf("  peak memory (VmHWM):        editor %.0f KiB, bare Qt window %.0f KiB, ratio %.2f (target "
                "<= 1.3)\n",
                mE, mB, mE / mB);
    return 0;
}
