/*
 * Turns formula text into a postfix program with an operator stack. The translated formula is a
 * string of one-byte opcodes and digit runs, which ScanNumber cuts into tokens. CompileExpression
 * sends operands straight to the output and holds operators on the stack until PopsBefore or a
 * closing parenthesis releases them. The order of the output thus carries all grouping, and no
 * parenthesis reaches the program. Operands are not counted here; EvaluatePostfix reports a lack
 * or a surplus of them.
 */
#include "expression/CompileExpression.h"

#include "expression/EngineMessages.h"
#include "expression/Opcodes.h"
#include "expression/TranslateExpression.h"
#include "number/DecimalConversion.h"
#include "number/Extended.h"

#include <array>
#include <string_view>

namespace graph2d {

namespace {

// A program keeps room for its end mark; the operator stack has as many entries.
constexpr std::size_t kMaxItems = 255;
constexpr std::size_t kMaxOperators = 255;

// A sign or a letter ends the run, so a number token has neither a sign nor an exponent.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool IsBinaryOperator(std::uint8_t c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// Whether `top` leaves the operator stack before `incoming` is pushed: functions
// bind tightest, then "^", then "*" and "/", then unary minus, then "+" and "-".
// "(" is in no set.
bool PopsBefore(std::uint8_t incoming, std::uint8_t top) {
    // An equal rank pops, so binary operators group from the left: 8-3-2 becomes 8 3 - 2 -, which
    // is 3, and 2^3^2 is 8^2 = 64.
    switch (incoming) {
    case '*':
    case '/':
        return top == '*' || top == '/' || top == '^' || IsFunctionCode(top);
    case '+':
    case '-':
        return IsBinaryOperator(top) || top == kUnaryMinus || IsFunctionCode(top);
    // Unary minus stays on the stack here, so the power is taken first: -2^2 becomes 2 2 ^ and
    // then the minus, giving -4.
    case '^':
        return top == '^' || IsFunctionCode(top);
    case kUnaryMinus:
        return IsBinaryOperator(top) || IsFunctionCode(top);
    default: // a function
        return IsFunctionCode(top);
    }
}

// The working state of one compilation, bounded by the program's and the
// operator stack's sizes.
class TCompiler {
  public:
    bool Append(std::uint8_t kind, double value) {
        if (written_ == kMaxItems)
            return false;
        Program[written_++] = TPostfixItem{kind, value};
        return true;
    }
    bool Push(std::uint8_t kind) {
        if (depth_ == kMaxOperators)
            return false;
        operators_[depth_++] = kind;
        return true;
    }
    bool Empty() const { return depth_ == 0; }
    // Top, Drop and PopToOutput need a stack that is not empty, since depth_ is unsigned and would
    // wrap below 0. Callers test Empty first.
    std::uint8_t Top() const { return operators_[depth_ - 1]; }
    void Drop() { --depth_; }
    bool PopToOutput() { return Append(operators_[--depth_], 0.0); }

    TPostfixProgram Program; // every item starts as an end mark

  private:
    std::size_t written_ = 0;
    std::array<std::uint8_t, kMaxOperators> operators_{};
    std::size_t depth_ = 0;
};

} // namespace

bool ScanNumber(const std::string& opcodes, std::size_t position, double& value, std::uint8_t& kind,
                std::size_t& count) {
    // Position 0 is refused as well, because position - 1 would wrap.
    if (position < 1 || position > opcodes.size())
        return false;
    const std::size_t start = position - 1;
    if (!IsNumberChar(opcodes[start])) {
        kind = static_cast<std::uint8_t>(opcodes[start]);
        return true;
    }
    std::size_t end = start;
    // The whole run is taken before it is judged, so "1..5" is one bad number and not two good
    // ones.
    while (end < opcodes.size() && IsNumberChar(opcodes[end]))
        ++end;
    count = end - start;
    const auto number = ReadDecimal(std::string_view(opcodes).substr(start, count));
    if (number) {
        kind = kNumberKind;
        value = StoreDouble(*number);
    } else {
        kind = kBadNumberKind;
    }
    return true;
}

void CompileExpression(std::string formulaText, std::string& errorText, TPostfixProgram& program) {
    const std::string opcodes = TranslateExpression(std::move(formulaText));
    if (opcodes == kFaultyFormula) {
        errorText = kFaultyFormula;
        return;
    }

    TCompiler compiler;
    // Returns nothing, so that "return fail(...)" sets the message and leaves the compilation in
    // one statement.
    const auto fail = [&errorText](std::string_view message) { errorText = message; };

    std::size_t position = 1;
    double value = 0.0;
    std::uint8_t kind = 0;
    std::size_t count = 0;
    while (ScanNumber(opcodes, position, value, kind, count)) {
        // Every token but a number is one byte long, and count is stale for those. In "2.5+X" the
        // number has count 3 and moves position from 1 to 4, onto the plus.
        std::size_t advance = 1;
        if (kind == kNumberKind) {
            if (!compiler.Append(kNumberKind, value))
                return fail(kFaultyFormula);
            advance = count;
        } else if (kind == kBadNumberKind) {
            return fail(kFaultyNumber);
        } else if (kind == kPiCode) {
            if (!compiler.Append(kNumberKind, kPi))
                return fail(kFaultyFormula);
        } else if (IsVariableLetter(kind)) {
            // Only the letter is stored; the evaluator reads the value from its bank, so one
            // program serves any number of x values.
            if (!compiler.Append(kind, 0.0))
                return fail(kFaultyFormula);
        } else if (kind == '(') {
            if (!compiler.Push('('))
                return fail(kFaultyFormula);
        } else if (kind == ')') {
            // A function before the parenthesis stays on the stack for the next operator to
            // release: SIN(X)^2 becomes X SIN 2 ^, the square of the sine.
            while (!compiler.Empty() && compiler.Top() != '(') {
                if (!compiler.PopToOutput())
                    return fail(kFaultyFormula);
            }
            // The stack ran out without a "(", so this parenthesis closes nothing.
            if (compiler.Empty())
                return fail(kFaultyFormula);
            compiler.Drop();
        } else if (IsBinaryOperator(kind) || kind == kUnaryMinus || IsFunctionCode(kind)) {
            while (!compiler.Empty() && PopsBefore(kind, compiler.Top())) {
                if (!compiler.PopToOutput())
                    return fail(kFaultyFormula);
            }
            if (!compiler.Push(kind))
                return fail(kFaultyFormula);
        } else {
            return fail(kFaultyFormula); // no byte of the opcode alphabet
        }
        position += advance;
    }

    // The end of the formula releases what is still waiting. A "(" that stops this loop was never
    // closed, and leaves the stack not empty for the test below.
    while (!compiler.Empty() && compiler.Top() != '(') {
        if (!compiler.PopToOutput())
            return fail(kFaultyFormula);
    }
    program = compiler.Program;
    // EvaluatePostfix runs nothing while a compile message stands in the text, so one left by an
    // earlier formula has to go.
    if (compiler.Empty())
        errorText.clear();
    else
        errorText = kFaultyFormula;
}

} // namespace graph2d
