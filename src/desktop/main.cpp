// graph2d: plots y = f(x). Two windows: the control panel and the plane
// window; the program ends when the plane window is closed or Exit is pressed.

#include "desktop/ControlPanel.h"
#include "desktop/WindowFont.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    // Whole scale factors keep the 500 x 500 picture crisp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("graph2d"));

    // The window font from the start, so that no control is first built in another.
    QApplication::setFont(graph2d::SansSerifFont(graph2d::kWindowFontPixels));
    graph2d::TControl_Panel Control_Panel;
    return QApplication::exec();
}
