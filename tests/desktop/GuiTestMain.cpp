// Runs every GUI test class on Qt's offscreen platform: no display needed.

#include "GuiTests.h"

#include <QApplication>
#include <QByteArray>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int failures = 0;
    failures += graph2d::test::RunControlPanelTests(argc, argv);
    failures += graph2d::test::RunWindowRulesTests(argc, argv);
    failures += graph2d::test::RunProgramExitTests(argc, argv);
    failures += graph2d::test::RunStartupTests(argc, argv);
    failures += graph2d::test::RunCommandLineTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
