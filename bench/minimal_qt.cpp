// The yardstick for graph2d's start-up: the least Qt Widgets program that
// shows one empty window. Given --text, its window shows one line of text
// instead, so that the start-up also loads the font system, as any window with
// text must.
//
// Given --windows-alone, it shows what graph2d's start cannot do without, and nothing
// more: a white 500 x 500 window, and a 277 x 237 window with nine controls
// and texts in the four sizes of graph2d's panel, in graph2d's face, with the
// font configuration read on a second thread while the application object
// connects to the display, as graph2d does. It has no plane state, no
// accessible names, no actions, no frame request and no session-bus thread.

#include "desktop/WindowFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

int WindowsAlone(int argc, char** argv) {
    std::thread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    QApplication::setFont(graph2d::WindowFont(graph2d::kWindowFontPixels));
    fontConfiguration.join();

    QWidget plane;
    QPalette white = plane.palette();
    white.setColor(QPalette::Window, Qt::white);
    plane.setPalette(white);
    plane.setAutoFillBackground(true);
    plane.setFixedSize(500, 500);
    plane.setWindowTitle(QStringLiteral("plane"));
    plane.show();

    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.setFixedSize(277, 237);
    std::vector<std::unique_ptr<QWidget>> controls;
    for (int i = 0; i < 6; ++i) {
        controls.push_back(std::make_unique<QLineEdit>(QStringLiteral("-10"), &panel));
        controls.back()->setGeometry(20 + 40 * i, 143, 39, 21);
    }
    controls.push_back(std::make_unique<QPushButton>(QStringLiteral("Draw"), &panel));
    controls.back()->setGeometry(7, 7, 65, 26);
    controls.push_back(std::make_unique<QPushButton>(QStringLiteral("Exit"), &panel));
    controls.back()->setGeometry(85, 7, 59, 26);
    controls.push_back(std::make_unique<QCheckBox>(QStringLiteral("Show Axes"), &panel));
    controls.back()->setGeometry(33, 176, 163, 20);
    constexpr std::array<int, 3> kTextPixels{11, 12, 14};
    for (std::size_t i = 0; i < kTextPixels.size(); ++i) {
        controls.push_back(std::make_unique<QLabel>(QStringLiteral("Number of Segments"), &panel));
        controls.back()->setFont(graph2d::WindowFont(kTextPixels[i]));
        controls.back()->setGeometry(13, 45 + 30 * static_cast<int>(i), 200, 20);
    }
    panel.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--windows-alone") == 0)
        return WindowsAlone(argc, argv);
    QApplication application(argc, argv);
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const std::unique_ptr<QWidget> window =
        withText ? std::make_unique<QLabel>(QStringLiteral("y=f(x)")) : std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("minimal"));
    window->resize(277, 237);
    window->show();
    return QApplication::exec();
}
