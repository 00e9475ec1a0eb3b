// The same formulas computed twice: compiled and evaluated, and written
// directly in C++ with the library's long double functions. They agree to
// rounding when the operators, their precedence and the functions are right.

#include "ExpressionTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

using namespace graph2d;
using graph2d::testing_support::Evaluate;

namespace {

using Direct = std::function<long double(long double)>;

// Without an L suffix the literal is rounded to a double first and then widened, so the direct
// side carries the same error in pi as the compiled side.
constexpr long double kPi = 3.141592653589793L; // the double the compiler uses for pi

// Multiplies upward from 2, so Fact(5) is 1*2*3*4*5 = 120; for n below 2 the loop does not run and
// the result is 1.
long double Fact(int n) {
    long double r = 1;
    for (int i = 2; i <= n; ++i)
        r *= i;
    return r;
}

struct DirectCase {
    const char* Name;
    std::string Formula;
    Direct Compute;
    friend void PrintTo(const DirectCase& row, std::ostream* out) {
        *out << '"' << row.Formula << '"';
    }
};

class DirectCode : public testing::TestWithParam<DirectCase> {};

// The five x values have both signs and suit every row: none is 0 or -2, where the FactorialOverX
// row would divide by zero, and all lie within 2 of zero, as arcsin(x/2) and sqrt(4.1-x^2) need.
TEST_P(DirectCode, CompiledProgramAgrees) {
    for (const double x : {-1.7, -0.3, 0.25, 0.9, 1.5}) {
        const auto compiled = Evaluate(GetParam().Formula, x);
        ASSERT_EQ(compiled.ErrorText, "") << "x=" << x;
        const auto direct = static_cast<double>(GetParam().Compute(x));
        // The bound is relative for results above 1 and a plain 1e-13 below, where cancellation
        // can leave a small result with a large relative error. FactorialOverX at 0.25 gives about
        // 480.1, so its bound is about 4.8e-11.
        EXPECT_NEAR(compiled.Value, direct, 1e-13 * std::fmax(1.0, std::fabs(direct))) << "x=" << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, DirectCode,
    testing::Values(
        DirectCase{
            "DefaultFormula", "sqrt(4.1-x^2)*abs(sin(15*x))",
            [](long double x) { return std::sqrt(4.1L - x * x) * std::fabs(std::sin(15 * x)); }},
        DirectCase{"Gauss", "exp(-x^2/2)/sqrt(2*pi)",
                   [](long double x) { return std::exp(-x * x / 2) / std::sqrt(2 * kPi); }},
        DirectCase{"LnMinusArcTan", "ln(1+x^2)-arctan(x)*3",
                   [](long double x) { return std::log(1 + x * x) - std::atan(x) * 3; }},
        DirectCase{"TanCosSqr", "tan(x)+cos(x)^3-sqr(x-1)",
                   [](long double x) {
                       return std::tan(x) + std::pow(std::cos(x), 3) - (x - 1) * (x - 1);
                   }},
        DirectCase{
            "PowerArcSinArcCos", "2^x*arcsin(x/2)+arccos(-x/3)",
            [](long double x) { return std::pow(2.0L, x) * std::asin(x / 2) + std::acos(-x / 3); }},
        DirectCase{"FactorialOverX", "fa(5)/x-(x-1)*(x+2)^(-2)",
                   [](long double x) { return Fact(5) / x - (x - 1) / ((x + 2) * (x + 2)); }},
        DirectCase{"MinusesAndComma", "-x^2+(-x)*0,5-(-x)/4",
                   [](long double x) { return -(x * x) + -x * 0.5L + x / 4; }},
        DirectCase{"MixedFunctions", "x-2*x^3/3+abs(x)^0.5*exp(x)",
                   [](long double x) {
                       // Equal precedence groups from the left: 2*x^3/3 is (2*x^3)/3, which is
                       // 2.25 at x = 1.5.
                       return x - 2 * x * x * x / 3 + std::sqrt(std::fabs(x)) * std::exp(x);
                   }}),
    testing_support::RowName());

} // namespace
