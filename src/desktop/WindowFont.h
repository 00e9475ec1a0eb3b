#pragma once
// The fonts of the windows: a plain sans-serif face with characters 10 pixels
// high, and the large one, 15 pixels high, of some panel texts.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace graph2d {

inline constexpr int kWindowFontPixels = 10;
inline constexpr int kLargeFontPixels = 15;

// The face of the windows: the first installed of the classic faces, narrow
// enough for the panel's layout, else the system's sans-serif face. Looked up
// once, by name among the installed families: asking the font system to
// resolve each missing name as an alias would cost start-up time.
inline QString SansSerifFamily() {
    static const QString family = [] {
        constexpr std::array<const char*, 6> preferred{"MS Sans Serif", "Microsoft Sans Serif",
                                                       "Arial",         "Liberation Sans",
                                                       "Nimbus Sans",   "Helvetica"};
        // Installed families may carry their foundry: "Nimbus Sans [urw]".
        QStringList installed = QFontDatabase::families();
        for (QString& name : installed)
            name = name.section(QStringLiteral(" ["), 0, 0);
        for (const char* name : preferred)
            if (installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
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
    // Narrowing scales advances nearly in proportion; rounding in the glyphs
    // may leave a pixel over, so step on until the text fits.
    QFont font = Label.font();
    int stretch = std::max(50, 100 * Label.width() / advance);
    font.setStretch(stretch);
    while (stretch > 50 && QFontMetrics(font).horizontalAdvance(Label.text()) > Label.width())
        font.setStretch(--stretch);
    Label.setFont(font);
}

} // namespace graph2d
