#pragma once
// The fonts of the windows: a plain sans-serif face with characters 10 pixels
// high, and the large one, 15 pixels high, of some panel texts.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <array>

namespace graph2d {

inline constexpr int kWindowFontPixels = 10;
inline constexpr int kLargeFontPixels = 15;

// The face of the windows: the first installed of the classic faces, narrow
// enough for the panel's layout, else the system's sans-serif face. Looked up
// once: every family the font system has to resolve costs start-up time.
inline QString SansSerifFamily() {
    static const QString family = [] {
        constexpr std::array<const char*, 6> preferred{"MS Sans Serif", "Microsoft Sans Serif",
                                                       "Arial",         "Liberation Sans",
                                                       "Nimbus Sans",   "Helvetica"};
        for (const char* name : preferred)
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

// A plain sans-serif face of the given character height in pixels.
inline QFont SansSerifFont(int Pixels) {
    QFont font(SansSerifFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Pixels);
    return font;
}

// A text wider than its label in the face at hand is narrowed just enough to
// fit, keeping the character height and the label's size.
inline void FitTextToWidth(QLabel& Label) {
    const int advance = QFontMetrics(Label.font()).horizontalAdvance(Label.text());
    if (advance <= Label.width())
        return;
    // The narrowing scales advances in proportion; round down so that it fits.
    QFont font = Label.font();
    font.setStretch(std::max(50, 100 * Label.width() / advance));
    Label.setFont(font);
}

} // namespace graph2d
