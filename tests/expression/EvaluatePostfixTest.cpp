/*
 * Runs formulas and hand-built programs through the evaluator and checks the value, the message or
 * the fault that comes out. The rows of the shared table are split by outcome over three
 * parameterized suites: a value with an empty message, a text left in the error text, or a thrown
 * fault. After them, tests call EvaluatePostfix directly to pin down how it treats the error text
 * it is handed, and what it does with programs that lack an end mark or operands. The last tests
 * call IntPower and Factorial at the edges of their ranges.
 */
#include "ExpressionTestSupport.h"
#include "FormulaCases.h"
#include "expression/EngineMessages.h"
#include "expression/Opcodes.h"
#include "number/Extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using namespace graph2d;
using graph2d::testing_support::Evaluate;

namespace {

// ---- the table of cases, shared with the browser's test ----------------------

using graph2d::testing_support::FormulaCaseName;
using graph2d::testing_support::FormulaCases;
using graph2d::testing_support::TFormulaCase;

class Results : public testing::TestWithParam<TFormulaCase> {};

TEST_P(Results, AreTheStatedDoubles) {
    const auto [value, errorText] = Evaluate(GetParam().Formula, GetParam().X);
    EXPECT_EQ(errorText, "");
    const double expected = GetParam().ExpectedValue();
    // A tolerance of 0 asks for the very same double. Otherwise the bound scales with the expected
    // value, so a row expecting 0 gains nothing from a tolerance.
    if (GetParam().Tolerance == 0.0)
        EXPECT_EQ(value, expected);
    else
        EXPECT_NEAR(value, expected, std::fabs(expected) * GetParam().Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, Results, testing::ValuesIn(FormulaCases("value")), FormulaCaseName);

class Messages : public testing::TestWithParam<TFormulaCase> {};

TEST_P(Messages, AreWrittenIntoTheErrorText) {
    EXPECT_EQ(Evaluate(GetParam().Formula, GetParam().X).ErrorText, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Messages, testing::ValuesIn(FormulaCases("message")),
                         FormulaCaseName);

class Faults : public testing::TestWithParam<TFormulaCase> {};

// Only FloatingPointFault is caught, so an exception of an unrelated type fails the test through
// the framework. The text is what tells one fault from another here.
TEST_P(Faults, AreThrownWithThePlatformsText) {
    try {
        const auto result = Evaluate(GetParam().Formula, GetParam().X);
        FAIL() << "no fault; value " << result.Value << ", error text " << result.ErrorText;
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(std::string(fault.what()), GetParam().Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Faults, testing::ValuesIn(FormulaCases("fault")), FormulaCaseName);

// The table's fault texts are the platform's own.
TEST(Faults, TheTableUsesThePlatformsTexts) {
    // The strings copy the texts while the temporary fault objects still exist; keeping the what()
    // pointers would leave them dangling after this statement.
    const std::vector<std::string> texts = {OverflowFault().what(), DivisionByZeroFault().what(),
                                            InvalidOperationFault().what()};
    for (const TFormulaCase& row : FormulaCases("fault"))
        EXPECT_NE(std::find(texts.begin(), texts.end(), row.Expected), texts.end()) << row.Name;
}

// ---- messages ------------------------------------------------------------

TEST(Messages, TwoValuesAtTheEndStillGiveTheTopValue) {
    // No operator joins 2 and x, so both values are still on the stack at the end. The top one, x
    // = 5, is returned along with the message.
    const auto result = Evaluate("2x", 5);
    EXPECT_EQ(result.ErrorText, kFaultyExpression);
    EXPECT_EQ(result.Value, 5);
}

// The accented letters are spelled as byte escapes, so the check does not depend on how the
// compiler reads this source. The last line keeps the two texts apart because EvaluatePostfix
// stops on one and clears the other, as the Entry tests show.
TEST(Messages, TheTextsAreUtf8) {
    EXPECT_EQ(kFaultyExpression, "Chybn\xC3\xBD v\xC3\xBDraz");
    EXPECT_EQ(kDivisionByZero, "D\xC4\x9Blen\xC3\xAD nulou");
    EXPECT_NE(kFaultyExpression, kFaultyFormula);
}

// ---- entry ---------------------------------------------------------------

class Entry : public testing::Test {
  protected:
    // Each test gets a fresh fixture, and so its own compiled 1/x and its own bank. A failed
    // assertion here keeps the test body from running on a program that did not compile.
    void SetUp() override {
        std::string errorText;
        CompileExpression("1/x", errorText, program_);
        ASSERT_EQ(errorText, "");
    }
    TPostfixProgram program_;
    TVariableBank bank_;
};

TEST_F(Entry, CompileMessageIsLeftAndNothingRuns) {
    for (const std::string_view message : {kFaultyFormula, kFaultyNumber}) {
        std::string errorText(message);
        bank_.X = 0; // would be a division by zero if the program ran
        EvaluatePostfix(program_, errorText, bank_);
        EXPECT_EQ(errorText, message);
    }
}

// A message left by an earlier run must not block the next one: with x = 4 the program runs, gives
// 1/4 = 0.25 and leaves the text empty.
TEST_F(Entry, AnEarlierEvaluationMessageIsForgotten) {
    for (const std::string_view message :
         {kDivisionByZero, kFaultyExpression, std::string_view("chybny vyraz")}) {
        std::string errorText(message);
        bank_.X = 4;
        EXPECT_EQ(EvaluatePostfix(program_, errorText, bank_), 0.25);
        EXPECT_EQ(errorText, "") << message;
    }
}

TEST_F(Entry, OneProgramServesManyEvaluations) {
    const TPostfixProgram before = program_;
    std::string errorText;
    // The order matters, since errorText is carried from pass to pass: 0 leaves the division
    // message in it, and the following -2 must clear it again and give -0.5.
    for (double x : {4.0, 0.0, -2.0}) {
        bank_.X = x;
        const double value = EvaluatePostfix(program_, errorText, bank_);
        if (x == 0.0)
            EXPECT_EQ(errorText, kDivisionByZero);
        else
            EXPECT_EQ(value, 1 / x);
    }
    EXPECT_EQ(errorText, "");
    // Running the program must not rewrite it; the kinds are compared item by item with the copy
    // taken before the first run.
    for (std::size_t i = 0; i < program_.size(); ++i)
        EXPECT_EQ(program_[i].Kind, before[i].Kind);
}

// ---- programs the compiler never writes ------------------------------------

TEST(HandMadePrograms, WithoutAnEndMarkStopAfterTheLastItem) {
    TPostfixProgram program;
    program.fill({kAbs, 0.0});
    // One push of -2 is followed by kAbs in all the other items. The first kAbs makes it 2 and the
    // rest leave it so; the run has to end at the array's size, as no item marks the end.
    program[0] = {kNumberKind, -2.0};
    std::string errorText;
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 2.0);
    EXPECT_EQ(errorText, "");

    program.fill({kNumberKind, 1.0}); // 256 pushes fill the stack exactly
    // The top value is still returned, but the other 255 left under it give the same message as 2x
    // does.
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 1.0);
    EXPECT_EQ(errorText, kFaultyExpression);
}

// Each program starts with an operator on an empty stack and repeats it in every item, so a stack
// index that moved down without a check would run far below the array. The value returned is left
// unchecked.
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
    // Had this item been pushed, the result would be 7 with two values left and a message; 5 with
    // an empty text shows that it was skipped.
    program[1] = {'(', 7.0};
    program[2] = {0xFF, 0.0};
    std::string errorText;
    EXPECT_EQ(EvaluatePostfix(program, errorText, TVariableBank{}), 5.0);
    EXPECT_EQ(errorText, "");
}

// Each variable holds its position in the letters plus one, so reading a wrong entry gives a wrong
// number: K is at index 3 and must give 4.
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

// ---- the helpers -------------------------------------------------------------

TEST(IntPower, RepeatedProductUpTo4096) {
    // The exponent is the first argument and the base the second: (3, -2.0) is (-2)^3 = -8 and
    // (-2, 2.0) is 2^-2 = 0.25. Zero to the power 0 counts as 1, while zero to a negative power is
    // a division by zero.
    EXPECT_EQ(IntPower(0, 0.0), 1.0);
    EXPECT_EQ(IntPower(3, -2.0), -8.0);
    EXPECT_EQ(IntPower(-2, 2.0), 0.25);
    // 1.001 multiplied in 4096 times, each product rounded to 64 bits and then
    // to a double, worked out in exact rational arithmetic; then its reciprocal
    // rounded the same way. 1.001^4096 itself is 59.9765327157...
    EXPECT_EQ(IntPower(4096, 1.001), 59.97653271573171);
    EXPECT_EQ(IntPower(-4096, 1.001), 0.016673187907338002);
    EXPECT_THROW(IntPower(-1, 0.0), DivisionByZeroFault);
}

// Exponents up to the 32-bit limit take the binary powering in extended
// precision: a product rounded to a double at each of 10^9 steps would land
// far outside the bound below (and take seconds).
TEST(IntPower, LargeExponentsUseBinaryPowering) {
    // The smallest int is written as a difference because 2147483648 does not fit an int. Its
    // negation does not fit either, so the sign of the exponent cannot simply be flipped in 32
    // bits.
    EXPECT_EQ(IntPower(-2147483647 - 1, 1.0), 1.0);
    EXPECT_EQ(IntPower(2147483647, -1.0), -1.0);
    const auto e = Evaluate("(1+1/1000000000)^1000000000");
    EXPECT_EQ(e.ErrorText, "");
    // The exact power of the double nearest 1 + 1e-9, which lies 3e-7 from e; the
    // rounding of about 60 extended products, each doubled by the squarings after
    // it, keeps within n * 2^-64 of it.
    EXPECT_NEAR(e.Value, 2.7182820520115603, 2.7182820520115603 * 1e9 * 0x1p-64);
    // The double nearest 1 + 1e-9 is about 8.3e-17 too large. Raised to 10^9 that grows to a
    // relative 8.3e-8, or about 2.2e-7 in the result, hence a bound much wider than the one
    // before.
    EXPECT_NEAR(e.Value, 2.718281828459045, 3e-7);
}

// 22! has 19 factors of two, and what remains fits in a double's 53 bits, so equality can be asked
// for. 170! is near 7.3e306 and gets a bound of about eight spacings between doubles there; 171!
// is near 1.2e309, past the largest double at about 1.8e308.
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
