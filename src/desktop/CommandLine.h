#pragma once
// graph2d's command line: --help and --version print and end the program
// before any window or display is touched; Qt's own options (-display,
// -platform, ...) are left to the application object; anything else is a
// usage error.

#include <QString>

namespace graph2d {

struct TCommandLine {
    enum class TRequest {
        Run,        // open the windows
        Print,      // print Text on standard output and end with 0 (--help, --version)
        UsageError, // print Text on standard error and end with 2
    };
    TRequest Request = TRequest::Run;
    QString Text;
};

// Reads the arguments of main; needs no application object.
TCommandLine ReadCommandLine(int argc, const char* const* argv);

} // namespace graph2d
