#include "expression/TranslateExpression.h"
#include "expression/EngineMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

using namespace graph2d;

namespace {

// Opcode bytes shown as <C7> so that a failing row reads plainly.
std::string Visible(const std::string& text) {
    std::string shown;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "<%02X>", c);
            shown += hex.data();
        }
    }
    return shown;
}

struct TranslationCase {
    const char* Name;
    std::string Formula;
    std::string Opcodes; // "Chybny vyraz" for a formula that fails
    friend void PrintTo(const TranslationCase& row, std::ostream* out) {
        *out << '"' << Visible(row.Formula) << "\" -> \"" << Visible(row.Opcodes) << '"';
    }
};

class Translation : public testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesOpcodeStringOrFailure) {
    EXPECT_EQ(Visible(TranslateExpression(GetParam().Formula)), Visible(GetParam().Opcodes));
}

// What a formula that fails translates to.
std::string Fails() {
    return std::string(kFaultyFormula);
}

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

INSTANTIATE_TEST_SUITE_P(
    Refused, Translation,
    testing::Values(TranslationCase{"Empty", "", Fails()},
                    TranslationCase{"FunctionWithoutBrackets", "sinx", Fails()},
                    TranslationCase{"UnknownSq", "sq(x)", Fails()},
                    TranslationCase{"UnknownArc", "arc(x)", Fails()},
                    TranslationCase{"FunctionThenDigit", "sin2(x)", Fails()},
                    TranslationCase{"FunctionAlone", "exp", Fails()},
                    TranslationCase{"FunctionAtTheEnd", "x+sin", Fails()},
                    TranslationCase{"Cosh", "cosh(x)", Fails()},
                    TranslationCase{"LoneE", "e", Fails()},
                    TranslationCase{"EBeforeBracket", "e(1)", Fails()},
                    TranslationCase{"ExponentNotation", "1e5", Fails()},
                    TranslationCase{"ExponentNotationWithSign", "1E+5", Fails()},
                    TranslationCase{"PiThenLetter", "PIX", Fails()},
                    TranslationCase{"LoneA", "a", Fails()},
                    TranslationCase{"MinusAfterOperator", "x*-2", Fails()},
                    TranslationCase{"MinusAfterPower", "x^-1", Fails()},
                    TranslationCase{"OperatorBeforeClosing", "x+)", Fails()},
                    TranslationCase{"LeadingPoint", ".5", Fails()},
                    TranslationCase{"TrailingPoint", "5.", Fails()},
                    TranslationCase{"PointAfterOperator", "x+.5", Fails()},
                    TranslationCase{"PointBetweenVariables", "x.y", Fails()},
                    TranslationCase{"CommaBetweenVariables", "x,y", Fails()},
                    TranslationCase{"UnknownLetter", "B", Fails()},
                    TranslationCase{"DigitThenUnknownLetter", "2i", Fails()},
                    TranslationCase{"BlankAfterFunction", "sin x", Fails()},
                    TranslationCase{"BlankBetweenLetters", "x o", Fails()},
                    TranslationCase{"Semicolon", "x;1", Fails()},
                    TranslationCase{"OpcodeByte", "x\xC8", Fails()},
                    TranslationCase{"NonAscii", "\xC3\xA9", Fails()},
                    TranslationCase{"UnclosedBracket", "(x", Fails()},
                    TranslationCase{"UnopenedBracket", "x)", Fails()},
                    TranslationCase{"BlankBeforeBracket", "abs (x)", Fails()},
                    TranslationCase{"BlanksAroundPlus", "x^2 + 1", Fails()},
                    TranslationCase{"EToTheX", "e^x", Fails()}),
    testing_support::RowName());

} // namespace
