#pragma once
// The control panel: the formula, the x and y ranges, the number of segments,
// "Show Axes" and the buttons "Draw" and "Exit". Creating it creates and
// prepares the plane window.

#include "desktop/FrameExtents.h"
#include "desktop/HelpWindow.h"
#include "desktop/PlaneWindow.h"
#include "plot/PlotSession.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace graph2d {

// The window `Control_Panel`. Its controls sit at fixed pixel positions in a
// window of fixed size; the edits are read only when "Draw" is pressed. Each
// edit has an accessible name and a tooltip that says what it takes.
class TControl_Panel : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TControl_Panel)
  public:
    // Builds the panel (its place, size, controls and default texts), runs
    // SetDraw2D, then shows the panel.
    TControl_Panel();
    ~TControl_Panel() override;

    // The controls, in the order they are made: "Draw", "Exit", the static
    // texts, the edits with their default texts and "Show Axes".
    QPushButton Button1{this};
    QPushButton Button2{this};
    QLabel StaticText5{this};
    QLineEdit EditX1{this};
    QLineEdit EditX2{this};
    QLineEdit EditY1{this};
    QLineEdit EditY2{this};
    QLabel StaticText2{this};
    QLabel StaticText7{this};
    QCheckBox CheckBox1{this};
    QLabel StaticText1{this};
    QLineEdit EditFunction{this};
    QLineEdit EditSeg{this};
    QLabel StaticText3{this};

    // F1 in either window: shows the help window.
    QAction HelpAction;

    // Shows one modal error box (caption, text, error icon, one OK button).
    // Tests put their own function here to see the boxes without a modal loop.
    std::function<void(const QString& caption, const QString& text)> ShowErrorBox;

    // "Draw": the plot command on the plane window, then its outcome shown.
    void Explicit_Curve();
    // "Exit": hides the plane window and ends the program with exit code 0.
    void Finish();
    // Run once as the panel is built: creates the plane window, gives it a white
    // 500 x 500 picture, retitles it, moves it to left 400, top 40, shows it.
    void SetDraw2D();
    // Shows the help window, made at its first use.
    void ShowHelp();

    // The plane window; null only if SetDraw2D could not create it.
    PlaneWindow* Draw2D() const { return draw2D_.get(); }
    // The help window; null until F1 is first pressed.
    HelpWindow* Help() const { return help_.get(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TPanelTexts ReadPanel() const;
    // Fixes the client area so that, with a frame of the given size, the
    // window has the panel's fixed outer size, keeping room for every control.
    void FitOuterSize(QSize frame);
    // Puts the frame's top left corner at the panel's place (left 115, top 42).
    void PlaceFrame();

    std::unique_ptr<PlaneWindow> draw2D_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<FrameExtentsRequest> frameRequest_;
    bool outerSizeFitted_ = false;
    bool framePlaced_ = false;
};

} // namespace graph2d
