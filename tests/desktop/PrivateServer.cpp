/*
 * Ties child processes to the life of the test process and starts Xvfb as one of them, learning
 * its display from its output.
 */
#include "PrivateServer.h"

#include <QLatin1Char>
#include <QStringList>
#include <QTest>

#include <csignal>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace graph2d::test {

void EndWithParent(QProcess& child) {
#ifdef __linux__
    // Runs in the child between fork and exec, so it must be set before start().
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    (void)child;
#endif
}

QString StartPrivateServer(QProcess& server) {
    EndWithParent(server);
    // -displayfd picks a free display and writes its number once it is ready.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    // Waits for a whole line, so that the number is not read half written.
    if (!server.waitForStarted(kWaitMs) ||
        !QTest::qWaitFor([&server] { return server.canReadLine(); }, kWaitMs))
        return {};
    // The line "3" with its newline becomes ":3".
    return QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
}

} // namespace graph2d::test
