// Two graph2d-render programs (a Windows build's under its emulator, and the
// build machine's) on the command lines of UsageArguments.tsv: the same exit
// status, standard output and standard error, byte for byte, and no picture.

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"
#include "support/TableFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace graph2d::testing_support;

namespace {

// Each table row becomes one test, which runs the reference program, then the compared one, and
// checks the two results against each other. Both runs send standard error to one scratch file, so
// they must stay in sequence: the first text is in memory before the second run overwrites it.
struct TCommandLine {
    std::string Name;
    std::string Arguments;
};

void PrintTo(const TCommandLine& line, std::ostream* out) {
    *out << line.Name;
}

std::vector<TCommandLine> ReadCommandLines() {
    std::vector<TCommandLine> lines;
    for (const std::vector<std::string>& f : ReadTableFile(GRAPH2D_USAGE_ARGUMENTS, 2))
        lines.push_back({f[0], f[1]});
    // An empty table would leave nothing to compare, so it is an error.
    if (lines.empty())
        throw std::runtime_error("no command lines in " GRAPH2D_USAGE_ARGUMENTS);
    return lines;
}

class UsageAgreement : public testing::TestWithParam<TCommandLine> {
  protected:
    RunResult Run(const char* program, TRunOn where, const std::string& picture) {
        // The row's arguments go in unquoted so that the shell splits them into words.
        return RunProgram(program,
                          "--output " + ShellQuoted((dir_ / picture).string()) + " " +
                              GetParam().Arguments,
                          dir_ / "stderr", where);
    }

    ScratchFolder dir_;
};

TEST_P(UsageAgreement, SameStatusAndTexts) {
    const RunResult reference =
        Run(GRAPH2D_RENDER_REFERENCE, TRunOn::BuildMachine, "reference.png");
    const RunResult compared = Run(GRAPH2D_RENDER_COMPARED, TRunOn::ThisBuild, "compared.png");
    EXPECT_EQ(reference.Status, compared.Status);
    EXPECT_EQ(reference.Out, compared.Out);
    EXPECT_EQ(reference.Err, compared.Err);
    EXPECT_NE(reference.Status, 1) << "the row drew: " << reference.Err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "compared.png"));
}

INSTANTIATE_TEST_SUITE_P(Table, UsageAgreement, testing::ValuesIn(ReadCommandLines()),
                         [](const testing::TestParamInfo<TCommandLine>& row) {
                             // googletest takes only letters, digits and underscores here, and no
                             // name twice, so the table's first column must keep to that.
                             return row.param.Name;
                         });

} // namespace
