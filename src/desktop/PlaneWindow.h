#pragma once
// The plane window: the window that owns the plane state and shows its 8-bit
// picture, pixel for pixel, through the picture's colour table.

#include "plot/PlotSession.h"

#include <QAction>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCloseEvent;
class QContextMenuEvent;
class QKeyEvent;
class QPaintEvent;

namespace graph2d {

// Shows a palette bitmap as it is, never smoothed: each bitmap pixel covers
// PixelsPerPicturePixel(ratio) x the same device pixels, so the picture stays
// crisp at any scaling of the screen. Takes the keyboard focus, so that the
// keyboard reaches its context menu; to assistive technologies it is an image
// whose description says what is drawn.
class PlaneImage : public QWidget {
    Q_OBJECT
  public:
    // Shows `picture`, which must outlive the widget.
    PlaneImage(const Bitmap& picture, QWidget* parent);

    // To be called whenever the bitmap's pixels or size have changed: the
    // 32-bit copy that reaches the screen is made again at the next paint.
    void PictureChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The menu of the picture's actions: at the pointer for a right click,
    // over the picture for the Menu key and Shift+F10.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const Bitmap& picture_;
    // The bitmap in the backing store's own 32-bit format, so that a paint
    // only copies (or repeats) pixels; or, when every pixel is the same, its
    // colour alone.
    QImage shown_;
    std::optional<QRgb> sole_;
    bool stale_ = true;
};

// The window `Draw2D`: `Panel1` holding `Image1`, and the plane state behind
// them. It is the program's main window: closing it ends the program.
class PlaneWindow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaneWindow)
  public:
    // Builds the window as it first stands (left 311, top 91, caption "2D
    // Graphic Plane", white, an empty picture) and shows it; the panel's
    // SetDraw2D then moves and retitles it.
    PlaneWindow();
    ~PlaneWindow() override;

    // The plot session behind the window, and its plane state, whose
    // Image1.Picture is what Image1 shows.
    TPlotSession Session;
    TDraw2D& Plane = Session.Plane();
    // The panel at (0, 0) and the image filling it, both exactly the
    // picture's size on the screen (500 x 500 logical pixels at scale 1).
    QWidget Panel1{this};
    PlaneImage Image1{Plane.Image1.Picture, &Panel1};

    // "Save Picture As…" (Ctrl+S) and "Copy Picture" (Ctrl+C): the picture's
    // context menu, and shortcuts while the window is active. The control
    // panel takes Ctrl+S too.
    QAction SavePictureAction;
    QAction CopyPictureAction;

    // Where to save: the platform's file dialog, offering "plot.png" and
    // adding ".png" to a name without a suffix; empty when cancelled. Tests
    // put their own function here.
    std::function<QString()> AskSavePath;
    // Shows one modal error box; tests put their own function here.
    std::function<void(const QString& caption, const QString& text)> ShowErrorBox;

    // Writes the picture to a path asked for, as graph2d-render writes it (an
    // indexed PNG); a failed write shows a box that says why.
    void SavePicture() const;
    // Puts the picture on the clipboard as an image.
    void CopyPicture() const;
    // Tells assistive technologies what the picture now shows.
    void DescribePicture(const QString& description);

    // Sizes the window to the picture on the screen it is on: a client area of
    // exactly the picture's device pixels, fixed, so that it cannot be resized
    // or maximised.
    void FitToScreen();

  protected:
    // Closing the main window ends the program with exit code 0.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace graph2d
