/*
 * Hands the plane to the free evaluator; unqualified, the name would find this member.
 */
#include "expression/EvaluatePostfix.h"
#include "plane/Graph2d_256_2005.h"

namespace graph2d {

double TDraw2D::EvaluatePostfix(const TPostfixProgram& program, std::string& errorText) const {
    return graph2d::EvaluatePostfix(program, errorText, *this);
}

} // namespace graph2d
