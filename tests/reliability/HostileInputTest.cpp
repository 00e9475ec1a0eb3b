// Whatever is typed into the panel, a Draw ends with a picture or an error box.

#include "plot/PlotCommand.h"

#include <gtest/gtest.h>

#include <string>

using namespace graph2d;

namespace {

using TKind = TPlotOutcome::TKind;

struct HostileCase {
    std::string Name;
    TPanelTexts Panel;
    // Drawn has no text, Message carries one about the formula or the segments, and Fault one of
    // the floating point texts below.
    TKind Kind;
    std::string Text; // the box's text; empty for a drawn plot
};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Zero is left out, so the text starts at 1. The counter is an int, as an unsigned char would wrap
// from 255 to 0 and never end the loop.
std::string EveryByte() {
    std::string text;
    for (int b = 1; b <= 255; ++b)
        text += static_cast<char>(b);
    return text;
}

constexpr const char* kBadFormula = "Chybny vyraz";
constexpr const char* kOverflow = "Floating point overflow.";
constexpr const char* kDivision = "Floating point division by zero.";
constexpr const char* kInvalid = "Invalid floating point operation.";

// Fields a row leaves out keep the defaults of TPanelTexts. Several rows stand on the two sides of
// a limit. A 1 with 399 zeros is 1e399, past the largest double (about 1.8e308), and faults, while
// 1e-399 is too small for a double and still draws. One divided by 1e-320 would be 1e320, an
// overflow; by 1e-300 it is 1e300, which fits. A segment count of 0 is inside the accepted 0 to
// 800 yet ends in a division by zero; 801 and -1 get the range message, but 2147483648, one past
// the largest 32-bit int, faults instead.
std::vector<HostileCase> Cases() {
    return {
        {"TenThousandCharacters", {.Function = Repeat("x+", 5000)}, TKind::Message, kBadFormula},
        {"ThreeHundredNestedParentheses",
         {.Function = Repeat("(", 300) + "x" + Repeat(")", 300)},
         TKind::Message,
         kBadFormula},
        {"ThreeHundredOperatorsInARow",
         {.Function = std::string("x") + Repeat("*", 300) + "x"},
         TKind::Message,
         kBadFormula},
        {"EveryByteValue", {.Function = EveryByte()}, TKind::Message, kBadFormula},
        {"FourHundredDigitNumber",
         {.Function = std::string("1") + Repeat("0", 399)},
         TKind::Fault,
         kOverflow},
        {"FourHundredDigitFraction",
         {.Function = std::string("0.") + Repeat("0", 398) + "1"},
         TKind::Drawn,
         ""},
        {"HugeWholeExponent", {.Function = "x^2000000000"}, TKind::Fault, kOverflow},
        {"HugeWholeExponentUnderflowing", {.Function = "(x/4)^2000000000"}, TKind::Drawn, ""},
        {"HugeFactorial", {.Function = "fa(2000000000)"}, TKind::Fault, kOverflow},
        {"FourHundredDigitRange",
         {.Function = "x",
          .X1 = std::string("-") + Repeat("9", 400),
          .X2 = "2",
          .Y1 = "-1",
          .Y2 = "1"},
         TKind::Fault,
         kOverflow},
        {"RangeToTheDoubleMaximum",
         {.Function = "x", .X1 = "-2", .X2 = "1e308", .Y1 = "-1", .Y2 = "1"},
         TKind::Fault,
         kInvalid},
        {"RangeFromTheDoubleMinimum",
         {.Function = "x", .X1 = "-1e308", .X2 = "2", .Y1 = "-1", .Y2 = "1"},
         TKind::Fault,
         kInvalid},
        // y = 2e12 lies some 3e14 rows below the picture.
        {"PixelBeyond32Bits", {.Function = "x*1000000000000"}, TKind::Fault, kInvalid},
        {"DenormalRange",
         {.Function = "x", .X1 = "0", .X2 = "1e-320", .Y1 = "0", .Y2 = "1e-320"},
         TKind::Fault,
         kOverflow},
        {"RangeOneEMinus300Wide",
         {.Function = "x", .X1 = "0", .X2 = "1e-300", .Y1 = "0", .Y2 = "1e-300"},
         TKind::Drawn,
         ""},
        {"ReversedRanges",
         {.Function = "x", .X1 = "2", .X2 = "-2", .Y1 = "2", .Y2 = "-2"},
         TKind::Fault,
         kDivision},
        {"EqualRanges",
         {.Function = "x", .X1 = "2", .X2 = "2", .Y1 = "-1", .Y2 = "1"},
         TKind::Fault,
         kDivision},
        {"ZeroSegments",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "0"},
         TKind::Fault,
         kDivision},
        {"OneSegment",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "1"},
         TKind::Drawn,
         ""},
        {"EightHundredSegments",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "800"},
         TKind::Drawn,
         ""},
        {"EightHundredOneSegments",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "801"},
         TKind::Message,
         "Počet segmentů musí být mezi 0 a 800: \"801\""},
        {"NegativeSegments",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "-1"},
         TKind::Message,
         "Počet segmentů musí být mezi 0 a 800: \"-1\""},
        {"SegmentsBeyond32Bits",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "2147483648"},
         TKind::Fault,
         kInvalid},
        {"SegmentsAsText",
         {.Function = "x", .X1 = "-2", .X2 = "2", .Y1 = "-2", .Y2 = "2", .Seg = "many"},
         TKind::Message,
         "Chybné číslo v poli počet segmentů: \"many\""},
    };
}

// googletest finds this by its argument type and prints the name instead of the raw bytes of the
// row.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.Name;
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

// The plane and the command are new for each row, so nothing one input leaves behind in them can
// change the next. The outcome comes back as a value: a fault that escaped as an exception would
// fail the test too.
TEST_P(HostileInput, EndsWithItsOutcome) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    TPlotCommand command;
    const TPlotOutcome outcome = command.Explicit_Curve(GetParam().Panel, plane);
    // The text is added because a wrong kind alone does not tell which box came up.
    EXPECT_EQ(outcome.Kind, GetParam().Kind) << outcome.Text;
    EXPECT_EQ(outcome.Text, GetParam().Text);
    // 800 segments, the largest count accepted, have 801 end points. The bound must hold after a
    // fault or a message too.
    EXPECT_LE(command.PointCount, 801);
}

// The names become parts of test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(Cases()),
                         [](const auto& row) { return row.param.Name; });

} // namespace
