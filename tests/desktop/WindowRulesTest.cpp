// How the windows end the program, run in the real message loop: the plane
// window is the main window, the control panel only hides, Exit ends at once.

#include "GuiTests.h"

#include "desktop/ControlPanel.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace graph2d::test {

namespace {

// A message loop that ends by itself would return 0; this code says that the
// test had to end it.
constexpr int kStillRunning = 77;
constexpr int kWatchdogMs = 5000;

// Runs the message loop until the program ends it, or the watchdog does.
int RunMessageLoop() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    watchdog.start(kWatchdogMs);
    return QApplication::exec();
}

} // namespace

class WindowRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TControl_Panel> panel_;

  private slots:
    void init() {
        panel_ = std::make_unique<TControl_Panel>();
        panel_->ShowErrorBox = [](const QString&, const QString&) {};
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        QVERIFY(QTest::qWaitForWindowExposed(panel_->Draw2D()));
    }

    void cleanup() { panel_.reset(); }

    void closingThePlaneWindowEndsTheProgram() {
        QTimer::singleShot(0, panel_->Draw2D(), &QWidget::close);
        QCOMPARE(RunMessageLoop(), 0);
    }

    void closingThePanelOnlyHidesIt() {
        bool panelVisible = true;
        bool planeVisible = false;
        QTimer::singleShot(0, &*panel_, &QWidget::close);
        // Still running a while later: look, then close the plane window.
        QTimer::singleShot(200, [&] {
            panelVisible = panel_->isVisible();
            planeVisible = panel_->Draw2D()->isVisible();
            panel_->Draw2D()->close();
        });
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(!panelVisible);
        QVERIFY(planeVisible);
    }

    void panelStaysWhileThePlaneWindowIsOpen() {
        // Neither a Draw nor an error box ends the loop.
        panel_->EditFunction.setText(QStringLiteral("sinx"));
        QTimer::singleShot(0, [&] { QTest::mouseClick(&panel_->Button1, Qt::LeftButton); });
        QTimer::singleShot(100, [] { QCoreApplication::exit(kStillRunning); });
        QCOMPARE(RunMessageLoop(), kStillRunning);
        QVERIFY(panel_->isVisible());
        QVERIFY(panel_->Draw2D()->isVisible());
    }

    void exitHidesThePlaneWindowAndEndsWithCodeZero() {
        QTimer::singleShot(0, [&] { QTest::mouseClick(&panel_->Button2, Qt::LeftButton); });
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(panel_->Draw2D()->isHidden());
    }
};

int RunWindowRulesTests(int argc, char** argv) {
    WindowRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace graph2d::test

#include "WindowRulesTest.moc"
