// Holds the clipboard open for the given number of seconds, as a busy program
// may, so that the end-to-end test can see what graph2d.exe does when it
// cannot have it. Prints "held" once the clipboard is open.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: graph2d-clipboard-holder SECONDS\n", stderr);
        return 2;
    }
    const long seconds = std::strtol(argv[1], nullptr, 10);
    if (OpenClipboard(nullptr) == 0) {
        std::fprintf(stderr, "cannot open the clipboard: error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(seconds) * 1000U);
    CloseClipboard();
    return 0;
}
