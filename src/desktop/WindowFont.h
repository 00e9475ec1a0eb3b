#pragma once
// The face of the windows: DejaVu Sans, which every machine graph2d is built
// for has (fonts-dejavu-core), named directly, so that no alias is resolved
// and no other face is loaded at start. Buttons and edits use characters 10
// pixels high; each static text uses the largest size, up to 15 pixels, at
// which it shows whole in its box.

#include <QFont>
#include <QString>

namespace graph2d {

inline constexpr int kWindowFontPixels = 10;

// DejaVu Sans with characters `pixels` high.
inline QFont WindowFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace graph2d
