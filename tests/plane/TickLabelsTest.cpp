// The labels of a run of ticks on one pixel that stay visible: the search
// over decimal digits against a walk over every label of the run.

#include "plane/TickLabels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace graph2d;

namespace {

// The labels wider than every later one, found by looking at each label.
std::vector<std::int64_t> LeftVisibleOneByOne(const TickLabels& labels, std::int64_t first,
                                              std::int64_t last) {
    std::vector<std::int64_t> shown;
    int widest = -1;
    for (std::int64_t k = last;; --k) {
        if (labels.WidthOf(k) > widest) {
            widest = labels.WidthOf(k);
            shown.insert(shown.begin(), k);
        }
        if (k == first)
            break;
    }
    return shown;
}

struct RunCase {
    const char* Name;
    std::int64_t First;
    std::int64_t Last;
};

std::ostream& operator<<(std::ostream& out, const RunCase& row) {
    return out << row.Name;
}

constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestIndex = std::numeric_limits<std::int64_t>::min();

// Fonts whose digits differ in width ("1" narrow, "0" wide), and equal ones.
constexpr std::array<std::array<int, 10>, 3> kDigitWidths{{
    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
    {7, 3, 6, 6, 5, 6, 6, 5, 6, 6},
    {9, 4, 5, 6, 7, 2, 5, 8, 6, 3},
}};

class LeftVisible : public testing::TestWithParam<RunCase> {};

} // namespace

TEST_P(LeftVisible, AreTheLabelsWiderThanEveryLaterOne) {
    const RunCase& run = GetParam();
    for (const auto& digits : kDigitWidths)
        for (const int minus : {2, 4, 11}) {
            const TickLabels labels(digits, minus);
            EXPECT_EQ(labels.LeftVisible(run.First, run.Last),
                      LeftVisibleOneByOne(labels, run.First, run.Last))
                << "digit 0 width " << digits[0] << ", minus " << minus;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LeftVisible,
    testing::Values(RunCase{"one_tick", 7, 7}, RunCase{"minus_ten_to_two", -10, 2},
                    // Short runs, where the first and the last tick meet the
                    // ends of the search: a wider first label, 0 and 1 last.
                    RunCase{"two_ticks_wider_first", -10, -9}, RunCase{"zero_and_one", 0, 1},
                    RunCase{"minus_three_to_one", -3, 1}, RunCase{"ending_at_zero", -12, 0},
                    RunCase{"hundred_after_ninety_nine", 99, 100},
                    RunCase{"minus_twelve_hundred_to_minus_one", -1200, -1},
                    RunCase{"zero_to_twelve_hundred", 0, 1200}, RunCase{"across_zero", -3050, 2999},
                    RunCase{"within_one_digit_count", 1000, 9999},
                    RunCase{"large_negative", -1000000123456, -999999923456},
                    RunCase{"least_index", kSmallestIndex, kSmallestIndex + 20000},
                    RunCase{"most_index", kLargestIndex - 20000, kLargestIndex},
                    RunCase{"around_ten_to_eighteen", 999999999999990000, 1000000000000010000}),
    testing::PrintToStringParamName());

// A run of billions of ticks: a few labels, found without visiting each.
TEST(LeftVisibleOfAWholeRange, IsAShortList) {
    const TickLabels labels({7, 3, 6, 6, 5, 6, 6, 5, 6, 6}, 4);
    const std::vector<std::int64_t> shown = labels.LeftVisible(kSmallestIndex, kLargestIndex);
    EXPECT_LT(shown.size(), 200u);
    EXPECT_EQ(shown.back(), kLargestIndex);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(labels.WidthOf(shown[i - 1]), labels.WidthOf(shown[i]));
    EXPECT_EQ(labels.WidthOf(-1), 4 + 3);
    EXPECT_EQ(labels.WidthOf(kSmallestIndex),
              4 + labels.WidthOf(std::stoll("922337203685477580")) + 6);
}
