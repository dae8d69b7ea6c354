// Start-up benchmark: serial-kiv-editor against a bare Qt Widgets window, each started as
// a user starts it, on an X server of the benchmark's own (Xvfb on a free display).
// Measured from outside, so the program carries nothing for it:
// - time from spawn to the first top-level window with the program's title being mapped,
//   seen as a MapNotify on the root window;
// - peak resident memory (VmHWM) once the program has gone idle after that, i.e. after
//   its first paint.
// Runs alternate in the same session; prints medians and ratios.
//
// usage: bench_startup [runs]   (default 15)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Both windows carry this title (the editor's is "Serial Kiv Editor <version>").
const char* const Title = "Serial Kiv Editor";

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window may be gone by the time its name is asked for; that is no reason to stop.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// A pipe end the child must not hold is closed in it; all others are inherited as they are.
pid_t spawn(const char* program, std::vector<const char*> args, int closeFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Qt's and Xvfb's notices would drown the figures.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
    args.insert(args.begin(), program);
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc =
        posix_spawnp(&pid, program, &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(rc));
        return -1;
    }
    return pid;
}

void reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// An Xvfb of our own; Xvfb picks a free display and writes its number once it listens.
struct XServer {
    pid_t pid = -1;
    std::string display;

    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        pid = spawn("Xvfb", {"-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                    fds[0]);
        close(fds[1]);
        std::string number;
        const auto start = Clock::now();
        while (pid > 0 && msSince(start) < 10000) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            const ssize_t n = read(fds[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            reap(pid);
        }
    }
};

struct Run {
    double mappedMs = 0; // spawn to the MapNotify of the titled window
    long peakKb = 0;     // VmHWM once idle after mapping
    bool ok = false;
};

bool childGone(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// User plus system CPU time of a process, in clock ticks; -1 when it cannot be read.
long cpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')'); // the name may hold blanks
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

long peakResidentKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Waits until the process has used no CPU for 200 ms (its first paint is over), at most 5 s.
void waitUntilIdle(pid_t pid) {
    const auto start = Clock::now();
    long last = cpuTicks(pid);
    int quiet = 0;
    while (quiet < 4 && msSince(start) < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long now = cpuTicks(pid);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

bool isTitled(Display* dpy, Window w) {
    char* name = nullptr;
    bool titled = false;
    if (XFetchName(dpy, w, &name) && name) {
        titled = std::strstr(name, Title) != nullptr;
        XFree(name);
    }
    return titled;
}

Run runOnce(Display* dpy, const char* program) {
    Run r;
    XSync(dpy, True); // what the previous run left behind
    const auto start = Clock::now();
    const pid_t pid = spawn(program, {});
    if (pid < 0) return r;
    bool mapped = false, gone = false;
    while (!mapped && !gone && msSince(start) < 20000) {
        while (!mapped && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && isTitled(dpy, e.xmap.window)) {
                r.mappedMs = msSince(start);
                mapped = true;
            }
        }
        if (mapped) break;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 20);
        gone = childGone(pid);
    }
    if (gone) return r;
    if (mapped) {
        waitUntilIdle(pid);
        r.peakKb = peakResidentKb(pid);
    }
    kill(pid, SIGTERM);
    reap(pid);
    r.ok = mapped && r.peakKb > 0;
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

    XServer server;
    if (!server.start()) {
        std::fprintf(stderr, "cannot start Xvfb (package xvfb)\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    Display* dpy = XOpenDisplay(server.display.c_str());
    if (!dpy) {
        std::fprintf(stderr, "cannot open display %s\n", server.display.c_str());
        return 1;
    }
    // No window manager: top-level windows are children of the root and map there.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    // The editor writes the device type table under XDG_CONFIG_DIRS; keep it in a scratch folder.
    char scratch[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_CONFIG_DIRS", scratch, 1);
    setenv("XDG_RUNTIME_DIR", scratch, 1);

    std::vector<double> editorMs, bareMs, editorKb, bareKb;
    // One warm-up each, so both start from the same file cache.
    runOnce(dpy, SKE_BARE_PROGRAM);
    runOnce(dpy, SKE_EDITOR_PROGRAM);
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        const Run bare = runOnce(dpy, SKE_BARE_PROGRAM);
        const Run editor = runOnce(dpy, SKE_EDITOR_PROGRAM);
        if (!bare.ok || !editor.ok) {
            std::fprintf(stderr, "a run did not map its window (bare %d, editor %d)\n", bare.ok, editor.ok);
            failed = 1;
            break;
        }
        bareMs.push_back(bare.mappedMs);
        editorMs.push_back(editor.mappedMs);
        bareKb.push_back(static_cast<double>(bare.peakKb));
        editorKb.push_back(static_cast<double>(editor.peakKb));
    }
    XCloseDisplay(dpy);
    std::system((std::string("rm -rf ") + scratch).c_str());
    if (failed) return 1;

    const double tE = median(editorMs), tB = median(bareMs);
    const double mE = median(editorKb), mB = median(bareKb);
    std::printf("start-up, %d runs each, xcb on Xvfb %s (medians)\n", runs, server.display.c_str());
    std::printf(
        "  time to first window mapped: editor %.1f ms, bare Qt window %.1f ms, ratio %.2f (target <= 1.3)\n",
        tE, tB, tE / tB);
    std::printf("  peak memory (VmHWM), idle:  editor %.0f KiB, bare Qt window %.0f KiB, ratio %.2f (target "
                "<= 1.3)\n",
                mE, mB, mE / mB);
    return 0;
}
