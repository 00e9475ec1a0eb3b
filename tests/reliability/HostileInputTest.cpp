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
    TKind Kind;
    std::string Text; // the box's text; empty for a drawn plot
};

TPanelTexts WithFunction(std::string function) {
    TPanelTexts panel;
    panel.Function = std::move(function);
    return panel;
}

TPanelTexts WithRanges(std::string x1, std::string x2, std::string y1, std::string y2,
                       std::string segments = "500") {
    TPanelTexts panel;
    panel.Function = "x";
    panel.X1 = std::move(x1);
    panel.X2 = std::move(x2);
    panel.Y1 = std::move(y1);
    panel.Y2 = std::move(y2);
    panel.Seg = std::move(segments);
    return panel;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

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

std::vector<HostileCase> Cases() {
    return {
        {"TenThousandCharacters", WithFunction("x" + Repeat("+x", 4999) + "+"), TKind::Message,
         kBadFormula},
        {"ThreeHundredNestedParentheses", WithFunction(Repeat("(", 300) + "x" + Repeat(")", 300)),
         TKind::Message, kBadFormula},
        {"ThreeHundredOperatorsInARow", WithFunction("x" + Repeat("*", 300) + "x"), TKind::Message,
         kBadFormula},
        {"EveryByteValue", WithFunction(EveryByte()), TKind::Message, kBadFormula},
        {"FourHundredDigitNumber", WithFunction("1" + Repeat("0", 399)), TKind::Fault, kOverflow},
        {"FourHundredDigitFraction", WithFunction("0." + Repeat("0", 398) + "1"), TKind::Drawn, ""},
        {"HugeWholeExponent", WithFunction("x^2000000000"), TKind::Fault, kOverflow},
        {"HugeWholeExponentUnderflowing", WithFunction("(x/4)^2000000000"), TKind::Drawn, ""},
        {"HugeFactorial", WithFunction("fa(2000000000)"), TKind::Fault, kOverflow},
        {"FourHundredDigitRange", WithRanges("-" + Repeat("9", 400), "2", "-1", "1"), TKind::Fault,
         kOverflow},
        {"RangeToTheDoubleMaximum", WithRanges("-2", "1e308", "-1", "1"), TKind::Fault, kInvalid},
        {"RangeFromTheDoubleMinimum", WithRanges("-1e308", "2", "-1", "1"), TKind::Fault, kInvalid},
        // y = 2e12 lies some 3e14 rows below the picture.
        {"PixelBeyond32Bits", WithFunction("x*1000000000000"), TKind::Fault, kInvalid},
        {"DenormalRange", WithRanges("0", "1e-320", "0", "1e-320"), TKind::Fault, kOverflow},
        {"RangeOneEMinus300Wide", WithRanges("0", "1e-300", "0", "1e-300"), TKind::Drawn, ""},
        {"ReversedRanges", WithRanges("2", "-2", "2", "-2"), TKind::Fault, kDivision},
        {"EqualRanges", WithRanges("2", "2", "-1", "1"), TKind::Fault, kDivision},
        {"ZeroSegments", WithRanges("-2", "2", "-2", "2", "0"), TKind::Fault, kDivision},
        {"OneSegment", WithRanges("-2", "2", "-2", "2", "1"), TKind::Drawn, ""},
        {"EightHundredSegments", WithRanges("-2", "2", "-2", "2", "800"), TKind::Drawn, ""},
        {"EightHundredOneSegments", WithRanges("-2", "2", "-2", "2", "801"), TKind::Message,
         "Počet segmentů musí být mezi 0 a 800: \"801\""},
        {"NegativeSegments", WithRanges("-2", "2", "-2", "2", "-1"), TKind::Message,
         "Počet segmentů musí být mezi 0 a 800: \"-1\""},
        {"SegmentsBeyond32Bits", WithRanges("-2", "2", "-2", "2", "2147483648"), TKind::Fault,
         kInvalid},
        {"SegmentsAsText", WithRanges("-2", "2", "-2", "2", "many"), TKind::Message,
         "Chybné číslo v poli počet segmentů: \"many\""},
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.Name;
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsWithItsOutcome) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    TPlotCommand command;
    const TPlotOutcome outcome = command.Explicit_Curve(GetParam().Panel, plane);
    EXPECT_EQ(outcome.Kind, GetParam().Kind) << outcome.Text;
    EXPECT_EQ(outcome.Text, GetParam().Text);
    EXPECT_LE(command.PointCount, 801);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(Cases()),
                         [](const auto& row) { return row.param.Name; });

} // namespace
