// The browser's way into the core: a small C interface over one plane and one
// plot command, called from JavaScript (CoreApi.js wraps it). Every call
// returns; a fault never leaves through the interface.

#include "WebSession.h"

#include "plot/PlotSession.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace graph2d {

TWebSession& Session() {
    static TWebSession session;
    return session;
}

int KindNumber(TPlotOutcome::TKind kind) {
    return static_cast<int>(kind);
}

namespace {

// The page makes the plane at its first Draw; a picture asked for before
// that (Save before any Draw) is the white plane the page shows.
void EnsurePlane(TWebSession& session) {
    const Bitmap& picture = session.Plot.Picture();
    if (picture.Width() != kPlaneSize || picture.Height() != kPlaneSize)
        session.Outcome = session.Plot.Start();
}

} // namespace
} // namespace graph2d

using namespace graph2d;

extern "C" {

// Gives the plane its white 500 x 500 picture. Returns the outcome's kind:
// 0 done, 2 a fault (its caption and text as after a Draw).
EMSCRIPTEN_KEEPALIVE int graph2d_start() {
    TWebSession& session = Session();
    session.Outcome = session.Plot.Start();
    return KindNumber(session.Outcome.Kind);
}

// One press of Draw with the panel's texts (UTF-8). Returns the outcome's
// kind: 0 drawn, 1 the "Error" box, 2 the application's box.
EMSCRIPTEN_KEEPALIVE int graph2d_draw(const char* function, const char* x1, const char* x2,
                                      const char* y1, const char* y2, const char* seg,
                                      int showAxes) {
    TWebSession& session = Session();
    session.Outcome = session.Plot.Draw({function, x1, x2, y1, y2, seg, showAxes != 0});
    return KindNumber(session.Outcome.Kind);
}

// The plane window's picture is this many pixels wide and high.
EMSCRIPTEN_KEEPALIVE int graph2d_plane_size() {
    return kPlaneSize;
}

// The caption and text of the last outcome's box; empty after success.
EMSCRIPTEN_KEEPALIVE const char* graph2d_outcome_caption() {
    return Session().Outcome.Caption.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* graph2d_outcome_text() {
    return Session().Outcome.Text.c_str();
}

// The picture as 500 x 500 RGBA pixels, rows from the top, each pixel its
// palette entry, fully opaque. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* graph2d_picture_rgba() {
    TWebSession& session = Session();
    const Bitmap& picture = session.Plot.Picture();
    const TColorTable& colours = picture.ColorTable();
    std::uint8_t* out = session.Rgba.data();
    if (picture.Width() != kPlaneSize || picture.Height() != kPlaneSize) {
        session.Rgba.fill(0xFF); // no picture yet: white
        return out;
    }
    const std::uint8_t* pixel = picture.ScanLine(0);
    for (std::size_t i = 0; i < std::size_t{kPlaneSize} * kPlaneSize; ++i, out += 4) {
        const TRgbQuad& colour = colours[pixel[i]];
        out[0] = colour.Red;
        out[1] = colour.Green;
        out[2] = colour.Blue;
        out[3] = 0xFF;
    }
    return session.Rgba.data();
}

// The picture's palette indices, rows from the top (the bitmap's own bytes),
// and its palette as 256 red, green, blue entries. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* graph2d_picture_indices() {
    TWebSession& session = Session();
    EnsurePlane(session);
    const Bitmap& picture = session.Plot.Picture();
    if (picture.Width() != kPlaneSize || picture.Height() != kPlaneSize) {
        session.Indices.fill(kBackgroundIndex); // no picture yet: white
        return session.Indices.data();
    }
    const std::uint8_t* first = picture.ScanLine(0);
    std::copy(first, first + session.Indices.size(), session.Indices.begin());
    return session.Indices.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* graph2d_palette_rgb() {
    TWebSession& session = Session();
    EnsurePlane(session);
    const TColorTable& colours = session.Plot.Picture().ColorTable();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        session.Palette[3 * i] = colours[i].Red;
        session.Palette[3 * i + 1] = colours[i].Green;
        session.Palette[3 * i + 2] = colours[i].Blue;
    }
    return session.Palette.data();
}

} // extern "C"
