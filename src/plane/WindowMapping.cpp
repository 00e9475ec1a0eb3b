#include "number/Extended.h"
#include "plane/Graph2d_256_2005.h"

namespace graph2d {

// Each coefficient is stored as soon as it is computed, so a fault leaves the
// ones before it new and the ones after it old.
void TDraw2D::SetWindow(double WX1, double WX2, double WY1, double WY2) {
    const extended::ControlWordGuard guard;
    ScaleX = StoreDouble(Divide(Image1.Width, Extended{WX2} - WX1));
    ScaleY = StoreDouble(Divide(Image1.Height, Extended{WY2} - WY1));
    ShiftX = StoreDouble(-Extended{WX1} * ScaleX);
    ShiftY = StoreDouble(Extended{WY2} * ScaleY);
}

std::int32_t TDraw2D::MapX(double x) const {
    return RoundInt32(Extended{ScaleX} * x + ShiftX);
}

// World y grows upwards, rows downwards.
std::int32_t TDraw2D::MapY(double y) const {
    return RoundInt32(Extended{ShiftY} - Extended{ScaleY} * y);
}

TPixelPoint TDraw2D::MapPoint(const TPlanePoint& P) const {
    const std::int32_t column = MapX(P.x);
    return {column, MapY(P.y)};
}

} // namespace graph2d
