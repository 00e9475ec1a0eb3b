/*
 * Passes arguments and option scanning straight through; POSIX streams have no text mode, so
 * nothing needs switching there.
 */
#include "render/ProgramPlatform.h"

namespace graph2d::render {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseBinaryStandardStreams() {}

int GetoptLong(int argc, char** argv, const char* shortOptions, const option* longOptions) {
    return getopt_long(argc, argv, shortOptions, longOptions, nullptr);
}

} // namespace graph2d::render
