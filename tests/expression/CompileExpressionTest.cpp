/*
 * Checks the compiler's error messages, the largest formulas it accepts and how single tokens are
 * scanned. Failing formulas are compiled over a program filled beforehand, which must come out
 * unchanged. Formulas at the limits are checked by where their end mark falls. The Describe
 * overloads turn programs into text, both for failure messages and for a comparison.
 */
#include "expression/CompileExpression.h"
#include "expression/EngineMessages.h"
#include "expression/Opcodes.h"
#include "number/DecimalConversion.h"
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

using namespace graph2d;

namespace {

// One program item as shown in a message; Value matters only for numbers.
struct Item {
    std::uint8_t Kind;
    double Value = 0.0;
};

std::string KindName(std::uint8_t kind) {
    static constexpr std::array<const char*, 13> kNames{"neg",    "SIN",    "COS", "EXP",  "LN",
                                                        "ARCTAN", "TAN",    "SQR", "SQRT", "ABS",
                                                        "ARCSIN", "ARCCOS", "FA"};
    // The names follow the order of the opcodes from kUnaryMinus to kFactorial, so a new opcode in
    // that range needs its name at the same place. With more opcodes than names, at() throws
    // instead of reading past the table.
    if (kind >= kUnaryMinus && kind <= kFactorial)
        return kNames.at(kind - kUnaryMinus);
    // Other kinds are character codes, such as '*', and become a string of that one character.
    return {static_cast<char>(kind)};
}

std::string Describe(const Item& i) {
    if (i.Kind == kNumberKind)
        return ShortestDecimal(i.Value);
    std::string text = KindName(i.Kind);
    // An operator should carry no value; a stray one is shown after "=", so that it does not go
    // unnoticed in a message.
    if (i.Value != 0.0)
        text += "=" + ShortestDecimal(i.Value);
    return text;
}

std::string Describe(const std::vector<Item>& items) {
    std::string text;
    for (const Item& i : items) {
        if (!text.empty())
            text += ' ';
        text += Describe(i);
    }
    return text;
}

// The items before the first end mark; any item after it that is not a plain
// end mark is shown too, after a "|".
std::string Describe(const TPostfixProgram& program) {
    std::vector<Item> items;
    std::size_t i = 0;
    // The size is tested as well, since a program may have no end mark at all.
    for (; i < program.size() && program[i].Kind != kEndMark; ++i)
        items.push_back({program[i].Kind, program[i].Value});
    std::string text = Describe(items);
    // Goes on from the first end mark. A '*' left behind in slot 3 would show as " |3:*".
    for (; i < program.size(); ++i) {
        if (program[i].Kind != kEndMark || program[i].Value != 0.0) {
            text += " |";
            text += std::to_string(i);
            text += ':';
            text += Describe(Item{program[i].Kind, program[i].Value});
        }
    }
    return text;
}

// Compares all slots, those after the end mark included, so leftovers of a failed compile count as
// a difference. Both programs must have the same size.
bool SameProgram(const TPostfixProgram& a, const TPostfixProgram& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Kind != b[i].Kind || a[i].Value != b[i].Value)
            return false;
    }
    return true;
}

// A program that no formula below compiles to, to see that failures keep it.
TPostfixProgram Earlier() {
    TPostfixProgram program;
    std::string errorText;
    // The same formula each time, so two calls give equal programs and a test can compare against
    // a fresh one.
    CompileExpression("y*7-k", errorText, program);
    return program;
}

// What the compiled programs compute is checked by the formulas' cases
// (FormulaCases.tsv); here, the compile messages and the program's bounds.

struct FailureCase {
    const char* Name;
    std::string Formula;
    // A view that owns nothing: the message it refers to must outlive the row.
    std::string_view ErrorText;
    // GoogleTest finds this by argument lookup when it prints a row. The cut at 40 characters
    // matters for the generated formulas, the longest of which has 641.
    friend void PrintTo(const FailureCase& row, std::ostream* out) {
        *out << '"' << row.Formula.substr(0, 40) << "\" -> " << row.ErrorText;
    }
};

class CompileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CompileFailure, ReportsAndKeepsTheCallersProgram) {
    TPostfixProgram program = Earlier();
    std::string errorText;
    CompileExpression(GetParam().Formula, errorText, program);
    EXPECT_EQ(errorText, GetParam().ErrorText);
    EXPECT_TRUE(SameProgram(program, Earlier())) << Describe(program);
}

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The last three rows lie just beyond the sizes that FormulasAtTheLimitsCompile accepts; if a
// limit changes, both tables must change.
INSTANTIATE_TEST_SUITE_P(
    Table, CompileFailure,
    testing::Values(FailureCase{"BracketsReversed", ")x(", kFaultyFormula},
                    FailureCase{"TwoPoints", "1..5", kFaultyNumber},
                    FailureCase{"ThreeParts", "1.2.3", kFaultyNumber},
                    FailureCase{"TwoPointsInsideFormula", "x+1..5*2", kFaultyNumber},
                    FailureCase{"FunctionWithoutBrackets", "sinx", kFaultyFormula},
                    FailureCase{"EmptyFormula", "", kFaultyFormula},
                    FailureCase{"BracketsCrossed", "x)+(x", kFaultyFormula},
                    // 129 operands and 128 operators: 257 items.
                    FailureCase{"TooManyItems", "x" + Repeat("+x", 128), kFaultyFormula},
                    // 256 opening parentheses at once.
                    FailureCase{"TooManyBrackets", Repeat("(", 256) + "x" + Repeat(")", 256),
                                kFaultyFormula},
                    // Each sin( holds two entries: 256 at the innermost.
                    FailureCase{"TooManyNestedFunctions",
                                Repeat("sin(", 128) + "x" + Repeat(")", 128), kFaultyFormula}),
    testing_support::RowName());

TEST(CompileLimits, FormulasAtTheLimitsCompile) {
    struct LimitCase {
        std::string Formula;
        std::size_t Items;
    };
    // 127 additions give 128 operands and 127 operators, 255 items. Parentheses leave no items
    // behind, so 255 pairs around x give 1. 127 calls of sin and their x give 128.
    const std::vector<LimitCase> cases = {
        {"x" + Repeat("+x", 127), 255},
        {Repeat("(", 255) + "x" + Repeat(")", 255), 1},
        {Repeat("sin(", 127) + "x" + Repeat(")", 127), 128},
    };
    for (const auto& c : cases) {
        TPostfixProgram program;
        std::string errorText;
        CompileExpression(c.Formula, errorText, program);
        EXPECT_EQ(errorText, "") << c.Items;
        // The last expected item is in use and the slot after it is the end mark, which fixes the
        // exact length. For 255 items this reads slot 255, so the program needs at least 256
        // slots.
        EXPECT_NE(program[c.Items - 1].Kind, kEndMark) << c.Items;
        EXPECT_EQ(program[c.Items].Kind, kEndMark) << c.Items;
    }
}

TEST(CompileLimits, NumberBeyondTheDoubleRangeIsAnOverflowFault) {
    TPostfixProgram program = Earlier();
    std::string errorText;
    // A 1 with 400 zeros is 1e400, while a double ends near 1.8e308. This fault is thrown, not
    // reported through the error text, and the caller's program must survive it too.
    EXPECT_THROW(CompileExpression("1" + std::string(400, '0') + "*x", errorText, program),
                 OverflowFault);
    EXPECT_TRUE(SameProgram(program, Earlier()));
    // Below the double range a number is silently 0.
    CompileExpression("0." + std::string(400, '0') + "1", errorText, program);
    EXPECT_EQ(errorText, "");
    // The value is 1e-401, smaller than the least positive double. The text "0" also shows that
    // the number is the only item and that nothing of the earlier program remains after the end
    // mark.
    EXPECT_EQ(Describe(program), "0");
}

TEST(ScanNumber, ReadsOneTokenAtAPosition) {
    double value = -1.0;
    std::uint8_t kind = 0;
    std::size_t count = 0;
    // Positions count from 1: the third character is the 1 of 12.25, and the count covers the five
    // characters of the number.
    ASSERT_TRUE(ScanNumber("X+12.25*", 3, value, kind, count));
    EXPECT_EQ(kind, kNumberKind);
    EXPECT_EQ(value, 12.25);
    EXPECT_EQ(count, 5u);

    // Marker values that a scan would not produce here, to show that an operator sets the kind
    // alone.
    value = -1.0;
    count = 99;
    ASSERT_TRUE(ScanNumber("X+12.25*", 8, value, kind, count));
    EXPECT_EQ(kind, '*');
    EXPECT_EQ(value, -1.0); // untouched for a non-number
    EXPECT_EQ(count, 99u);

    // A number with two points is taken as one bad token of all five characters, not split into
    // 1.2 and .3.
    ASSERT_TRUE(ScanNumber("1.2.3", 1, value, kind, count));
    EXPECT_EQ(kind, kBadNumberKind);
    EXPECT_EQ(count, 5u);

    kind = 0;
    // Position 4 is just past the three characters: the scan returns false and leaves the kind as
    // it was.
    EXPECT_FALSE(ScanNumber("X+1", 4, value, kind, count));
    EXPECT_EQ(kind, 0);
}

} // namespace
