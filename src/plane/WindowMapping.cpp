#include "number/Extended.h"
#include "plane/Graph2d_256_2005.h"

namespace graph2d {

// Each coefficient is stored as soon as it is computed, so a fault leaves the
// ones before it new and the ones after it old.
void TDraw2D::SetWindow(double x1, double x2, double y1, double y2) {
    const extended::ControlWordGuard guard;
    ScaleX = StoreDouble(Divide(Image1.Width, Extended{x2} - x1));
    ScaleY = StoreDouble(Divide(Image1.Height, Extended{y2} - y1));
    ShiftX = StoreDouble(-Extended{x1} * ScaleX);
    ShiftY = StoreDouble(Extended{y2} * ScaleY);
}

std::int32_t TDraw2D::MapX(double x) const {
    return RoundInt32(Extended{ScaleX} * x + ShiftX);
}

// World y grows upwards, rows downwards.
std::int32_t TDraw2D::MapY(double y) const {
    return RoundInt32(Extended{ShiftY} - Extended{ScaleY} * y);
}

TPixelPoint TDraw2D::MapPoint(const TPlanePoint& p) const {
    const std::int32_t column = MapX(p.x);
    return {column, MapY(p.y)};
}

} // namespace graph2d
