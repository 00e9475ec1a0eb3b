#pragma once
// The Qt test classes of the program, run one after another by one main
// under the offscreen platform.

namespace graph2d::test {

int RunControlPanelTests(int argc, char** argv);
int RunWindowRulesTests(int argc, char** argv);
int RunProgramExitTests(int argc, char** argv);
int RunStartupTests(int argc, char** argv);
int RunCommandLineTests(int argc, char** argv);

} // namespace graph2d::test
