#include "expression/EvaluatePostfix.h"
#include "plane/Graph2d_256_2005.h"

namespace graph2d {

double TDraw2D::EvaluatePostfix(const TPostfixProgram& Program, std::string& ErrorText) const {
    return graph2d::EvaluatePostfix(Program, ErrorText, *this);
}

} // namespace graph2d
