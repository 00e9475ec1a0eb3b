/*
 * Runs a shell command, taking standard output through a pipe and standard error through a file,
 * and returns both with the exit status.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace graph2d::testing_support {

RunResult RunProgram(const std::string& program, const std::string& arguments,
                     const std::filesystem::path& errFile, TRunOn where) {
    // GRAPH2D_EMULATOR: the emulator's command words, empty in a native build.
    const std::string emulator = where == TRunOn::ThisBuild ? GRAPH2D_EMULATOR " " : "";
    const std::string command =
        emulator + ShellQuoted(program) + " " + arguments + " 2>" + ShellQuoted(errFile.string());
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.Out.append(buffer.data(), n);
    // pclose waits for the command to end, so the error file is complete before it is read below.
    const int raw = ::pclose(pipe);
    result.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.Err = text.str();
    return result;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // No single quote can stand inside single quotes, so the string closes, adds an escaped
        // quote and reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace graph2d::testing_support
