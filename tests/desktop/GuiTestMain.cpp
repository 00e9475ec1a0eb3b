// Runs the GUI test classes on Qt's offscreen platform: no display needed.
// The first argument may name one class, so that each has its own test and a
// failure names it:  gui_tests startup openboxAnsweringLate

#include "GuiTests.h"

#include <QApplication>
#include <QByteArray>

#include <array>
#include <cstring>
#include <iterator>

namespace {

struct TTestClass {
    const char* Name;
    int (*Run)(int argc, char** argv);
};

constexpr std::array kTestClasses{
    TTestClass{"panel", graph2d::test::RunControlPanelTests},
    TTestClass{"window_rules", graph2d::test::RunWindowRulesTests},
    TTestClass{"exit", graph2d::test::RunProgramExitTests},
    TTestClass{"startup", graph2d::test::RunStartupTests},
    TTestClass{"command_line", graph2d::test::RunCommandLineTests},
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc > 1) {
        for (const TTestClass& testClass : kTestClasses) {
            if (std::strcmp(argv[1], testClass.Name) != 0)
                continue;
            // Qt Test reads argv[0] as the program and the rest as its options.
            argv[1] = argv[0];
            return testClass.Run(argc - 1, std::next(argv)) == 0 ? 0 : 1;
        }
    }
    int failures = 0;
    for (const TTestClass& testClass : kTestClasses)
        failures += testClass.Run(argc, argv);
    return failures == 0 ? 0 : 1;
}
