#pragma once
// Shared by the expression tests: a formula run from text to value.

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"

#include <string>

namespace graph2d::testing_support {

struct TEvaluation {
    double Value = 0.0;
    std::string ErrorText;
};

// Compiles the formula and evaluates it once with X = x, as a plot command does
// for one sample; a compile message comes back through the evaluator.
inline TEvaluation Evaluate(const std::string& formula, double x = 0.0) {
    TPostfixProgram program;
    std::string errorText;
    CompileExpression(formula, errorText, program);
    TVariableBank bank;
    bank.X = x;
    const double value = EvaluatePostfix(program, errorText, bank);
    return {value, errorText};
}

} // namespace graph2d::testing_support
