#include "expression/TranslateExpression.h"
#include "expression/EngineMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

using namespace graph2d;

namespace {

// Opcode bytes shown as <C7> so that a failing row reads plainly.
std::string Visible(const std::string& Text) {
    std::string shown;
    for (const unsigned char c : Text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            shown += hex;
        }
    }
    return shown;
}

struct TranslationCase {
    const char* name;
    std::string Formula;
    std::string Opcodes; // "Chybny vyraz" for a formula that fails
    friend void PrintTo(const TranslationCase& Case, std::ostream* Out) {
        *Out << '"' << Visible(Case.Formula) << "\" -> \"" << Visible(Case.Opcodes) << '"';
    }
};

class Translation : public testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesOpcodeStringOrFailure) {
    EXPECT_EQ(Visible(TranslateExpression(GetParam().Formula)), Visible(GetParam().Opcodes));
}

const std::string kFails(kFaultyFormula);

INSTANTIATE_TEST_SUITE_P(
    Accepted, Translation,
    testing::Values(
        TranslationCase{"DefaultFormula", "sqrt(4.1-x^2)*abs(sin(15*x))",
                        "\xCF(4.1-X^2)*\xD0(\xC8(15*X))"},
        TranslationCase{"DecimalComma", "2,5*x", "2.5*X"}, TranslationCase{"Pi", "pi*x", "P*X"},
        TranslationCase{"PiAnyCase", "Pi+pI", "P+P"},
        TranslationCase{"LeadingMinus", "-x^2", "\xC7X^2"},
        TranslationCase{"BracketedMinus", "(-x)", "(\xC7X)"},
        TranslationCase{"MinusOfBracketedMinus", "x-(-x)", "X-(\xC7X)"},
        TranslationCase{"LeadingPlus", "+x", "X"}, TranslationCase{"BracketedPlus", "(+x)", "(X)"},
        TranslationCase{"LonePlus", "+", ""}, TranslationCase{"LoneMinus", "-", "\xC7"},
        TranslationCase{"VariablesSAndN", "s*n", "S*N"},
        TranslationCase{"VariableSBeforeBracket", "s(n)", "S(N)"},
        TranslationCase{"Sqrt", "sqrt(x)", "\xCF(X)"}, TranslationCase{"Sqr", "sqr(x)", "\xCE(X)"},
        TranslationCase{"Sin", "sin(x)", "\xC8(X)"}, TranslationCase{"Cos", "cos(x)", "\xC9(X)"},
        TranslationCase{"Exp", "exp(x)", "\xCA(X)"}, TranslationCase{"Ln", "ln(x)", "\xCB(X)"},
        TranslationCase{"ArcTan", "arctan(x)", "\xCC(X)"},
        TranslationCase{"Tan", "tan(t)", "\xCD(T)"}, TranslationCase{"Abs", "Abs(x)", "\xD0(X)"},
        TranslationCase{"ArcSin", "arcsin(x)", "\xD1(X)"},
        TranslationCase{"ArcCos", "ARCCOS(x)", "\xD2(X)"},
        TranslationCase{"Factorial", "fa(x)", "\xD3(X)"},
        TranslationCase{"PiThenDigit", "PI2", "P2"}, TranslationCase{"DigitThenPi", "2PI", "2P"},
        TranslationCase{"PiThenBracket", "PI(2)", "P(2)"},
        TranslationCase{"NumberThenVariable", "2x", "2X"},
        TranslationCase{"BracketsSideBySide", "(x)(y)", "(X)(Y)"},
        TranslationCase{"VariableThenBracket", "x(2)", "X(2)"},
        TranslationCase{"TrailingPlus", "x+", "X+"}, TranslationCase{"LeadingTimes", "*x", "*X"},
        TranslationCase{"NegativeExponent", "x^(-1)",
                        "X^(\xC7"
                        "1)"},
        TranslationCase{"EmptyBrackets", "()", "()"},
        TranslationCase{"EmptyArgument", "sin()", "\xC8()"},
        TranslationCase{"BracketsReversed", ")x(", ")X("},
        TranslationCase{"TwoPoints", "1..5", "1..5"},
        TranslationCase{"ThreeParts", "1.2.3", "1.2.3"}, TranslationCase{"LoneT", "t", "T"},
        TranslationCase{"AllVariables", "k+n+r+s+t+x+y+z", "K+N+R+S+T+X+Y+Z"},
        TranslationCase{"VariablesBesideFunctions", "s-sqrt(s)*t/tan(s)", "S-\xCF(S)*T/\xCD(S)"},
        TranslationCase{"NestedMinus", "-(-(x))", "\xC7(\xC7(X))"}),
    testing_support::RowName());

INSTANTIATE_TEST_SUITE_P(Refused, Translation,
                         testing::Values(TranslationCase{"Empty", "", kFails},
                                         TranslationCase{"FunctionWithoutBrackets", "sinx", kFails},
                                         TranslationCase{"UnknownSq", "sq(x)", kFails},
                                         TranslationCase{"UnknownArc", "arc(x)", kFails},
                                         TranslationCase{"FunctionThenDigit", "sin2(x)", kFails},
                                         TranslationCase{"FunctionAlone", "exp", kFails},
                                         TranslationCase{"FunctionAtTheEnd", "x+sin", kFails},
                                         TranslationCase{"Cosh", "cosh(x)", kFails},
                                         TranslationCase{"LoneE", "e", kFails},
                                         TranslationCase{"EBeforeBracket", "e(1)", kFails},
                                         TranslationCase{"ExponentNotation", "1e5", kFails},
                                         TranslationCase{"ExponentNotationWithSign", "1E+5",
                                                         kFails},
                                         TranslationCase{"PiThenLetter", "PIX", kFails},
                                         TranslationCase{"LoneA", "a", kFails},
                                         TranslationCase{"MinusAfterOperator", "x*-2", kFails},
                                         TranslationCase{"MinusAfterPower", "x^-1", kFails},
                                         TranslationCase{"OperatorBeforeClosing", "x+)", kFails},
                                         TranslationCase{"LeadingPoint", ".5", kFails},
                                         TranslationCase{"TrailingPoint", "5.", kFails},
                                         TranslationCase{"PointAfterOperator", "x+.5", kFails},
                                         TranslationCase{"PointBetweenVariables", "x.y", kFails},
                                         TranslationCase{"CommaBetweenVariables", "x,y", kFails},
                                         TranslationCase{"UnknownLetter", "B", kFails},
                                         TranslationCase{"DigitThenUnknownLetter", "2i", kFails},
                                         TranslationCase{"BlankAfterFunction", "sin x", kFails},
                                         TranslationCase{"BlankBetweenLetters", "x o", kFails},
                                         TranslationCase{"Semicolon", "x;1", kFails},
                                         TranslationCase{"OpcodeByte", "x\xC8", kFails},
                                         TranslationCase{"NonAscii", "\xC3\xA9", kFails},
                                         TranslationCase{"UnclosedBracket", "(x", kFails},
                                         TranslationCase{"UnopenedBracket", "x)", kFails},
                                         TranslationCase{"BlankBeforeBracket", "abs (x)", kFails},
                                         TranslationCase{"BlanksAroundPlus", "x^2 + 1", kFails},
                                         TranslationCase{"EToTheX", "e^x", kFails}),
                         testing_support::RowName());

} // namespace
