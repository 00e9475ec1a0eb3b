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

constexpr double kPi = 3.141592653589793;
// A program keeps room for its end mark; the operator stack has as many entries.
constexpr std::size_t kMaxItems = 255;
constexpr std::size_t kMaxOperators = 255;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool IsVariable(std::uint8_t c) {
    return std::string_view("KNRSTXYZ").find(c) != std::string_view::npos;
}
bool IsBinaryOperator(std::uint8_t c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// Whether Top leaves the operator stack before Incoming is pushed: functions
// bind tightest, then "^", then "*" and "/", then unary minus, then "+" and "-".
// "(" is in no set.
bool PopsBefore(std::uint8_t Incoming, std::uint8_t Top) {
    switch (Incoming) {
    case '*':
    case '/':
        return Top == '*' || Top == '/' || Top == '^' || IsFunctionCode(Top);
    case '+':
    case '-':
        return IsBinaryOperator(Top) || Top == kUnaryMinus || IsFunctionCode(Top);
    case '^':
        return Top == '^' || IsFunctionCode(Top);
    case kUnaryMinus:
        return IsBinaryOperator(Top) || IsFunctionCode(Top);
    default: // a function
        return IsFunctionCode(Top);
    }
}

// The working state of one compilation, bounded by the program's and the
// operator stack's sizes.
class TCompiler {
  public:
    bool Append(std::uint8_t Kind, double Value) {
        if (Written == kMaxItems)
            return false;
        Program[Written++] = TPostfixItem{Kind, Value};
        return true;
    }
    bool Push(std::uint8_t Kind) {
        if (Depth == kMaxOperators)
            return false;
        Operators[Depth++] = Kind;
        return true;
    }
    bool Empty() const { return Depth == 0; }
    std::uint8_t Top() const { return Operators[Depth - 1]; }
    void Drop() { --Depth; }
    bool PopToOutput() { return Append(Operators[--Depth], 0.0); }

    TPostfixProgram Program; // every item starts as an end mark

  private:
    std::size_t Written = 0;
    std::array<std::uint8_t, kMaxOperators> Operators{};
    std::size_t Depth = 0;
};

} // namespace

bool ScanNumber(const std::string& Opcodes, std::size_t Position, double& Value, std::uint8_t& Kind,
                std::size_t& Count) {
    if (Position < 1 || Position > Opcodes.size())
        return false;
    const std::size_t start = Position - 1;
    if (!IsNumberChar(Opcodes[start])) {
        Kind = static_cast<std::uint8_t>(Opcodes[start]);
        return true;
    }
    std::size_t end = start;
    while (end < Opcodes.size() && IsNumberChar(Opcodes[end]))
        ++end;
    Count = end - start;
    const auto number = ReadDecimal(std::string_view(Opcodes).substr(start, Count));
    if (number) {
        Kind = kNumberKind;
        Value = StoreDouble(*number);
    } else {
        Kind = kBadNumberKind;
    }
    return true;
}

void CompileExpression(std::string FormulaText, std::string& ErrorText, TPostfixProgram& Program) {
    const std::string opcodes = TranslateExpression(std::move(FormulaText));
    if (opcodes == kFaultyFormula) {
        ErrorText = kFaultyFormula;
        return;
    }

    TCompiler compiler;
    const auto fail = [&ErrorText](std::string_view Message) { ErrorText = Message; };

    std::size_t position = 1;
    double value = 0.0;
    std::uint8_t kind = 0;
    std::size_t count = 0;
    while (ScanNumber(opcodes, position, value, kind, count)) {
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
        } else if (IsVariable(kind)) {
            if (!compiler.Append(kind, 0.0))
                return fail(kFaultyFormula);
        } else if (kind == '(') {
            if (!compiler.Push('('))
                return fail(kFaultyFormula);
        } else if (kind == ')') {
            while (!compiler.Empty() && compiler.Top() != '(') {
                if (!compiler.PopToOutput())
                    return fail(kFaultyFormula);
            }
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

    while (!compiler.Empty() && compiler.Top() != '(') {
        if (!compiler.PopToOutput())
            return fail(kFaultyFormula);
    }
    Program = compiler.Program;
    if (compiler.Empty())
        ErrorText.clear();
    else
        ErrorText = kFaultyFormula;
}

} // namespace graph2d
