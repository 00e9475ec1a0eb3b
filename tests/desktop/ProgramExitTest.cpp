// The real graph2d binary, run as a child process on a private X server
// (Xvfb) with no window manager: Exit is clicked with real input events
// (xdotool, through the XTEST extension) and the close boxes are imitated with
// the WM_DELETE_WINDOW message a window manager sends. The program carries no
// hook for testing; the exit code is what the process returns.

#include "GuiTests.h"
#include "PrivateServer.h"
#include "XDisplay.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace graph2d::test {

class ProgramExitTest : public QObject {
    Q_OBJECT

    QProcess server_;
    QString display_;
    std::unique_ptr<XDisplay> x_;
    QProcess program_;

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No session bus on the private display: the program must neither reach
        // the desktop's bus nor have D-Bus start one through the X server.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + QDir::tempPath() +
                               QStringLiteral("/graph2d-tests-no-bus"));
        return environment;
    }

    unsigned long WaitForWindow(const QString& title) {
        unsigned long window = 0;
        const bool found = QTest::qWaitFor(
            [&] {
                window = x_->FindShownWindow(title.toStdString());
                return window != 0;
            },
            kWaitMs);
        return found ? window : 0;
    }

    // Clicks at a point of a window's client area with real pointer events.
    bool Click(unsigned long window, int x, int y) {
        QProcess xdotool;
        xdotool.setProcessEnvironment(Environment());
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"),
                       QString::number(window), QString::number(x), QString::number(y),
                       QStringLiteral("click"), QStringLiteral("1")});
        return xdotool.waitForFinished(kWaitMs) && xdotool.exitCode() == 0;
    }

    void ExpectExitCodeZero() {
        QVERIFY2(program_.waitForFinished(kWaitMs), "graph2d did not end");
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_.exitCode(), 0);
    }

  private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb and xdotool are needed to run the program itself");
        EndWithParent(program_);
        display_ = StartPrivateServer(server_);
        QVERIFY(!display_.isEmpty());
        x_ = std::make_unique<XDisplay>(display_.toStdString());
        QVERIFY(x_->Connected());
    }

    void cleanupTestCase() {
        x_.reset();
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(kWaitMs);
        }
    }

    void init() {
        program_.setProcessEnvironment(Environment());
        program_.start(QStringLiteral(GRAPH2D_PROGRAM), {});
        QVERIFY(program_.waitForStarted(kWaitMs));
        QVERIFY(WaitForWindow(kPlaneTitle) != 0);
        QVERIFY(WaitForWindow(kPanelTitle) != 0);
    }

    void cleanup() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(kWaitMs);
        }
    }

    void exitButtonEndsWithCodeZero() {
        // Button2 "Exit" spans 85..143 x 7..32 of the panel's client area.
        QVERIFY(Click(x_->FindShownWindow(kPanelTitle), 114, 20));
        ExpectExitCodeZero();
    }

    void exitAfterDrawEndsWithCodeZero() {
        const unsigned long panel = x_->FindShownWindow(kPanelTitle);
        QVERIFY(Click(panel, 39, 20)); // Button1 "Draw"
        // The answer to a ping comes after the click was handled.
        QVERIFY2(x_->Ping(panel, kWaitMs), "graph2d did not answer after Draw");
        QCOMPARE(program_.state(), QProcess::Running);
        QVERIFY(Click(panel, 114, 20));
        ExpectExitCodeZero();
    }

    void closingThePlaneWindowEndsWithCodeZero() {
        x_->RequestClose(x_->FindShownWindow(kPlaneTitle));
        ExpectExitCodeZero();
    }

    void closingThePanelFirstLeavesThePlaneWindow() {
        x_->RequestClose(x_->FindShownWindow(kPanelTitle));
        QTRY_COMPARE_WITH_TIMEOUT(x_->FindShownWindow(kPanelTitle), 0ul, kWaitMs);
        const unsigned long plane = x_->FindShownWindow(kPlaneTitle);
        QVERIFY(plane != 0);
        // The plane window answers after the close was handled: the program goes on.
        QVERIFY2(x_->Ping(plane, kWaitMs), "graph2d did not answer after the panel closed");
        QCOMPARE(program_.state(), QProcess::Running);
        x_->RequestClose(plane);
        ExpectExitCodeZero();
    }
};

int RunProgramExitTests(int argc, char** argv) {
    ProgramExitTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace graph2d::test

#include "ProgramExitTest.moc"
