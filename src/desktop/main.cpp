// graph2d: plots y = f(x). Two windows: the control panel and the plane
// window; the program ends when the plane window is closed or Exit is pressed.

#include "desktop/CommandLine.h"
#include "desktop/ControlPanel.h"
#include "desktop/WindowFont.h"

#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <thread>

int main(int argc, char* argv[]) {
    // Read first, so that --help and --version need no display.
    const graph2d::TCommandLine line = graph2d::ReadCommandLine(argc, argv);
    if (line.Request != graph2d::TCommandLine::TRequest::Run) {
        const bool printed = line.Request == graph2d::TCommandLine::TRequest::Print;
        std::fputs(line.Text.toLocal8Bit().constData(), printed ? stdout : stderr);
        return printed ? 0 : 2;
    }

    // Reading the operating system's font configuration is a third of the start's work
    // and needs no display: a second thread does it while the application
    // object connects to the display. Qt's font database then finds it read.
    std::thread fontConfiguration([] { FcInit(); });

    // Whole scale factors keep the 500 x 500 picture crisp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("graph2d"));
    // Qt's accessibility connects to the session bus at the first change of a
    // control, and waits for the bus daemon, or for a failed autolaunch where
    // no bus runs. A third thread connects while the panel is built; Qt then
    // finds the connection made (it is shared, and safe to make from any thread).
    const std::jthread sessionBus([] { QDBusConnection::sessionBus(); });

    // The window font from the start, so that no control is first built in another.
    QApplication::setFont(graph2d::WindowFont(graph2d::kWindowFontPixels));
    // Before the first control lays out its text: read twice at once, the
    // configuration would be read by both threads.
    fontConfiguration.join();
    graph2d::TControl_Panel Control_Panel;
    return QApplication::exec();
}
