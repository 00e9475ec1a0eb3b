// The real graph2d binary started on a private X server (Xvfb) under window
// managers that answer its frame request at once (openbox), late or never:
// both windows are shown without waiting for the answer, and end with their
// frames where they belong once it comes.

#include "GuiTests.h"
#include "LateWindowManager.h"
#include "PrivateServer.h"
#include "XDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace graph2d::test {

namespace {

// The panel's outer size and the places of the two frames' top left corners.
constexpr int kPanelLeft = 115, kPanelTop = 42, kPanelWidth = 277, kPanelHeight = 237;
constexpr int kPlaneLeft = 400, kPlaneTop = 40;

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QProcess server_;
    QProcess windowManager_;
    QProcess program_;
    QString display_;
    std::unique_ptr<XDisplay> x_;

    void StartProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/graph2d-tests-no-bus"));
        program_.setProcessEnvironment(environment);
        program_.start(QStringLiteral(GRAPH2D_PROGRAM), {});
        QVERIFY(program_.waitForStarted(kWaitMs));
    }

    unsigned long WaitForWindow(const std::string& title) {
        unsigned long window = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                window = x_->FindShownWindow(title);
                return window != 0;
            },
            kWaitMs);
        return shown ? window : 0;
    }

    // Waits until the window's frame stands with its top left at the point,
    // and, given a size, has that outer size.
    bool FrameEndsAt(unsigned long window, int left, int top, int width = 0, int height = 0) {
        return QTest::qWaitFor(
            [&] {
                const XDisplay::TPlacement at = x_->Placement(window);
                return at.X - at.Left == left && at.Y - at.Top == top &&
                       (width == 0 || at.Left + at.Width + at.Right == width) &&
                       (height == 0 || at.Top + at.Height + at.Bottom == height);
            },
            kWaitMs);
    }

    QString Where(unsigned long window) const {
        const XDisplay::TPlacement at = x_->Placement(window);
        return QStringLiteral("client %1,%2 %3x%4, frame %5 %6 %7 %8")
            .arg(at.X)
            .arg(at.Y)
            .arg(at.Width)
            .arg(at.Height)
            .arg(at.Left)
            .arg(at.Right)
            .arg(at.Top)
            .arg(at.Bottom);
    }

    // Starts openbox on the test's display and waits until it manages it.
    void StartOpenbox() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        windowManager_.setProcessEnvironment(environment);
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(windowManager_.waitForStarted(kWaitMs));
        // openbox claims the screen, and lists the windows it manages, before
        // it has finished starting; held up then, it never takes the program's
        // requests. A frame request of the test's own is answered only once
        // it handles events.
        QTRY_VERIFY_WITH_TIMEOUT(x_->WindowManagerRuns(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(x_->WindowManagerAnswers(1000), kWaitMs);
    }

    void ExpectBothFramesPlaced() {
        const unsigned long plane = WaitForWindow(kPlaneTitle);
        const unsigned long panel = WaitForWindow(kPanelTitle);
        QVERIFY(plane != 0 && panel != 0);
        QVERIFY2(FrameEndsAt(plane, kPlaneLeft, kPlaneTop), qPrintable(Where(plane)));
        QVERIFY2(FrameEndsAt(panel, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight),
                 qPrintable(Where(panel)));
    }

  private slots:
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is needed to run the program itself");
        EndWithParent(windowManager_);
        EndWithParent(program_);
        // A server of its own for each case, so that no window manager stays.
        display_ = StartPrivateServer(server_);
        QVERIFY(!display_.isEmpty());
        x_ = std::make_unique<XDisplay>(display_.toStdString());
        QVERIFY(x_->Connected());
    }

    void cleanup() {
        // The server last: Xlib ends the process whose display goes away.
        for (QProcess* process : {&program_, &windowManager_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kWaitMs);
            }
        }
        x_.reset();
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(kWaitMs);
        }
    }

    // openbox answers the frame request at once: both frames stand where
    // they belong and the panel has its outer size.
    void openboxPlacesBothFrames() {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("openbox is not installed");
        StartOpenbox();
        if (QTest::currentTestFailed())
            return;
        StartProgram();
        ExpectBothFramesPlaced();
    }

    // openbox held up while the program starts: the program finishes its
    // start (it answers a ping from its event loop) with no answer, and its
    // frames end where they belong once openbox goes on.
    void openboxAnsweringLate() {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("openbox is not installed");
        StartOpenbox();
        if (QTest::currentTestFailed())
            return;
        const auto openbox = static_cast<pid_t>(windowManager_.processId());
        QCOMPARE(::kill(openbox, SIGSTOP), 0);
        StartProgram();
        unsigned long panel = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                panel = x_->FindWindow(kPanelTitle);
                return panel != 0;
            },
            kWaitMs));
        const bool answered = x_->Ping(panel, kWaitMs);
        QCOMPARE(::kill(openbox, SIGCONT), 0);
        QVERIFY2(answered, "graph2d did not finish its start while the window manager was held");
        ExpectBothFramesPlaced();
    }

    // A window manager that answers only once the panel is on the screen:
    // the panel is shown before the answer, then takes the frame it names.
    void lateAnswerIsTaken() {
        LateWindowManager manager(display_.toStdString());
        QVERIFY(manager.Connected());
        StartProgram();
        const unsigned long panel = WaitForWindow(kPanelTitle);
        const unsigned long plane = WaitForWindow(kPlaneTitle);
        QVERIFY(panel != 0 && plane != 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                manager.Poll();
                return manager.Asked().count(panel) == 1 && manager.Mapped().count(panel) == 1;
            },
            kWaitMs));
        // No frame drawn: the panel's place is the client area's until the answer.
        QVERIFY2(FrameEndsAt(panel, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight),
                 qPrintable(Where(panel)));
        QVERIFY2(FrameEndsAt(plane, kPlaneLeft, kPlaneTop), qPrintable(Where(plane)));

        manager.Answer(panel, 3, 5, 20, 4);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const XDisplay::TPlacement at = x_->Placement(panel);
                         return at.Width == kPanelWidth - 3 - 5 &&
                                at.Height == kPanelHeight - 20 - 4;
                     },
                     kWaitMs),
                 qPrintable(Where(panel)));
    }

    // A window manager that never answers leaves the panel at its stored
    // size, and the program goes on answering.
    void unansweredRequestDoesNotStopTheStart() {
        LateWindowManager manager(display_.toStdString());
        QVERIFY(manager.Connected());
        StartProgram();
        const unsigned long panel = WaitForWindow(kPanelTitle);
        QVERIFY(panel != 0 && WaitForWindow(kPlaneTitle) != 0);
        QVERIFY2(x_->Ping(panel, kWaitMs), "graph2d did not answer");
        manager.Poll();
        QCOMPARE(manager.Asked().count(panel), 1u);
        QVERIFY2(FrameEndsAt(panel, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight),
                 qPrintable(Where(panel)));
    }
};

int RunStartupTests(int argc, char** argv) {
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace graph2d::test

#include "StartupTest.moc"
