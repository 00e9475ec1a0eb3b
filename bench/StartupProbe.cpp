// startup_probe: how long a program takes from its start until its windows
// are on the screen. Watches the X display for top-level windows being mapped,
// starts the program, stops the clock when the given number of its windows are
// mapped and painted (the screen must be black where nothing is painted, as an
// empty Xvfb screen is), then ends the program. Prints one time in
// milliseconds per run: the wall-clock time and the processor time the program
// used until then, which varies less on a busy machine.
//
// usage: startup_probe [--term] RUNS WINDOWS PROGRAM [ARGUMENTS...]
//
// --term ends the program with SIGTERM instead of SIGKILL, so that a profiler
// it runs under (valgrind --tool=callgrind) writes out what it counted up to
// the first picture; it also waits longer for a program slowed down so.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// A program that shows nothing in this time counts as failed.
constexpr std::chrono::seconds kDeadline{20};
constexpr std::chrono::seconds kProfiledDeadline{300};

// Drops events left over from an earlier run.
void Drain(Display* display) {
    XSync(display, False);
    XEvent event;
    while (XPending(display) > 0)
        XNextEvent(display, &event);
}

// Whether the window shows something other than the black of the empty
// screen at its centre, that is, whether the program has painted it.
bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const bool painted = (XGetPixel(image, 0, 0) & 0xffffff) != 0;
    XDestroyImage(image);
    return painted;
}

struct Timing {
    double WallMs = -1; // until shown; negative when the program ended or hung first
    double CpuMs = -1;  // processor time the program used until then (user + system)
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// One run: the time until Windows top-level windows were mapped and painted.
Timing TimeOneStart(Display* display, int windows, char** command, bool profiled) {
    const std::chrono::seconds deadline = profiled ? kProfiledDeadline : kDeadline;
    Drain(display);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        std::perror("startup_probe: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup_probe: fork");
        return {};
    }
    std::vector<Window> mapped;
    int status = 0;
    const Window root = DefaultRootWindow(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root &&
                !event.xmap.override_redirect)
                mapped.push_back(event.xmap.window);
        }
        if (static_cast<int>(mapped.size()) >= windows &&
            std::all_of(mapped.begin(), mapped.end(),
                        [&](Window window) { return Painted(display, window); }))
            break;
        if (waitpid(child, &status, WNOHANG) == child)
            return {};
        if (Clock::now() - start > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return {};
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 1);
    }
    Timing timing;
    timing.WallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Stopped at once, so that its processor time is that of the start-up.
    kill(child, profiled ? SIGTERM : SIGKILL);
    rusage usage{};
    wait4(child, &status, 0, &usage);
    timing.CpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return timing;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool profiled = argc > 1 && std::strcmp(argv[1], "--term") == 0;
    if (profiled) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe [--term] RUNS WINDOWS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int windows = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (int run = 0; run < runs; ++run) {
        const Timing timing = TimeOneStart(display, windows, argv + 3, profiled);
        std::printf("%.2f %.2f\n", timing.WallMs, timing.CpuMs);
    }
    XCloseDisplay(display);
    return 0;
}
