#include "expression/EvaluatePostfix.h"

#include "expression/EngineMessages.h"
#include "expression/ExponentialFunctions.h"
#include "expression/Opcodes.h"
#include "number/BitCast.h"
#include "number/Extended.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace graph2d {

namespace {

// Divisors, logarithm arguments, real power bases and cosines for the tangent
// at or below extended::kThreshold (in magnitude where it says so) are refused.
using extended::kHalfPi;
using extended::kThreshold;
constexpr double kArcSinOfOne = 1.5707963267948966;
// fsin and fcos leave arguments of this magnitude unreduced; they give 0.
constexpr double kTwoTo63 = 9223372036854775808.0;
// Up to this many products IntPower multiplies one by one.
constexpr std::int64_t kRepeatedProductLimit = 4096;

Extended Sine(double v) {
    if (std::fabs(v) >= kTwoTo63) [[unlikely]]
        return 0.0;
    return extended::Sin(v);
}
Extended Cosine(double v) {
    if (std::fabs(v) >= kTwoTo63) [[unlikely]]
        return 0.0;
    return extended::Cos(v);
}

Extended Exponential(Extended v) {
    return ExponentialOf<extended::Backend>(v);
}

Extended NaturalLog(Extended v) {
    return NaturalLogOf<extended::Backend>(v);
}

// q = v / sqrt(1 - v^2), whose arctangent is arcsin v, for |v| < 1.
Extended ArcSinQuotient(Extended v) {
    return v / extended::Sqrt(1.0 - v * v);
}

// Rounds v into `slot`, the way every value reaches the stack; a value beyond
// the double range is the overflow fault. Writing the slot first keeps the
// check off the way from one operation to the next. Always inline: it is the
// last step of nearly every operation.
[[gnu::always_inline]] inline void StoreTo(double& slot, Extended v) {
    extended::StoreRounded(slot, v);
    // Infinity and NaN, the only doubles whose exponent bits are all ones.
    if ((BitCast<std::uint64_t>(slot) << 1) >= 0xFFE0000000000000u) [[unlikely]]
        StoreDouble(slot); // throws the fault that matches
}

// Every kind of item the evaluator runs and the code (the label in
// RunProgram) that runs it. The handler numbers, the table from kinds to
// handlers and RunProgram's jump table are all made from this one list, so
// they cannot fall out of step. Labels are no values outside their function,
// hence a list for the preprocessor rather than a table.
#define GRAPH2D_ITEM_HANDLERS(HANDLER)                                                             \
    HANDLER(EndMark, kEndMark)                                                                     \
    HANDLER(Number, kNumberKind)                                                                   \
    HANDLER(VariableX, 'X')                                                                        \
    HANDLER(VariableY, 'Y')                                                                        \
    HANDLER(VariableZ, 'Z')                                                                        \
    HANDLER(VariableK, 'K')                                                                        \
    HANDLER(VariableN, 'N')                                                                        \
    HANDLER(VariableR, 'R')                                                                        \
    HANDLER(VariableS, 'S')                                                                        \
    HANDLER(VariableT, 'T')                                                                        \
    HANDLER(Add, '+')                                                                              \
    HANDLER(Subtract, '-')                                                                         \
    HANDLER(Multiply, '*')                                                                         \
    HANDLER(Divide, '/')                                                                           \
    HANDLER(Raise, '^')                                                                            \
    HANDLER(Negate, kUnaryMinus)                                                                   \
    HANDLER(Sin, kSin)                                                                             \
    HANDLER(Cos, kCos)                                                                             \
    HANDLER(Exp, kExp)                                                                             \
    HANDLER(Ln, kLn)                                                                               \
    HANDLER(ArcTan, kArcTan)                                                                       \
    HANDLER(Tan, kTan)                                                                             \
    HANDLER(Sqr, kSqr)                                                                             \
    HANDLER(Sqrt, kSqrt)                                                                           \
    HANDLER(Abs, kAbs)                                                                             \
    HANDLER(ArcSin, kArcSin)                                                                       \
    HANDLER(ArcCos, kArcCos)                                                                       \
    HANDLER(Factorial, kFactorial)

// The code that runs an item, by its kind: Ignore for any kind not listed.
enum class THandler : std::uint8_t {
    Ignore,
#define GRAPH2D_ENUMERATOR(Label, Kind) Label,
    GRAPH2D_ITEM_HANDLERS(GRAPH2D_ENUMERATOR)
#undef GRAPH2D_ENUMERATOR
};

struct TKindHandler {
    std::uint8_t Kind;
    THandler Handler;
};

constexpr auto kKindHandlers = std::to_array<TKindHandler>({
#define GRAPH2D_ROW(Label, Kind) {Kind, THandler::Label},
    GRAPH2D_ITEM_HANDLERS(GRAPH2D_ROW)
#undef GRAPH2D_ROW
});
// The listed handlers and Ignore.
constexpr std::size_t kHandlerCount = kKindHandlers.size() + 1;

constexpr std::array<THandler, 256> kHandlers = [] {
    std::array<THandler, 256> table{};
    table.fill(THandler::Ignore);
    for (const TKindHandler& row : kKindHandlers)
        table[row.Kind] = row.Handler;
    return table;
}();

// A kind listed twice would run only the code of its last row.
static_assert(std::all_of(kKindHandlers.begin(), kKindHandlers.end(),
                          [](const TKindHandler& row) {
                              return kHandlers[row.Kind] == row.Handler;
                          }),
              "an item kind stands twice in GRAPH2D_ITEM_HANDLERS");
// Every variable letter the compiler writes has its handler.
static_assert(std::all_of(kVariableLetters.begin(), kVariableLetters.end(),
                          [](char letter) {
                              return kHandlers[static_cast<std::uint8_t>(letter)] !=
                                     THandler::Ignore;
                          }),
              "a variable letter has no handler in GRAPH2D_ITEM_HANDLERS");

[[gnu::cold, gnu::noinline]] double Fail(std::string& errorText, std::string_view message) {
    errorText = message;
    return 0.0;
}

// IntPower beyond the repeated product's limit, by binary powering;
// intermediate values stay within the range of the result or its reciprocal,
// which the extended range holds. Out of line, as the usual small powers
// take the short loop below.
[[gnu::noinline]] void BinaryPowerTo(double& slot, std::int32_t n, std::int64_t count, double x) {
    Extended r = 1.0;
    Extended square = x;
    for (std::int64_t e = count; e != 0; e >>= 1) {
        if (e & 1)
            r *= square;
        square *= square;
    }
    if (n < 0) {
        // The power is stored as a double before its reciprocal is taken, as
        // the repeated product stores it: one beyond the double range is the
        // overflow, one that rounds to 0 the division by zero.
        r = Divide(1.0, StoreDouble(r));
    }
    StoreTo(slot, r);
}

// IntPower written straight into `slot`.
void IntPowerTo(double& slot, std::int32_t n, double x) {
    const std::int64_t count = n < 0 ? -static_cast<std::int64_t>(n) : n;
    if (count > kRepeatedProductLimit) [[unlikely]] {
        BinaryPowerTo(slot, n, count, x);
        return;
    }
    // The first product, 1 * x, is x itself.
    slot = count == 0 ? 1.0 : x;
    for (std::int64_t i = 1; i < count; ++i)
        StoreTo(slot, static_cast<Extended>(slot) * x);
    if (n < 0)
        StoreTo(slot, Divide(1.0, slot));
}

// The power b of a: a whole exponent goes to IntPower whatever the base; a
// real one needs a positive base and is exp(b ln a) in extended precision.
// Returns false for a base that a real power refuses.
bool Power(double a, double b, double& result) {
    // A whole exponent within the 32-bit range is its own rounding; testing that
    // first spares the usual case the general rounding, which is slow.
    if (b >= -2147483648.0 && b <= 2147483647.0) {
        const auto n = static_cast<std::int32_t>(b);
        if (n == b) {
            IntPowerTo(result, n, a);
            return true;
        }
    }
    // Any other exponent is no whole number; its rounding can still fault.
    RoundInt32(b);
    if (a <= kThreshold)
        return false;
    StoreTo(result, RealPowerOf<extended::Backend>(a, b));
    return true;
}

// arcsin v over v in place; false for |v| > 1.
bool ArcSine(double& v) {
    if (std::fabs(v) < 1.0)
        StoreTo(v, extended::ArcTan2(ArcSinQuotient(v), 1.0));
    else if (v == 1.0 || v == -1.0)
        v = v * kArcSinOfOne;
    else
        return false;
    return true;
}

// arccos v over v in place; false for |v| > 1.
bool ArcCosine(double& v) {
    if (std::fabs(v) < 1.0)
        StoreTo(v, kHalfPi - extended::ArcTan2(ArcSinQuotient(v), 1.0));
    else if (v == 1.0)
        v = 0.0;
    else if (v == -1.0)
        v = kPi;
    else
        return false;
    return true;
}

// v! over v in place; false for a negative v or one that is no whole number.
// The rounding comes first and faults out of the 32-bit range.
bool FactorialOf(double& v) {
    const std::int32_t n = RoundInt32(v);
    if (v < 0 || v != n)
        return false;
    v = Factorial(n);
    return true;
}

} // namespace

double IntPower(std::int32_t n, double x) {
    const extended::ControlWordGuard guard;
    double r = 0.0;
    IntPowerTo(r, n, x);
    return r;
}

double Factorial(std::int32_t n) {
    // 171! is beyond the double range.
    if (n > 170)
        throw OverflowFault();
    const extended::ControlWordGuard guard;
    Extended r = 1.0;
    for (std::int32_t i = 2; i <= n; ++i)
        r *= i;
    return StoreDouble(r);
}

namespace {

// EvaluatePostfix under the work control word. Out of line, so that the guard
// around it leaves this loop's registers alone.
[[gnu::noinline]] double RunProgram(const TPostfixProgram& program, std::string& errorText,
                                    const TVariableBank& bank) {
    if (!errorText.empty()) {
        if (errorText == kFaultyFormula || errorText == kFaultyNumber)
            return 0.0;
        errorText.clear();
    }

    // Each item jumps straight to the code of the next one (threaded code):
    // one indirect jump per item, each with its own place for the predictor.
    static const std::array handlers{
        &&Ignore, // THandler::Ignore, then the listed ones in their order
// A label's address takes no parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GRAPH2D_LABEL(Label, Kind) &&Label,
        GRAPH2D_ITEM_HANDLERS(GRAPH2D_LABEL)
#undef GRAPH2D_LABEL
    };
    static_assert(handlers.size() == kHandlerCount);

    // At most one push per item, so 256 entries always suffice. `next` is the
    // entry above the top value.
    // Every entry is written before it is read; clearing 2 KB on each call
    // would cost the evaluation more than it runs.
    std::array<double, 256> stack; // NOLINT(cppcoreguidelines-pro-type-member-init)
    double* const bottom = stack.data();
    double* next = bottom;
    const TPostfixItem* item = program.data();
    const TPostfixItem* const end = item + program.size();

// A statement, which no parentheses could hold.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GRAPH2D_DISPATCH goto* handlers[static_cast<std::size_t>(kHandlers[item->Kind])]
// The next item, or the end after item 255 of a program without an end mark.
#define GRAPH2D_NEXT                                                                               \
    if (++item == end)                                                                             \
        goto EndMark;                                                                              \
    GRAPH2D_DISPATCH
// Operators take their right operand b from the top and write their result
// over the left one, *v; functions replace the top value *v.
#define GRAPH2D_BINARY                                                                             \
    if (next < bottom + 2) [[unlikely]]                                                            \
        goto Underflow;                                                                            \
    --next;                                                                                        \
    v = next - 1;                                                                                  \
    b = *next
#define GRAPH2D_UNARY                                                                              \
    if (next < bottom + 1) [[unlikely]]                                                            \
        goto Underflow;                                                                            \
    v = next - 1

    double* v = nullptr;
    double b = 0.0;
    GRAPH2D_DISPATCH;

Ignore: // a kind the compiler never writes does nothing
    GRAPH2D_NEXT;
Number:
    *next++ = item->Value;
    GRAPH2D_NEXT;
VariableX:
    *next++ = bank.X;
    GRAPH2D_NEXT;
VariableY:
    *next++ = bank.Y;
    GRAPH2D_NEXT;
VariableZ:
    *next++ = bank.Z;
    GRAPH2D_NEXT;
VariableK:
    *next++ = bank.K;
    GRAPH2D_NEXT;
VariableN:
    *next++ = bank.N;
    GRAPH2D_NEXT;
VariableR:
    *next++ = bank.R;
    GRAPH2D_NEXT;
VariableS:
    *next++ = bank.S;
    GRAPH2D_NEXT;
VariableT:
    *next++ = bank.T;
    GRAPH2D_NEXT;

Add:
    GRAPH2D_BINARY;
    StoreTo(*v, static_cast<Extended>(*v) + b);
    GRAPH2D_NEXT;
Subtract:
    GRAPH2D_BINARY;
    StoreTo(*v, static_cast<Extended>(*v) - b);
    GRAPH2D_NEXT;
Multiply:
    GRAPH2D_BINARY;
    StoreTo(*v, static_cast<Extended>(*v) * b);
    GRAPH2D_NEXT;
Divide:
    GRAPH2D_BINARY;
    if (std::fabs(b) < kThreshold)
        return Fail(errorText, kDivisionByZero);
    StoreTo(*v, static_cast<Extended>(*v) / b);
    GRAPH2D_NEXT;
Raise:
    GRAPH2D_BINARY;
    if (!Power(*v, b, *v))
        return Fail(errorText, kInadmissiblePowerBase);
    GRAPH2D_NEXT;

Negate:
    GRAPH2D_UNARY;
    *v = -*v;
    GRAPH2D_NEXT;
Sin:
    GRAPH2D_UNARY;
    StoreTo(*v, Sine(*v));
    GRAPH2D_NEXT;
Cos:
    GRAPH2D_UNARY;
    StoreTo(*v, Cosine(*v));
    GRAPH2D_NEXT;
Exp:
    GRAPH2D_UNARY;
    StoreTo(*v, Exponential(*v));
    GRAPH2D_NEXT;
Ln:
    GRAPH2D_UNARY;
    if (*v <= kThreshold)
        return Fail(errorText, kInadmissibleLogarithmArgument);
    StoreTo(*v, NaturalLog(*v));
    GRAPH2D_NEXT;
ArcTan:
    GRAPH2D_UNARY;
    StoreTo(*v, extended::ArcTan2(*v, 1.0));
    GRAPH2D_NEXT;
Tan:
    GRAPH2D_UNARY;
    if (extended::Abs(Cosine(*v)) <= kThreshold)
        return Fail(errorText, kUndefinedTangent);
    StoreTo(*v, Sine(*v) / Cosine(*v));
    GRAPH2D_NEXT;
Sqr:
    GRAPH2D_UNARY;
    StoreTo(*v, static_cast<Extended>(*v) * *v);
    GRAPH2D_NEXT;
Sqrt:
    GRAPH2D_UNARY;
    if (*v < 0)
        return Fail(errorText, kNegativeRootArgument);
    StoreTo(*v, extended::Sqrt(*v));
    GRAPH2D_NEXT;
Abs:
    GRAPH2D_UNARY;
    *v = std::fabs(*v);
    GRAPH2D_NEXT;
ArcSin:
    GRAPH2D_UNARY;
    if (!ArcSine(*v))
        return Fail(errorText, kInadmissibleArcsinArgument);
    GRAPH2D_NEXT;
ArcCos:
    GRAPH2D_UNARY;
    if (!ArcCosine(*v))
        return Fail(errorText, kInadmissibleArccosArgument);
    GRAPH2D_NEXT;
Factorial:
    GRAPH2D_UNARY;
    if (!FactorialOf(*v))
        return Fail(errorText, kInadmissibleFactorialArgument);
    GRAPH2D_NEXT;

#undef GRAPH2D_UNARY
#undef GRAPH2D_BINARY
#undef GRAPH2D_NEXT
#undef GRAPH2D_DISPATCH
#undef GRAPH2D_ITEM_HANDLERS

Underflow:
    return Fail(errorText, kFaultyExpression);

EndMark:
    if (next == bottom)
        return Fail(errorText, kFaultyExpression);
    if (next - bottom > 1)
        errorText = kFaultyExpression;
    return next[-1];
}

} // namespace

double EvaluatePostfix(const TPostfixProgram& program, std::string& errorText,
                       const TVariableBank& bank) {
    return extended::UnderWorkControlWord([&] { return RunProgram(program, errorText, bank); });
}

} // namespace graph2d
