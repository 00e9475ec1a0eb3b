#pragma once
// Runs a program of the build as a user would, for tests of whole programs.

#include <filesystem>
#include <string>

namespace graph2d::testing_support {

struct RunResult {
    int Status = -1; // the exit status, -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// Where a program runs: one of this build under the build's emulator, if it
// is a cross build; one of the build machine as it is.
enum class TRunOn { ThisBuild, BuildMachine };

// Runs `program` with `arguments` (already quoted for the shell); its standard
// error passes through `errFile`, which is overwritten.
RunResult RunProgram(const std::string& program, const std::string& arguments,
                     const std::filesystem::path& errFile, TRunOn where = TRunOn::ThisBuild);

// `text` in single quotes for the shell.
std::string ShellQuoted(const std::string& text);

} // namespace graph2d::testing_support
