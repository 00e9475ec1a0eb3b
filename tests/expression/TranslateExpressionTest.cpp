/*
 * Feeds TranslateExpression formulas it must refuse and checks that each gives the same message in
 * place of a translation. The rows are mostly near misses of valid formulas: misspelled functions,
 * misplaced signs, points and blanks, unbalanced brackets. Both the failure output and the
 * compared result pass through Visible, which makes unprintable bytes readable.
 */
#include "expression/TranslateExpression.h"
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
    // The bytes are taken as unsigned: where char is signed, C8 would be negative and would print
    // as FFFFFFC8 instead of <C8>.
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

// What the translation accepts shows in what the formulas give
// (FormulaCases.tsv); here, the texts it refuses, each with the one message.
struct RefusalCase {
    const char* Name;
    std::string Formula;
    friend void PrintTo(const RefusalCase& row, std::ostream* out) {
        *out << '"' << Visible(row.Formula) << '"';
    }
};

class Translation : public testing::TestWithParam<RefusalCase> {};

TEST_P(Translation, RefusesWithTheFaultyFormulaText) {
    // Visible leaves printable ASCII as it is, so the comparison is unaffected, and a formula
    // accepted by mistake shows its opcode bytes in the failure.
    EXPECT_EQ(Visible(TranslateExpression(GetParam().Formula)), "Chybny vyraz");
}

// A minus after an operator is refused without brackets, so x^-1 fails where (x+2)^(-2) in the
// direct test is valid. The OpcodeByte row makes sure that a raw byte typed into the formula does
// not pass for an opcode.
INSTANTIATE_TEST_SUITE_P(
    Refused, Translation,
    testing::Values(
        RefusalCase{"Empty", ""}, RefusalCase{"FunctionWithoutBrackets", "sinx"},
        RefusalCase{"UnknownSq", "sq(x)"}, RefusalCase{"UnknownArc", "arc(x)"},
        RefusalCase{"FunctionThenDigit", "sin2(x)"}, RefusalCase{"FunctionAlone", "exp"},
        RefusalCase{"FunctionAtTheEnd", "x+sin"}, RefusalCase{"Cosh", "cosh(x)"},
        RefusalCase{"LoneE", "e"}, RefusalCase{"EBeforeBracket", "e(1)"},
        RefusalCase{"ExponentNotation", "1e5"}, RefusalCase{"ExponentNotationWithSign", "1E+5"},
        RefusalCase{"PiThenLetter", "PIX"}, RefusalCase{"LoneA", "a"},
        RefusalCase{"MinusAfterOperator", "x*-2"}, RefusalCase{"MinusAfterPower", "x^-1"},
        RefusalCase{"OperatorBeforeClosing", "x+)"}, RefusalCase{"LeadingPoint", ".5"},
        RefusalCase{"TrailingPoint", "5."}, RefusalCase{"PointAfterOperator", "x+.5"},
        RefusalCase{"PointBetweenVariables", "x.y"}, RefusalCase{"CommaBetweenVariables", "x,y"},
        RefusalCase{"UnknownLetter", "B"}, RefusalCase{"DigitThenUnknownLetter", "2i"},
        RefusalCase{"BlankAfterFunction", "sin x"}, RefusalCase{"BlankBetweenLetters", "x o"},
        RefusalCase{"Semicolon", "x;1"}, RefusalCase{"OpcodeByte", "x\xC8"},
        RefusalCase{"NonAscii", "\xC3\xA9"}, RefusalCase{"UnclosedBracket", "(x"},
        RefusalCase{"UnopenedBracket", "x)"}, RefusalCase{"BlankBeforeBracket", "abs (x)"},
        RefusalCase{"BlanksAroundPlus", "x^2 + 1"}, RefusalCase{"EToTheX", "e^x"}),
    testing_support::RowName());

} // namespace
