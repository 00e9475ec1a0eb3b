#pragma once
// What the tests that run the real program share: a private X server (Xvfb)
// on a free display, children that end with the test process, the titles
// they find the windows by and how long they wait for a state.

#include <QProcess>
#include <QString>

namespace graph2d::test {

inline constexpr const char* kPanelTitle = "y=f(x) control panel";
inline constexpr const char* kPlaneTitle = "Function y=f(x)";
inline constexpr int kWaitMs = 15000;

// The child ends with the test process, even if that dies without cleaning up.
void EndWithParent(QProcess& child);

// Starts Xvfb in `server`, ending with the test process, on a display that
// no one uses; returns its name, such as ":3", or an empty string when the
// server did not start in time.
QString StartPrivateServer(QProcess& server);

} // namespace graph2d::test
