#pragma once
// The graphic plane: the plane window's state and its operations (palette and
// clearing, window mapping and line rasteriser, axes with scale labels).
// No window toolkit here: each front end shows Image1.Picture (through the
// plot session); the Qt window also installs the repaint and show hooks.

#include "expression/PostfixProgram.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace graph2d {

// A point in world coordinates; z is never written or read.
struct TPlanePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The sampled curve: at most 801 points, indices 0 to 800.
using TPointTable = std::array<TPlanePoint, 801>;

// A pixel: column from the left, row from the top.
struct TPixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

// Palette indices the program draws with.
inline constexpr std::uint8_t kBackgroundIndex = 255; // white
inline constexpr std::uint8_t kCurveIndex = 180;      // pure blue

// The plane's picture: a bitmap, a canvas drawing on it, and its size in
// pixels, which the window mapping scales to. The writes into the bitmap are
// bounded by the bitmap's own size, so a size set larger cannot overrun it.
struct TImage {
    int Width = 0;
    int Height = 0;
    Bitmap Picture;
    BitmapCanvas Canvas{Picture};
    std::function<void()> OnRepaint; // installed by the window that shows the picture

    void Repaint() const {
        if (OnRepaint)
            OnRepaint();
    }
};

// The plane window's state. Every field starts at zero; the variable bank
// (X, Y, Z, K, N, R, S, T) is the part the formula evaluator reads.
class TDraw2D : public TVariableBank {
  public:
    TDraw2D() = default;
    ~TDraw2D() = default;
    TDraw2D(const TDraw2D&) = delete;
    TDraw2D& operator=(const TDraw2D&) = delete;

    TImage Image1;
    std::uint8_t* CurrentRow = nullptr;
    double ScaleX = 0.0;
    double ScaleY = 0.0;
    double ShiftX = 0.0;
    double ShiftY = 0.0;
    TPlanePoint AxisFrom;
    TPlanePoint AxisTo;
    double Step = 0.0;
    double X1 = 0.0;
    double X2 = 0.0;
    double Y1 = 0.0;
    double Y2 = 0.0;
    TPointTable Points{};
    std::function<void()> OnShow; // makes the plane window visible, when there is one

    // Palette bitmap of width x height with the program's 256 colours, cleared to white.
    void InitPlane(std::int32_t width, std::int32_t height);
    // Every pixel := `index`, row 0 first.
    void ClearPlane(std::uint8_t index);

    // Maps x1..x2 onto columns 0..W and y2..y1 onto rows 0..H. The operations
    // that draw set the x87 work control word for their work (the software
    // number has none); MapX, MapY and MapPoint, called per point, leave it to
    // their caller.
    void SetWindow(double x1, double x2, double y1, double y2);
    std::int32_t MapX(double x) const;
    std::int32_t MapY(double y) const;
    TPixelPoint MapPoint(const TPlanePoint& p) const;
    // A line of one index straight into the rows; nothing when an end is outside.
    void PutLine(TPixelPoint a, TPixelPoint b, std::uint8_t index);
    // Joins the first `count` entries; a segment with an end outside is left out.
    void PutPolyline(const TPointTable& table, std::uint16_t count, std::uint8_t index);

    // An axis from `from` to `to` lying at `at` on the other axis: its line,
    // its ticks with their labels and its scale factor.
    void DrawAxisX(TColor colour, double from, double to, double at);
    void DrawAxisY(TColor colour, double from, double to, double at);
    // The axis line alone, the first thing DrawAxisX and DrawAxisY draw.
    void DrawAxisLineX(TColor colour, double from, double to, double at);
    void DrawAxisLineY(TColor colour, double from, double to, double at);
    void DrawSegment(TPlanePoint p1, TPlanePoint p2, TColor colour);

    // The formula evaluator over this plane's variable bank.
    double EvaluatePostfix(const TPostfixProgram& program, std::string& errorText) const;
};

} // namespace graph2d
