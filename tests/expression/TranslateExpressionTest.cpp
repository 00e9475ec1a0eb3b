#include "expression/TranslateExpression.h"
#include "expression/EngineMessages.h"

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
    testing::Values(TranslationCase{"sqrt(4.1-x^2)*abs(sin(15*x))",
                                    "\xCF(4.1-X^2)*\xD0(\xC8(15*X))"},
                    TranslationCase{"2,5*x", "2.5*X"}, TranslationCase{"pi*x", "P*X"},
                    TranslationCase{"Pi+pI", "P+P"}, TranslationCase{"-x^2", "\xC7X^2"},
                    TranslationCase{"(-x)", "(\xC7X)"}, TranslationCase{"x-(-x)", "X-(\xC7X)"},
                    TranslationCase{"+x", "X"}, TranslationCase{"(+x)", "(X)"},
                    TranslationCase{"+", ""}, TranslationCase{"-", "\xC7"},
                    TranslationCase{"s*n", "S*N"}, TranslationCase{"s(n)", "S(N)"},
                    TranslationCase{"sqrt(x)", "\xCF(X)"}, TranslationCase{"sqr(x)", "\xCE(X)"},
                    TranslationCase{"sin(x)", "\xC8(X)"}, TranslationCase{"cos(x)", "\xC9(X)"},
                    TranslationCase{"exp(x)", "\xCA(X)"}, TranslationCase{"ln(x)", "\xCB(X)"},
                    TranslationCase{"arctan(x)", "\xCC(X)"}, TranslationCase{"tan(t)", "\xCD(T)"},
                    TranslationCase{"Abs(x)", "\xD0(X)"}, TranslationCase{"arcsin(x)", "\xD1(X)"},
                    TranslationCase{"ARCCOS(x)", "\xD2(X)"}, TranslationCase{"fa(x)", "\xD3(X)"},
                    TranslationCase{"PI2", "P2"}, TranslationCase{"2PI", "2P"},
                    TranslationCase{"PI(2)", "P(2)"}, TranslationCase{"2x", "2X"},
                    TranslationCase{"(x)(y)", "(X)(Y)"}, TranslationCase{"x(2)", "X(2)"},
                    TranslationCase{"x+", "X+"}, TranslationCase{"*x", "*X"},
                    TranslationCase{"x^(-1)", "X^(\xC7"
                                              "1)"},
                    TranslationCase{"()", "()"}, TranslationCase{"sin()", "\xC8()"},
                    TranslationCase{")x(", ")X("}, TranslationCase{"1..5", "1..5"},
                    TranslationCase{"1.2.3", "1.2.3"}, TranslationCase{"t", "T"},
                    TranslationCase{"k+n+r+s+t+x+y+z", "K+N+R+S+T+X+Y+Z"},
                    TranslationCase{"s-sqrt(s)*t/tan(s)", "S-\xCF(S)*T/\xCD(S)"},
                    TranslationCase{"-(-(x))", "\xC7(\xC7(X))"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, Translation,
    testing::Values(TranslationCase{"", kFails}, TranslationCase{"sinx", kFails},
                    TranslationCase{"sq(x)", kFails}, TranslationCase{"arc(x)", kFails},
                    TranslationCase{"sin2(x)", kFails}, TranslationCase{"exp", kFails},
                    TranslationCase{"x+sin", kFails}, TranslationCase{"cosh(x)", kFails},
                    TranslationCase{"e", kFails}, TranslationCase{"e(1)", kFails},
                    TranslationCase{"1e5", kFails}, TranslationCase{"1E+5", kFails},
                    TranslationCase{"PIX", kFails}, TranslationCase{"a", kFails},
                    TranslationCase{"x*-2", kFails}, TranslationCase{"x^-1", kFails},
                    TranslationCase{"x+)", kFails}, TranslationCase{".5", kFails},
                    TranslationCase{"5.", kFails}, TranslationCase{"x+.5", kFails},
                    TranslationCase{"x.y", kFails}, TranslationCase{"x,y", kFails},
                    TranslationCase{"B", kFails}, TranslationCase{"2i", kFails},
                    TranslationCase{"sin x", kFails}, TranslationCase{"x o", kFails},
                    TranslationCase{"x;1", kFails}, TranslationCase{"x\xC8", kFails},
                    TranslationCase{"\xC3\xA9", kFails}, TranslationCase{"(x", kFails},
                    TranslationCase{"x)", kFails}, TranslationCase{"abs (x)", kFails}));

} // namespace
