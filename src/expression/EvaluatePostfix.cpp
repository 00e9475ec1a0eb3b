#include "expression/EvaluatePostfix.h"

#include "expression/EngineMessages.h"
#include "expression/Opcodes.h"
#include "platform/ExtendedMath.h"
#include "platform/FloatingPoint.h"

#include <array>
#include <cmath>
#include <string_view>

namespace graph2d {

namespace {

// Divisors, logarithm arguments, real power bases and cosines for the tangent
// at or below this (in magnitude where it says so) are refused.
constexpr Extended kThreshold = 1e-15L;
constexpr Extended kHalfPi = 1.57079632679489661926L;
constexpr double kArcSinOfOne = 1.5707963267948966;
constexpr double kArcCosOfMinusOne = 3.141592653589793;
// fsin and fcos leave arguments of this magnitude unreduced; they give 0.
constexpr Extended kTwoTo63 = 9223372036854775808.0L;
// Up to this many products IntPower multiplies one by one.
constexpr std::int64_t kRepeatedProductLimit = 4096;
// e^v for |v log2 e| beyond this lies outside the extended range either way;
// clamping keeps the scaling count small on every platform.
constexpr Extended kScaleLimit = 40000.0L;

Extended Sine(Extended v) {
    return std::fabs(v) >= kTwoTo63 ? 0.0L : x87::Sin(v);
}
Extended Cosine(Extended v) {
    return std::fabs(v) >= kTwoTo63 ? 0.0L : x87::Cos(v);
}

// e^v: t = v log2 e is split into a whole k and a rest f with |f| <= 1/2;
// 2^f comes from the 2^x - 1 primitive and the scaling by 2^k is exact.
Extended Exponential(Extended v) {
    Extended t = v * x87::kLog2E;
    if (t > kScaleLimit)
        t = kScaleLimit;
    else if (t < -kScaleLimit)
        t = -kScaleLimit;
    const Extended k = x87::RoundToWhole(t);
    const Extended f = t - k;
    return x87::Scale(x87::Pow2Minus1(f) + 1.0L, k);
}

Extended NaturalLog(Extended v) {
    return x87::YLog2X(x87::kLn2, v);
}

// q = v / sqrt(1 - v^2), whose arctangent is arcsin v, for |v| < 1.
Extended ArcSinQuotient(Extended v) {
    return v / x87::Sqrt(1.0L - v * v);
}

[[gnu::cold, gnu::noinline]] double Fail(std::string& ErrorText, std::string_view Message) {
    ErrorText = Message;
    return 0.0;
}

// The power b of a: a whole exponent goes to IntPower whatever the base; a
// real one needs a positive base and is exp(b ln a) in extended precision.
// Returns false for a base that a real power refuses.
bool Power(double a, double b, double& Result) {
    const std::int32_t n = RoundInt32(b);
    if (n == b) {
        Result = IntPower(n, a);
        return true;
    }
    if (a <= kThreshold)
        return false;
    Result = StoreDouble(Exponential(b * NaturalLog(a)));
    return true;
}

} // namespace

double IntPower(std::int32_t n, double x) {
    const std::int64_t count = n < 0 ? -static_cast<std::int64_t>(n) : n;
    if (count <= kRepeatedProductLimit) {
        double r = 1.0;
        for (std::int64_t i = 0; i < count; ++i)
            r = StoreDouble(static_cast<Extended>(r) * x);
        if (n < 0)
            r = StoreDouble(Divide(1.0L, r));
        return r;
    }
    // Binary powering; intermediate values stay within the range of the result
    // or its reciprocal, which the extended range holds.
    Extended r = 1.0L;
    Extended square = x;
    for (std::int64_t e = count; e != 0; e >>= 1) {
        if (e & 1)
            r *= square;
        square *= square;
    }
    if (n < 0) {
        if (x == 0.0)
            throw DivisionByZeroFault();
        if (r == 0.0L)
            throw OverflowFault(); // the reciprocal of an underflowed power
        r = 1.0L / r;              // an infinite r gives 0, below the range
    }
    return StoreDouble(r);
}

double Factorial(std::int32_t n) {
    // 171! is beyond the double range.
    if (n > 170)
        throw OverflowFault();
    Extended r = 1.0L;
    for (std::int32_t i = 2; i <= n; ++i)
        r *= i;
    return StoreDouble(r);
}

double EvaluatePostfix(const TPostfixProgram& Program, std::string& ErrorText,
                       const TVariableBank& Bank) {
    if (!ErrorText.empty()) {
        if (ErrorText == kFaultyFormula || ErrorText == kFaultyNumber)
            return 0.0;
        ErrorText.clear();
    }

    // At most one push per item, so 256 entries always suffice.
    std::array<double, 256> stack;
    int top = -1;

    for (const TPostfixItem& item : Program) {
        const std::uint8_t kind = item.Kind;
        if (kind == kEndMark)
            break;
        switch (kind) {
        case kNumberKind:
            stack[++top] = item.Value;
            break;
        case 'X':
            stack[++top] = Bank.X;
            break;
        case 'Y':
            stack[++top] = Bank.Y;
            break;
        case 'Z':
            stack[++top] = Bank.Z;
            break;
        case 'K':
            stack[++top] = Bank.K;
            break;
        case 'N':
            stack[++top] = Bank.N;
            break;
        case 'R':
            stack[++top] = Bank.R;
            break;
        case 'S':
            stack[++top] = Bank.S;
            break;
        case 'T':
            stack[++top] = Bank.T;
            break;

        case '+':
        case '-':
        case '*':
        case '/':
        case '^': {
            if (top < 1)
                return Fail(ErrorText, kFaultyExpression);
            const double b = stack[top--];
            const Extended a = stack[top];
            double& result = stack[top];
            switch (kind) {
            case '+':
                result = StoreDouble(a + b);
                break;
            case '-':
                result = StoreDouble(a - b);
                break;
            case '*':
                result = StoreDouble(a * b);
                break;
            case '/':
                if (std::fabs(static_cast<Extended>(b)) < kThreshold)
                    return Fail(ErrorText, kDivisionByZero);
                result = StoreDouble(a / b);
                break;
            default:
                if (!Power(static_cast<double>(a), b, result))
                    return Fail(ErrorText, kInadmissiblePowerBase);
                break;
            }
            break;
        }

        case kUnaryMinus:
        case kSin:
        case kCos:
        case kExp:
        case kLn:
        case kArcTan:
        case kTan:
        case kSqr:
        case kSqrt:
        case kAbs:
        case kArcSin:
        case kArcCos:
        case kFactorial: {
            if (top < 0)
                return Fail(ErrorText, kFaultyExpression);
            double& v = stack[top];
            const Extended e = v;
            switch (kind) {
            case kUnaryMinus:
                v = -v;
                break;
            case kSin:
                v = StoreDouble(Sine(e));
                break;
            case kCos:
                v = StoreDouble(Cosine(e));
                break;
            case kExp:
                v = StoreDouble(Exponential(e));
                break;
            case kLn:
                if (e <= kThreshold)
                    return Fail(ErrorText, kInadmissibleLogarithmArgument);
                v = StoreDouble(NaturalLog(e));
                break;
            case kArcTan:
                v = StoreDouble(x87::ArcTan2(e, 1.0L));
                break;
            case kTan:
                if (std::fabs(Cosine(e)) <= kThreshold)
                    return Fail(ErrorText, kUndefinedTangent);
                v = StoreDouble(Sine(e) / Cosine(e));
                break;
            case kSqr:
                v = StoreDouble(e * e);
                break;
            case kSqrt:
                if (e < 0)
                    return Fail(ErrorText, kNegativeRootArgument);
                v = StoreDouble(x87::Sqrt(e));
                break;
            case kAbs:
                v = std::fabs(v);
                break;
            case kArcSin:
            case kArcCos:
                if (std::fabs(e) >= 1.0L) {
                    if (e == 1.0L)
                        v = kind == kArcSin ? kArcSinOfOne : 0.0;
                    else if (e == -1.0L)
                        v = kind == kArcSin ? -kArcSinOfOne : kArcCosOfMinusOne;
                    else
                        return Fail(ErrorText, kind == kArcSin ? kInadmissibleArcsinArgument
                                                               : kInadmissibleArccosArgument);
                } else {
                    const Extended arcTan = x87::ArcTan2(ArcSinQuotient(e), 1.0L);
                    v = StoreDouble(kind == kArcSin ? arcTan : kHalfPi - arcTan);
                }
                break;
            default: { // kFactorial
                const std::int32_t n = RoundInt32(e);
                if (e < 0 || e != n)
                    return Fail(ErrorText, kInadmissibleFactorialArgument);
                v = Factorial(n);
                break;
            }
            }
            break;
        }

        default:
            break; // a kind the compiler never writes does nothing
        }
    }

    // The end mark, or past item 255 of a program without one.
    if (top < 0)
        return Fail(ErrorText, kFaultyExpression);
    if (top > 0)
        ErrorText = kFaultyExpression;
    return stack[top];
}

} // namespace graph2d
