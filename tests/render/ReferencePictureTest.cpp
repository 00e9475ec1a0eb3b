// graph2d-render's pictures against pictures checked once by hand: each row
// of reference/Pictures.tsv names a situation, the options that draw it, the
// exit status and the indexed PNG file it must give, pixel for pixel and
// palette entry for palette entry. reference/README.md says how each picture
// was checked.

#include "support/PngReader.h"
#include "support/RunProgram.h"
#include "support/ScratchFolder.h"
#include "support/TableFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace graph2d::testing_support;

namespace {

struct TReference {
    std::string Name;
    int Status = 0;
    std::string Options; // as a shell takes them
    std::string Picture; // a file of reference/
};

void PrintTo(const TReference& reference, std::ostream* out) {
    *out << reference.Name;
}

std::vector<TReference> ReadReferences() {
    std::vector<TReference> references;
    for (const std::vector<std::string>& f :
         ReadTableFile(GRAPH2D_REFERENCE_FOLDER "/Pictures.tsv", 4))
        references.push_back({f[0], std::stoi(f[1]), f[2], f[3]});
    if (references.empty())
        throw std::runtime_error("no pictures in " GRAPH2D_REFERENCE_FOLDER "/Pictures.tsv");
    return references;
}

// The pixels that differ, the first few by place, and how many.
std::string Differences(const PngContents& want, const PngContents& got) {
    std::ostringstream text;
    int count = 0;
    for (std::size_t y = 0; y < want.Rows.size(); ++y)
        for (std::size_t x = 0; x < want.Rows[y].size(); ++x)
            if (want.Rows[y][x] != got.Rows[y][x] && ++count <= 8)
                text << " (" << x << ", " << y << ") is " << int{got.Rows[y][x]} << " for "
                     << int{want.Rows[y][x]} << ";";
    return std::to_string(count) + " pixels differ:" + text.str();
}

class ReferencePicture : public testing::TestWithParam<TReference> {
  protected:
    ScratchFolder dir_;
};

TEST_P(ReferencePicture, IsDrawnPixelForPixel) {
    const TReference& reference = GetParam();
    const std::string output = (dir_ / "plot.png").string();
    const RunResult run = RunProgram(
        GRAPH2D_RENDER, reference.Options + " --output " + ShellQuoted(output), dir_ / "stderr");
    EXPECT_EQ(run.Status, reference.Status) << run.Err;

    const PngContents want = ReadPng(GRAPH2D_REFERENCE_FOLDER "/" + reference.Picture);
    ASSERT_EQ(want.Height, 500u) << "cannot read " << reference.Picture;
    const PngContents got = ReadPng(output);
    ASSERT_EQ(got.Width, want.Width);
    ASSERT_EQ(got.Height, want.Height);
    EXPECT_EQ(got.BitDepth, 8);
    EXPECT_EQ(got.ColorType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(got.Palette.size(), want.Palette.size());
    for (std::size_t i = 0; i < want.Palette.size(); ++i) {
        const png_color w = want.Palette[i];
        const png_color g = got.Palette[i];
        EXPECT_TRUE(w.red == g.red && w.green == g.green && w.blue == g.blue) << "entry " << i;
    }
    EXPECT_TRUE(got.Rows == want.Rows) << Differences(want, got);
}

INSTANTIATE_TEST_SUITE_P(Table, ReferencePicture, testing::ValuesIn(ReadReferences()),
                         [](const testing::TestParamInfo<TReference>& row) {
                             return row.param.Name;
                         });

} // namespace
