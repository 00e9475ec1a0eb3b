#pragma once
// What graph2d-render needs from the operating system beyond standard C++,
// one file per system: ProgramPlatformPosix.cpp and ProgramPlatformWindows.cpp
// (with GnuLongOptions.cpp).

#include <getopt.h>

#include <string>
#include <vector>

namespace graph2d::render {

// The program's arguments as UTF-8 text, the program's name first. POSIX
// hands them over as they are; Windows from its wide command line, so that
// formulas and file names in any script arrive whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes standard output and standard error pass bytes as they are: Windows'
// text mode would write CR LF for every LF of the CSV and the messages.
void UseBinaryStandardStreams();

// getopt_long as the GNU C library reads a command line, its messages
// included, over the C library's optind, optarg and optopt. MinGW-w64's own
// words its messages differently, so Windows has GNU's behaviour in
// GnuLongOptions.cpp.
int GetoptLong(int argc, char** argv, const char* shortOptions, const option* longOptions);

} // namespace graph2d::render
