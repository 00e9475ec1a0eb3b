/*
 * Checks a typed formula and rewrites it as a string in which each function name, PI and unary
 * minus takes one byte. TranslateExpression makes letters capital and commas points, rejects
 * characters outside the accepted set, then passes the text to PassesSyntax and, if that succeeds,
 * to Translate. The order matters: Translate tests nothing and tells names apart by a letter or
 * two, so its result has meaning only for text that PassesSyntax accepted. Each failed test
 * returns kFaultyFormula in place of the opcode string.
 */
#include "expression/TranslateExpression.h"

#include "expression/EngineMessages.h"
#include "expression/FunctionNames.h"
#include "expression/Opcodes.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace graph2d {

namespace {

constexpr std::string_view kNameLetters = "ABCEFIKLNOPQRSTXYZ";
constexpr std::string_view kNameStarts = "ACEFKLNPRSTXYZ";
// What may not follow a binary operator.
constexpr std::string_view kNotAfterOperator = ")*+-/^";

// A string_view made from a literal leaves out the closing zero, so the 0 that At gives past the
// end is in none of the sets here.
bool In(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsOperator(char c) {
    return In("+-*/^", c);
}

bool IsAccepted(char c) {
    return IsDigit(c) || In("()*+-./^", c) || In(kNameLetters, c);
}

// The character at i, or 0 past either end; 0 belongs to no class.
char At(const std::string& text, std::size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// Step 3: each character judged by itself and its direct neighbours;
// parentheses only counted.
bool PassesSyntax(const std::string& text) {
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '(') {
            ++opening;
        } else if (c == ')') {
            ++closing;
        } else if (IsOperator(c)) {
            // A sign may not directly follow an operator: 2*-3 fails here, while 2*(-3) passes
            // because the minus then follows a parenthesis.
            if (p + 1 < text.size() && In(kNotAfterOperator, text[p + 1]))
                return false;
        } else if (c == '.') {
            // Tested first so that both neighbour reads below stay inside the text; .5 and 5. fail
            // here.
            if (p == 0 || p + 1 == text.size())
                return false;
            const char before = text[p - 1];
            const char after = text[p + 1];
            if (!(IsDigit(before) || before == '.') || !(IsDigit(after) || after == '.'))
                return false;
        } else if (IsDigit(c)) {
            // nothing to test
        } else if (In(kNameStarts, c)) {
            // The longest run of letters is one name, so XSIN(Y) is looked up as XSIN and not
            // split into X and SIN.
            std::size_t end = p + 1;
            while (end < text.size() && In(kNameLetters, text[end]))
                ++end;
            const std::string_view name(text.data() + p, end - p);
            if (name.size() == 1) {
                if (!In(kVariableLetters, c))
                    return false;
            } else if (name != "PI") {
                // Only the first 13 entries count as callable names, so the order of FunctionNames
                // matters here.
                const auto searched = std::span(FunctionNames).first(13);
                if (std::find(searched.begin(), searched.end(), name) == searched.end())
                    return false;
                if (At(text, end) != '(')
                    return false;
            }
            p = end - 1;
        } else {
            return false; // B, I, O or Q where an element begins
        }
    }
    return opening == closing;
}

// Step 5: function names become single bytes, a leading or bracketed minus the
// unary minus, a leading or bracketed plus disappears.
std::string Translate(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    const auto isLetter = [](char c) { return In(kNameLetters, c); };
    std::size_t p = 0;
    while (p < text.size()) {
        const char c = text[p];
        // In (X-1) the minus follows X and stays binary; in (-X) it follows the parenthesis and
        // becomes kUnaryMinus.
        const bool leading = p == 0 || text[p - 1] == '(';
        std::size_t consumed = 1;
        switch (c) {
        case '+':
            if (!leading)
                result += '+';
            break;
        case '-':
            result += leading ? static_cast<char>(kUnaryMinus) : '-';
            break;
        case 'A': {
            // ARCTAN, ARCSIN and ARCCOS first differ in the fourth letter; for ABS the fourth
            // character is the parenthesis that PassesSyntax demanded.
            const char fourth = At(text, p + 3);
            if (fourth == 'T' || fourth == 'S' || fourth == 'C') {
                result += static_cast<char>(fourth == 'T'   ? kArcTan
                                            : fourth == 'S' ? kArcSin
                                                            : kArcCos);
                consumed = 6;
            } else {
                result += static_cast<char>(kAbs);
                consumed = 3;
            }
            break;
        }
        case 'C':
            result += static_cast<char>(kCos);
            consumed = 3;
            break;
        case 'E':
            result += static_cast<char>(kExp);
            consumed = 3;
            break;
        case 'F':
            result += static_cast<char>(kFactorial);
            consumed = 2;
            break;
        case 'L':
            result += static_cast<char>(kLn);
            consumed = 2;
            break;
        case 'P':
            result += static_cast<char>(kPiCode);
            consumed = 2;
            break;
        case 'S':
            // A lone S is the variable; otherwise SIN has N third, SQRT has T fourth, and SQR has
            // its parenthesis there.
            if (!isLetter(At(text, p + 1))) {
                result += 'S';
            } else if (At(text, p + 2) == 'N') {
                result += static_cast<char>(kSin);
                consumed = 3;
            } else if (At(text, p + 3) == 'T') {
                result += static_cast<char>(kSqrt);
                consumed = 4;
            } else {
                result += static_cast<char>(kSqr);
                consumed = 3;
            }
            break;
        case 'T':
            if (At(text, p + 1) == 'A') {
                result += static_cast<char>(kTan);
                consumed = 3;
            } else {
                result += 'T';
            }
            break;
        default:
            result += c; // a variable letter, digit, ".", "(", ")", "*", "/" or "^"
            break;
        }
        // Skips the whole name: -SIN(X) becomes kUnaryMinus, kSin, (, X and ), five bytes from
        // seven characters.
        p += consumed;
    }
    return result;
}

} // namespace

std::string TranslateExpression(std::string formulaText) {
    if (formulaText.empty())
        return std::string(kFaultyFormula);
    for (char& c : formulaText) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The comma must become a point before IsAccepted sees it, since no accepted set holds a
    // comma. Blanks are not accepted either, so 2 + X fails.
    for (char& c : formulaText) {
        if (c == ',')
            c = '.';
        if (!IsAccepted(c))
            return std::string(kFaultyFormula);
    }
    if (!PassesSyntax(formulaText))
        return std::string(kFaultyFormula);
    return Translate(formulaText);
}

} // namespace graph2d
