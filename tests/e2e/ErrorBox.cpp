// e2e_error_box CAPTION TEXT: shows the error box graph2d shows (error icon,
// one OK button, the program's window font) with the given caption and text,
// until it is closed. The end-to-end test takes its picture as the likeness of
// the program's box.

#include "desktop/ErrorBox.h"
#include "desktop/WindowFont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    // The font graph2d gives the whole application.
    QApplication::setFont(graph2d::WindowFont(graph2d::kWindowFontPixels));
    graph2d::ExecErrorBox(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                          nullptr);
    return 0;
}
