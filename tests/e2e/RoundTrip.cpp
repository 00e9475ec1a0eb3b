// Waits until an X client has handled every event that reached it before
// now, so that the end-to-end test can look for what it did, or did not do,
// without a fixed pause:
//
//   e2e_round_trip program WINDOW SECONDS
//       the program answers a ping sent to its window WINDOW from its event loop;
//   e2e_round_trip window-manager SECONDS
//       the window manager answers a frame request for a window of this
//       tool's own, made and destroyed here, whose id it prints: a listener
//       to the root's changes has seen all that came before once it reports
//       that window's end.
//
// Exits with 0 once answered, 1 when the time runs out, 2 on a usage error.

#include "XDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
    const char* display = std::getenv("DISPLAY");
    const bool program = argc == 4 && std::strcmp(argv[1], "program") == 0;
    const bool windowManager = argc == 3 && std::strcmp(argv[1], "window-manager") == 0;
    if ((!program && !windowManager) || display == nullptr) {
        std::fputs("usage: e2e_round_trip program WINDOW SECONDS | window-manager SECONDS"
                   " (on DISPLAY)\n",
                   stderr);
        return 2;
    }
    const int timeoutMs = std::atoi(argv[argc - 1]) * 1000;
    const graph2d::test::XDisplay x(display);
    if (!x.Connected()) {
        std::fprintf(stderr, "e2e_round_trip: cannot open display %s\n", display);
        return 2;
    }
    if (program)
        return x.Ping(std::strtoul(argv[2], nullptr, 0), timeoutMs) ? 0 : 1;
    unsigned long asked = 0;
    const bool answered = x.WindowManagerAnswers(timeoutMs, &asked);
    std::printf("0x%lx\n", asked);
    return answered ? 0 : 1;
}
