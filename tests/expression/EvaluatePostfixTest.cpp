#include "ExpressionTestSupport.h"
#include "expression/EngineMessages.h"
#include "expression/Opcodes.h"
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace graph2d;
using graph2d::testing_support::Evaluate;

namespace {

std::string Repeat(const std::string& Text, int Times) {
    std::string result;
    for (int i = 0; i < Times; ++i)
        result += Text;
    return result;
}

constexpr double kTwoTo63 = 9223372036854775808.0;

// ---- results -------------------------------------------------------------

struct ValueCase {
    const char* name;
    std::string Formula;
    double X;
    double Expected;
    double RelativeTolerance = 0.0; // 0: the exact double
    friend void PrintTo(const ValueCase& Case, std::ostream* Out) {
        *Out << '"' << Case.Formula.substr(0, 40) << "\" at x=" << Case.X;
    }
};

class Results : public testing::TestWithParam<ValueCase> {};

TEST_P(Results, AreTheStatedDoubles) {
    const auto [value, errorText] = Evaluate(GetParam().Formula, GetParam().X);
    EXPECT_EQ(errorText, "");
    if (GetParam().RelativeTolerance == 0.0)
        EXPECT_EQ(value, GetParam().Expected);
    else
        EXPECT_NEAR(value, GetParam().Expected,
                    std::fabs(GetParam().Expected) * GetParam().RelativeTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, Results,
    testing::Values(
        ValueCase{"UnsetVariablesAreZero", "x+y+z+k+n+r+s+t", 3, 3},
        ValueCase{"DivisorAboveThreshold", "1/0.000000000000001", 0, 1e15, 1e-15},
        ValueCase{"WholePower", "2^3", 0, 8}, ValueCase{"NegativeWholePower", "2^(-2)", 0, 0.25},
        ValueCase{"NegativeBaseOddPower", "(-2)^3", 0, -8}, ValueCase{"ZeroToZero", "0^0", 0, 1},
        ValueCase{"ZeroSquared", "0^2", 0, 0},
        ValueCase{"RealPower", "2^0.5", 0, std::sqrt(2.0), 1e-16},
        ValueCase{"RealPowerOfX", "x^1.5", 4, 8, 1e-16},
        ValueCase{"PowersGroupFromTheLeft", "2^3^2", 0, 64},
        ValueCase{"MinusAfterPower", "-2^2", 0, -4}, ValueCase{"MinusBeforeSum", "-2+3", 0, 1},
        ValueCase{"DivisionFromTheLeft", "x/2/2", 10, 2.5},
        ValueCase{"SubtractionFromTheLeft", "x-1-1", 5, 3},
        ValueCase{"NegatedProduct", "-x*3", 2, -6}, ValueCase{"DecimalComma", "1,5*x", 2, 3},
        ValueCase{"Pi", "2*pi", 0, 6.283185307179586},
        ValueCase{"TinyPower", "2^(-1000)", 0, 0x1p-1000},
        // Above 4096 products: binary powering, below the range silently 0.
        ValueCase{"BinaryPoweringOddSign", "(-1)^5001", 0, -1},
        ValueCase{"BinaryPoweringToZero", "0.5^5000", 0, 0},
        ValueCase{"BinaryPoweringNegative", "x^(-5000)", 0.87, std::pow(0.87, -5000), 1e-12},
        ValueCase{"BinaryPoweringPositive", "x^5000", 1.0001, std::pow(1.0001, 5000), 1e-14},
        ValueCase{"BinaryPoweringOfZero", "0^5000", 0, 0},
        // Values in flight are doubles: 0.1 * 3 is stored before the subtraction.
        ValueCase{"ValuesInFlightAreDoubles", "0.1*3-0.3", 0, 0.1 * 3 - 0.3}),
    testing_support::RowName());

INSTANTIATE_TEST_SUITE_P(
    Functions, Results,
    testing::Values(
        ValueCase{"LnOfOne", "ln(1)", 0, 0}, ValueCase{"LnOfX", "ln(x)", 8, std::log(8.0), 1e-16},
        ValueCase{"TanOfZero", "tan(0)", 0, 0},
        ValueCase{"TanOfX", "tan(x)", 1, std::tan(1.0), 1e-15},
        ValueCase{"SqrtOfZero", "sqrt(0)", 0, 0}, ValueCase{"SqrtExact", "sqrt(2.25)", 0, 1.5},
        ValueCase{"ArcSinOfOne", "arcsin(1)", 0, 1.5707963267948966},
        ValueCase{"ArcSinOfMinusOne", "arcsin(-1)", 0, -1.5707963267948966},
        ValueCase{"ArcCosOfMinusOne", "arccos(-1)", 0, 3.141592653589793},
        ValueCase{"ArcCosOfOne", "arccos(1)", 0, 0},
        ValueCase{"ArcSinOfHalf", "arcsin(0.5)", 0, std::asin(0.5), 1e-16},
        ValueCase{"ArcCosOfX", "arccos(x)", -0.3, std::acos(-0.3), 1e-16},
        ValueCase{"ArcTanOfOne", "arctan(1)", 0, 0.7853981633974483},
        ValueCase{"FactorialOfZero", "fa(0)", 0, 1}, ValueCase{"FactorialOfFive", "fa(5)", 0, 120},
        ValueCase{"FactorialOfTwelve", "fa(12)", 0, 479001600},
        ValueCase{"FactorialOfThirteen", "fa(13)", 0, 6227020800.0},
        ValueCase{"FactorialOfTwentyTwo", "fa(22)", 0, 1124000727777607680000.0},
        ValueCase{"FactorialOf170", "fa(170)", 0, 7.257415615307999e306, 1e-15},
        ValueCase{"FactorialOfX", "fa(x)", 4.0, 24},
        ValueCase{"ExpOfOne", "exp(1)", 0, 2.718281828459045},
        ValueCase{"ExpOfZero", "exp(0)", 0, 1}, ValueCase{"ExpToZero", "exp(-1000)", 0, 0},
        ValueCase{"ExpOfHugeNegative", "exp(-x)", 1e300, 0},
        ValueCase{"ExpNearTheTop", "exp(x)", 709, std::exp(709.0), 1e-15},
        ValueCase{"SqrOfX", "sqr(x)", -3, 9}, ValueCase{"AbsOfX", "abs(x)", -2.5, 2.5},
        ValueCase{"NegatedX", "-x", 2, -2}, ValueCase{"CosOfZero", "cos(0)", 0, 1},
        ValueCase{"SinBeyondReduction", "sin(x)", kTwoTo63, 0},
        ValueCase{"CosBeyondReduction", "cos(x)", -kTwoTo63, 0},
        ValueCase{"SinSquaredPlusCosSquared", "sin(x)^2+cos(x)^2", 0.7, 1, 1e-15}),
    testing_support::RowName());

TEST(Results, LongFormulasRunToTheEnd) {
    EXPECT_EQ(Evaluate("1" + Repeat("+1", 127)).Value, 128);
    const auto nested = Evaluate(Repeat("sin(", 127) + "x" + Repeat(")", 127), 1.0);
    EXPECT_EQ(nested.ErrorText, "");
    double expected = 1.0;
    for (int i = 0; i < 127; ++i)
        expected = std::sin(expected);
    EXPECT_NEAR(nested.Value, expected, 1e-14);
}

// ---- messages ------------------------------------------------------------

struct MessageCase {
    const char* name;
    std::string Formula;
    double X;
    std::string_view ErrorText;
    friend void PrintTo(const MessageCase& Case, std::ostream* Out) {
        *Out << '"' << Case.Formula << "\" at x=" << Case.X << " -> " << Case.ErrorText;
    }
};

class Messages : public testing::TestWithParam<MessageCase> {};

TEST_P(Messages, AreWrittenIntoTheErrorText) {
    EXPECT_EQ(Evaluate(GetParam().Formula, GetParam().X).ErrorText, GetParam().ErrorText);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Messages,
    testing::Values(
        MessageCase{"DivisionByZero", "1/0", 0, kDivisionByZero},
        MessageCase{"DivisorBelowThreshold", "1/0.0000000000000009", 0, kDivisionByZero},
        MessageCase{"NegativeDivisorBelowThreshold", "1/x", -0.0000000000000009, kDivisionByZero},
        MessageCase{"RealPowerOfNegative", "(-8)^(1/3)", 0, kInadmissiblePowerBase},
        MessageCase{"RealPowerOfZero", "0^0.5", 0, kInadmissiblePowerBase},
        MessageCase{"RealPowerOfTinyBase", "x^0.5", 0.0000000000000009, kInadmissiblePowerBase},
        MessageCase{"LnOfZero", "ln(0)", 0, kInadmissibleLogarithmArgument},
        MessageCase{"LnBelowThreshold", "ln(0.0000000000000009)", 0,
                    kInadmissibleLogarithmArgument},
        MessageCase{"LnOfNegative", "ln(x)", -5, kInadmissibleLogarithmArgument},
        MessageCase{"TanOfHalfPi", "tan(pi/2)", 0, kUndefinedTangent},
        MessageCase{"TanBeyondReduction", "tan(x)", kTwoTo63, kUndefinedTangent},
        MessageCase{"SqrtOfNegative", "sqrt(-0.000001)", 0, kNegativeRootArgument},
        MessageCase{"ArcSinAboveOne", "arcsin(1.5)", 0, kInadmissibleArcsinArgument},
        MessageCase{"ArcCosBelowMinusOne", "arccos(-1.0001)", 0, kInadmissibleArccosArgument},
        MessageCase{"FactorialOfNegative", "fa(-1)", 0, kInadmissibleFactorialArgument},
        MessageCase{"FactorialOfFraction", "fa(2.5)", 0, kInadmissibleFactorialArgument},
        MessageCase{"FactorialOfNegativeFraction", "fa(x)", -0.4, kInadmissibleFactorialArgument},
        // The first failure ends the run.
        MessageCase{"FirstFailureEndsTheRun", "ln(0)+1/0", 0, kInadmissibleLogarithmArgument}),
    testing_support::RowName());

INSTANTIATE_TEST_SUITE_P(
    MalformedPrograms, Messages,
    testing::Values(MessageCase{"TwoValuesLeft", "2x", 5, kFaultyExpression},
                    MessageCase{"MissingRightOperand", "x+", 5, kFaultyExpression},
                    MessageCase{"MissingLeftOperand", "*x", 5, kFaultyExpression},
                    MessageCase{"LoneMinus", "-", 0, kFaultyExpression},
                    MessageCase{"LonePlus", "+", 0, kFaultyExpression},
                    MessageCase{"EmptyBrackets", "()", 0, kFaultyExpression},
                    MessageCase{"EmptyArgument", "sin()", 0, kFaultyExpression},
                    MessageCase{"TwoFunctionsSideBySide", "sin(x)cos(x)", 1, kFaultyExpression}),
    testing_support::RowName());

INSTANTIATE_TEST_SUITE_P(CompileMessagesPassThrough, Messages,
                         testing::Values(MessageCase{"FunctionWithoutBrackets", "sinx", 0,
                                                     kFaultyFormula},
                                         MessageCase{"EmptyFormula", "", 0, kFaultyFormula},
                                         MessageCase{"BracketsReversed", ")x(", 0, kFaultyFormula},
                                         MessageCase{"TwoPoints", "1..5", 0, kFaultyNumber}),
                         testing_support::RowName());

TEST(Messages, TwoValuesAtTheEndStillGiveTheTopValue) {
    const auto result = Evaluate("2x", 5);
    EXPECT_EQ(result.ErrorText, kFaultyExpression);
    EXPECT_EQ(result.Value, 5);
}

TEST(Messages, TheTextsAreUtf8) {
    EXPECT_EQ(kFaultyExpression, "Chybn\xC3\xBD v\xC3\xBDraz");
    EXPECT_EQ(kDivisionByZero, "D\xC4\x9Blen\xC3\xAD nulou");
    EXPECT_NE(kFaultyExpression, kFaultyFormula);
}

// ---- entry ---------------------------------------------------------------

class Entry : public testing::Test {
  protected:
    void SetUp() override {
        std::string errorText;
        CompileExpression("1/x", errorText, Program);
        ASSERT_EQ(errorText, "");
    }
    TPostfixProgram Program;
    TVariableBank Bank;
};

TEST_F(Entry, CompileMessageIsLeftAndNothingRuns) {
    for (const std::string_view message : {kFaultyFormula, kFaultyNumber}) {
        std::string errorText(message);
        Bank.X = 0; // would be a division by zero if the program ran
        EvaluatePostfix(Program, errorText, Bank);
        EXPECT_EQ(errorText, message);
    }
}

TEST_F(Entry, AnEarlierEvaluationMessageIsForgotten) {
    for (const std::string_view message :
         {kDivisionByZero, kFaultyExpression, std::string_view("chybny vyraz")}) {
        std::string errorText(message);
        Bank.X = 4;
        EXPECT_EQ(EvaluatePostfix(Program, errorText, Bank), 0.25);
        EXPECT_EQ(errorText, "") << message;
    }
}

TEST_F(Entry, OneProgramServesManyEvaluations) {
    const TPostfixProgram before = Program;
    std::string errorText;
    for (double x : {4.0, 0.0, -2.0}) {
        Bank.X = x;
        const double value = EvaluatePostfix(Program, errorText, Bank);
        if (x == 0.0)
            EXPECT_EQ(errorText, kDivisionByZero);
        else
            EXPECT_EQ(value, 1 / x);
    }
    EXPECT_EQ(errorText, "");
    for (std::size_t i = 0; i < Program.size(); ++i)
        EXPECT_EQ(Program[i].Kind, before[i].Kind);
}

// ---- programs the compiler never writes ------------------------------------

TEST(HandMadePrograms, WithoutAnEndMarkStopAfterTheLastItem) {
    TPostfixProgram program;
    program.fill({kAbs, 0.0});
    program[0] = {kNumberKind, -2.0};
    std::string errorText;
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 2.0);
    EXPECT_EQ(errorText, "");

    program.fill({kNumberKind, 1.0}); // 256 pushes fill the stack exactly
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 1.0);
    EXPECT_EQ(errorText, kFaultyExpression);
}

TEST(HandMadePrograms, MissingOperandsNeverReachBelowTheStack) {
    for (const std::uint8_t kind :
         {std::uint8_t('+'), std::uint8_t('^'), kUnaryMinus, kFactorial}) {
        TPostfixProgram program;
        program.fill({kind, 0.0});
        std::string errorText;
        EvaluatePostfix(program, errorText, TVariableBank{});
        EXPECT_EQ(errorText, kFaultyExpression) << int(kind);
    }
}

TEST(HandMadePrograms, UnknownKindsDoNothing) {
    TPostfixProgram program;
    program[0] = {kNumberKind, 5.0};
    program[1] = {'(', 7.0};
    program[2] = {0xFF, 0.0};
    std::string errorText;
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 5.0);
    EXPECT_EQ(errorText, "");
}

TEST(HandMadePrograms, VariablesReadTheirOwnBankEntries) {
    TVariableBank bank;
    bank.X = 1, bank.Y = 2, bank.Z = 3, bank.K = 4, bank.N = 5, bank.R = 6, bank.S = 7, bank.T = 8;
    const std::string letters = "XYZKNRST";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        TPostfixProgram program;
        program[0] = {static_cast<std::uint8_t>(letters[i]), 99.0}; // the item's value is not used
        std::string errorText;
        EXPECT_EQ(EvaluatePostfix(program, errorText, bank), double(i + 1)) << letters[i];
    }
}

// ---- faults ----------------------------------------------------------------

struct FaultCase {
    const char* name;
    std::string Formula;
    double X;
    std::string Fault;
    friend void PrintTo(const FaultCase& Case, std::ostream* Out) {
        *Out << '"' << Case.Formula << "\" at x=" << Case.X << " -> " << Case.Fault;
    }
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreThrownWithThePlatformsText) {
    try {
        const auto result = Evaluate(GetParam().Formula, GetParam().X);
        FAIL() << "no fault; value " << result.Value << ", error text " << result.ErrorText;
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(std::string(fault.what()), GetParam().Fault);
    }
}

const std::string kOverflow = OverflowFault().what();
const std::string kZeroDivide = DivisionByZeroFault().what();
const std::string kInvalid = InvalidOperationFault().what();

INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    testing::Values(FaultCase{"ZeroToMinusOne", "0^(-1)", 0, kZeroDivide},
                    FaultCase{"ZeroToMinus5000", "0^(-5000)", 0, kZeroDivide},
                    FaultCase{"ProductUnderflowsToZero", "x^(-2)", 1e-200,
                              kZeroDivide}, // the product underflows to 0 first
                    FaultCase{"ExponentAbove32Bits", "2^3000000000", 0, kInvalid},
                    FaultCase{"ExponentBelow32Bits", "2^(-3000000000)", 0, kInvalid},
                    FaultCase{"FactorialAbove32Bits", "fa(3000000000)", 0, kInvalid},
                    FaultCase{"FactorialBelow32Bits", "fa(x)", -3e9, kInvalid},
                    FaultCase{"ExpOverflows", "exp(710)", 0, kOverflow},
                    FaultCase{"ExpOfHuge", "exp(x)", 1e300, kOverflow},
                    FaultCase{"FactorialOf171", "fa(171)", 0, kOverflow},
                    FaultCase{"FactorialOfLargestInt", "fa(2147483647)", 0, kOverflow},
                    FaultCase{"ProductOverflows", "10^308*10", 0, kOverflow},
                    FaultCase{"SumOverflows", "x+x", 1.7e308, kOverflow},
                    FaultCase{"DifferenceOverflows", "x-x*2", -1.7e308, kOverflow},
                    FaultCase{"SqrOverflows", "sqr(x)", 1e200, kOverflow},
                    FaultCase{"QuotientOverflows", "x/0.5", 1.7e308, kOverflow},
                    FaultCase{"BinaryPowerOverflows", "2^5000", 0, kOverflow},
                    FaultCase{"RealPowerOverflows", "2^x", 1024.5, kOverflow},
                    FaultCase{"NumberBeyondRange", "1" + std::string(400, '0'), 0, kOverflow}),
    testing_support::RowName());

// A negative whole power takes the reciprocal of the positive one stored as a
// double, on either side of 4096 products: a power that rounds to 0 is the
// division by zero, one beyond the range the overflow.
INSTANTIATE_TEST_SUITE_P(
    NegativePowers, Faults,
    testing::Values(FaultCase{"HalfToMinus4096", "0.5^(-4096)", 0, kZeroDivide},
                    FaultCase{"HalfToMinus4097", "0.5^(-4097)", 0, kZeroDivide},
                    FaultCase{"HalfToMinus5000", "0.5^(-5000)", 0, kZeroDivide},
                    FaultCase{"NearOneToLeastInt", "x^(-2147483647)", 0.999, kZeroDivide},
                    FaultCase{"TinyToMinus4097", "x^(-4097)", 1e-300, kZeroDivide},
                    FaultCase{"TwoToMinus4096", "2^(-4096)", 0, kOverflow},
                    FaultCase{"TwoToMinus4097", "2^(-4097)", 0, kOverflow},
                    FaultCase{"TwoToMinus5000", "2^(-5000)", 0, kOverflow},
                    FaultCase{"HugeToMinus5000", "x^(-5000)", 1e300, kOverflow},
                    // A power just above 0 has a reciprocal beyond the range.
                    FaultCase{"SubnormalReciprocal", "x^(-1)", 5e-324, kOverflow},
                    FaultCase{"NearOneToMinus5000", "x^(-5000)", 0.865, kOverflow}),
    testing_support::RowName());

// ---- the helpers -------------------------------------------------------------

TEST(IntPower, RepeatedProductUpTo4096) {
    EXPECT_EQ(IntPower(0, 0.0), 1.0);
    EXPECT_EQ(IntPower(3, -2.0), -8.0);
    EXPECT_EQ(IntPower(-2, 2.0), 0.25);
    double r = 1.0;
    for (int i = 0; i < 4096; ++i)
        r = static_cast<double>(static_cast<Extended>(r) * 1.001);
    EXPECT_EQ(IntPower(4096, 1.001), r);
    EXPECT_EQ(IntPower(-4096, 1.001), static_cast<double>(Extended{1.0} / r));
    EXPECT_THROW(IntPower(-1, 0.0), DivisionByZeroFault);
}

// Exponents up to the 32-bit limit take the binary powering in extended
// precision: a product rounded to a double at each of 10^9 steps would land
// far outside the bound below (and take seconds).
TEST(IntPower, LargeExponentsUseBinaryPowering) {
    EXPECT_EQ(IntPower(-2147483647 - 1, 1.0), 1.0);
    EXPECT_EQ(IntPower(2147483647, -1.0), -1.0);
    const auto e = Evaluate("(1+1/1000000000)^1000000000");
    EXPECT_EQ(e.ErrorText, "");
    // The exact power of the double nearest 1 + 1e-9, which lies 3e-7 from e; the
    // rounding of about 60 extended products, each doubled by the squarings after
    // it, keeps within n * 2^-64 of it.
    EXPECT_NEAR(e.Value, 2.7182820520115603, 2.7182820520115603 * 1e9 * 0x1p-64);
    EXPECT_NEAR(e.Value, 2.718281828459045, 3e-7);
}

TEST(Factorial, ExactUpTo22AndOverflowAbove170) {
    EXPECT_EQ(Factorial(-7), 1.0);
    EXPECT_EQ(Factorial(1), 1.0);
    EXPECT_EQ(Factorial(13), 6227020800.0);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0);
    EXPECT_EQ(Factorial(22), 1124000727777607680000.0);
    EXPECT_NEAR(Factorial(170), 7.257415615307999e306, 1e292);
    EXPECT_THROW(Factorial(171), OverflowFault);
}

} // namespace
