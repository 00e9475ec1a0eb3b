// graph2d's command line, run as a process without any display: --help and
// --version print and end with 0, anything it does not know is a usage error
// (exit code 2). None of them may open a window.

#include "GuiTests.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace graph2d::test {

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void printsOrRefusesWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("error");
        const QString usage = QStringLiteral("Usage: graph2d [options]\n");
        const QString version = QStringLiteral("graph2d " GRAPH2D_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QString() << "graph2d: Unknown option 'bogus'.\n";
        QTest::newRow("unknown with help") << QStringList{"--help", "--bogus"} << 2 << QString()
                                           << "graph2d: Unknown option 'bogus'.\n";
        QTest::newRow("argument") << QStringList{"plot.png"} << 2 << QString()
                                  << "graph2d: unexpected argument 'plot.png'\n";
        QTest::newRow("Qt option without its value")
            << QStringList{"-display"} << 2 << QString()
            << "graph2d: Missing value after '-display'.\n";
    }

    void printsOrRefusesWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, error);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Opening a window here would fail and end the process with another code.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GRAPH2D_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(15000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        // Help starts with the usage line; a version is all that is printed;
        // a usage error begins with what was wrong and ends by pointing to --help.
        if (out.isEmpty())
            QCOMPARE(printed, QString());
        else if (arguments.constFirst().startsWith(QStringLiteral("-v")) ||
                 arguments.constFirst() == QStringLiteral("--version"))
            QCOMPARE(printed, out);
        else
            QVERIFY2(printed.startsWith(out) && printed.contains(QStringLiteral("--version")),
                     qPrintable(printed));
        if (error.isEmpty()) {
            QCOMPARE(complained, QString());
        } else {
            QVERIFY2(complained.startsWith(error), qPrintable(complained));
            QVERIFY2(
                complained.endsWith(QStringLiteral("Try 'graph2d --help' for more information.\n")),
                qPrintable(complained));
        }
    }
};

int RunCommandLineTests(int argc, char** argv) {
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace graph2d::test

#include "CommandLineTest.moc"
