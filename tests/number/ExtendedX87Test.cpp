// What only the x87 has: its control word, and the constants the portable
// backend must reproduce bit for bit. Built wherever the target has the x87,
// whichever backend the core uses.

#include "number/x87/ExtendedX87.h"
#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"
#include "number/portable/ExtendedPortable.h"
#include "plot/PlotCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace graph2d;

namespace {

// The word stays in force for the thread until the next load, so whoever calls this must put a
// known word back before other code does x87 arithmetic.
void LoadControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

// 53-bit precision and rounding toward zero: a word under which unguarded
// extended arithmetic would give other results.
constexpr std::uint16_t kDoubleTowardZero = 0x0E7F;
// Linux's word with the overflow exception unmasked: an overflow would trap.
constexpr std::uint16_t kOverflowTraps = 0x0377;

// Holds copies of all that one run produced, since the plane and the command are gone when
// DrawUnder returns.
struct TDrawResult {
    TPlotOutcome::TKind Kind{};
    std::string Text;
    std::vector<TPlanePoint> Points;
    std::vector<std::uint8_t> Pixels;
    std::vector<double> Values;
};

// A Draw of `panel` and the formula evaluated on its own at a few x, all
// under `word`; the word is reset to the work word afterwards.
TDrawResult DrawUnder(std::uint16_t word, const TPanelTexts& panel, std::uint16_t& wordAfter) {
    // Setup and compilation come before the word is changed, so both runs of a comparison start
    // from the same program and differ only in the word used for drawing and evaluating.
    TDraw2D plane;
    plane.InitPlane(200, 200);
    TPlotCommand command;
    TPostfixProgram program;
    std::string errorText;
    CompileExpression(panel.Function, errorText, program);

    TDrawResult result;
    LoadControlWord(word);
    const TPlotOutcome outcome = command.Explicit_Curve(panel, plane);
    for (const double x : {-1.9, -0.3, 0.7, 1.3}) {
        TVariableBank bank;
        bank.X = x;
        // A fresh copy for each x hands the evaluator the compile message, if there is one, but
        // not a message left by the previous x.
        std::string text = errorText;
        result.Values.push_back(EvaluatePostfix(program, text, bank));
    }
    // The word is read before the reset; the other way round, the caller would see the work word
    // whatever the drawing had left behind.
    wordAfter = x87::ControlWord();
    LoadControlWord(x87::kWorkControlWord);

    result.Kind = outcome.Kind;
    result.Text = outcome.Text;
    // Only the first PointCount entries are taken, so comparing the sizes in ExpectSame also
    // compares how many points the two draws produced.
    result.Points.assign(plane.Points.begin(), plane.Points.begin() + command.PointCount);
    for (int row = 0; row < plane.Image1.Height; ++row) {
        // Each row's address is asked for separately, so the copy does not rely on rows lying one
        // after another in memory.
        const std::uint8_t* line = plane.Image1.Picture.ScanLine(row);
        result.Pixels.insert(result.Pixels.end(), line, line + plane.Image1.Width);
    }
    return result;
}

// Everything is compared exactly, since even a difference in the last bit would show that the
// caller's word had reached the arithmetic. The sizes are asserted first because the loop indexes
// both vectors by the length of one.
void ExpectSame(const TDrawResult& a, const TDrawResult& b) {
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Text, b.Text);
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_EQ(a.Points[i].x, b.Points[i].x) << "point " << i;
        EXPECT_EQ(a.Points[i].y, b.Points[i].y) << "point " << i;
    }
    // Compared as a plain condition, so a failure prints one line and not two pictures' worth of
    // bytes.
    EXPECT_TRUE(a.Pixels == b.Pixels) << "the pictures differ";
    EXPECT_EQ(a.Values, b.Values);
}

struct TGuardCase {
    const char* Name;
    TPanelTexts Panel;
};

void PrintTo(const TGuardCase& row, std::ostream* out) {
    *out << row.Name;
}

class ControlWordGuard : public testing::TestWithParam<TGuardCase> {};

// The run under the work word supplies the expected result. The second run must match it and still
// end with the caller's own word, so a guard that set the word but failed to restore it would be
// caught by the check on after.
TEST_P(ControlWordGuard, DrawAndEvaluationIgnoreTheCallersWordAndRestoreIt) {
    const TPanelTexts& panel = GetParam().Panel;
    std::uint16_t after = 0;
    const TDrawResult expected = DrawUnder(x87::kWorkControlWord, panel, after);
    EXPECT_EQ(after, x87::kWorkControlWord);
    const TDrawResult result = DrawUnder(kDoubleTowardZero, panel, after);
    EXPECT_EQ(after, kDoubleTowardZero);
    ExpectSame(result, expected);
}

// Panel fields that a row does not name keep the defaults of TPanelTexts. Thirds and sevenths have
// no finite binary form, so their rounding depends on the word. In the Overflow row exp(x) passes
// the largest double near x = 709.8, inside the drawn range, so the guard is also tested on the
// way out of a fault.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlWordGuard,
    testing::Values(
        TGuardCase{"Default", TPanelTexts{}},
        TGuardCase{"Transcendentals", {.Function = "exp(x/3)-ln(x^2+0.1)+arctan(x)*cos(x)"}},
        TGuardCase{"PowersAndArcSine",
                   {.Function = "x^0.7*arcsin(x/2)+arccos(x/3)/3",
                    .X1 = "0.1",
                    .X2 = "1.9",
                    .Y1 = "-1",
                    .Y2 = "3"}},
        TGuardCase{"ThirdsOnFarAxes",
                   {.Function = "1/3*x+x/7", .X1 = "-1e7", .X2 = "3e7", .Y1 = "-1e6", .Y2 = "1e7"}},
        TGuardCase{"Overflow",
                   {.Function = "exp(x)", .X1 = "700", .X2 = "800", .Y1 = "0", .Y2 = "1"}}),
    [](const testing::TestParamInfo<TGuardCase>& row) { return std::string(row.param.Name); });

// A trap would end the whole test process with a signal, so reaching the checks is part of the
// result. The caller's word must come back after the fault as well, and with no overflow flag
// still set, or the next x87 instruction that checks for pending exceptions would trap.
TEST(ControlWordGuardTraps, AnOverflowUnderTheCallersUnmaskedWordIsTheFaultNotATrap) {
    std::uint16_t after = 0;
    const TDrawResult result =
        DrawUnder(kOverflowTraps,
                  {.Function = "exp(x)", .X1 = "700", .X2 = "800", .Y1 = "0", .Y2 = "1"}, after);
    EXPECT_EQ(after, kOverflowTraps);
    EXPECT_EQ(result.Kind, TPlotOutcome::TKind::Fault);
    EXPECT_EQ(result.Text, "Floating point overflow.");
}

// ---- the portable backend's constants ---------------------------------------

struct TConstantCase {
    const char* Name;
    x87::Extended Processor;
    SoftExtended Software;
};

void PrintTo(const TConstantCase& row, std::ostream* out) {
    *out << row.Name;
}

class PortableConstant : public testing::TestWithParam<TConstantCase> {};

// The two sides are different types, so each is turned into its bits by its own backend. Equal
// bits are a stricter demand than values that agree to rounding.
TEST_P(PortableConstant, HasTheBitsOfTheX87Literal) {
    EXPECT_EQ(x87::ToBits(GetParam().Processor), portable::ToBits(GetParam().Software));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortableConstant,
    testing::Values(TConstantCase{"Log2E", x87::kLog2E, portable::kLog2E},
                    TConstantCase{"Ln2", x87::kLn2, portable::kLn2},
                    TConstantCase{"HalfPi", x87::kHalfPi, portable::kHalfPi},
                    TConstantCase{"Tenth", x87::kTenth, portable::kTenth},
                    TConstantCase{"Threshold", x87::kThreshold, portable::kThreshold}),
    [](const testing::TestParamInfo<TConstantCase>& row) { return std::string(row.param.Name); });

// Ties the x87 literals to the values built into the processor; together with the PortableConstant
// rows this ties the portable log2(e) and ln(2) to them too.
TEST(X87Constants, AreTheProcessorsOwn) {
    x87::Extended log2e = NAN;
    x87::Extended ln2 = NAN;
    // The instruction pushes its constant, and the "=t" output takes it from the top of the
    // register stack. The constant is rounded as the control word says, one more reason for
    // DrawUnder to reset the word.
    asm("fldl2e" : "=t"(log2e));
    asm("fldln2" : "=t"(ln2));
    EXPECT_EQ(x87::ToBits(log2e), x87::ToBits(x87::kLog2E));
    EXPECT_EQ(x87::ToBits(ln2), x87::ToBits(x87::kLn2));
}

} // namespace
