// The yardstick for graph2d's start-up: the least Qt Widgets program that
// shows one empty window. Given --text, its window shows one line of text
// instead, so that the start-up also loads the font system, as any window with
// text must.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const std::unique_ptr<QWidget> window =
        withText ? std::make_unique<QLabel>(QStringLiteral("y=f(x)")) : std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("minimal"));
    window->resize(277, 237);
    window->show();
    return QApplication::exec();
}
