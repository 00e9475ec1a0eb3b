#pragma once
// The plane window: the form that owns the plane state and shows its 8-bit
// picture, pixel for pixel, through the picture's colour table.

#include "plane/Graph2d_256_2005.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QPaintEvent;

namespace graph2d {

// Shows a palette bitmap as it is: a 500 x 500 bitmap fills 500 x 500 logical
// pixels. On a high-DPI screen each bitmap pixel becomes a whole number of
// screen pixels, never smoothed, so the picture stays crisp.
class PlaneImage : public QWidget {
    Q_OBJECT
  public:
    // Shows Picture, which must outlive the widget.
    PlaneImage(const Bitmap& Picture, QWidget* Parent);

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    const Bitmap& picture_;
};

// The form `Draw2D`: `Panel1` holding `Image1`, and the plane state behind
// them. It is the program's main window: closing it ends the program.
class PlaneWindow : public QWidget {
    Q_OBJECT
  public:
    // Builds the window as stored (left 311, top 91, caption "2D Graphic
    // Plane", white, an empty picture) and shows it.
    PlaneWindow();
    ~PlaneWindow() override;

    // The plane state; its Image1.Picture is what Image1 shows.
    TDraw2D Plane;
    // The panel at (0, 0), 500 x 500, and the image filling it.
    QWidget Panel1{this};
    PlaneImage Image1{Plane.Image1.Picture, &Panel1};

    // "Save Picture As…" (Ctrl+S) and "Copy Picture" (Ctrl+C): the picture's
    // context menu, and shortcuts while the window has the focus.
    QAction SavePictureAction;
    QAction CopyPictureAction;

    // Where to save: the platform's file dialog, offering "plot.png"; empty
    // when cancelled. Tests put their own function here.
    std::function<QString()> AskSavePath;
    // Shows one modal error box; tests put their own function here.
    std::function<void(const QString& Caption, const QString& Text)> ShowErrorBox;

    // Writes the picture to a path asked for, as graph2d-render writes it (an
    // indexed PNG); a failed write shows a box that says why.
    void SavePicture();
    // Puts the picture on the clipboard as an image.
    void CopyPicture();

  protected:
    // Closing the main window ends the program with exit code 0.
    void closeEvent(QCloseEvent* Event) override;
};

} // namespace graph2d
