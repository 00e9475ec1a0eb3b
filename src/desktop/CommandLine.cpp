/*
 * Turns the arguments of main into a request to run, print or report a usage error, without
 * printing or exiting itself. ReadCommandLine declares its own options and Qt's to one parser,
 * then tests for errors before it looks at help and version. Qt's options are only checked here;
 * their values are not passed back.
 */
#include "desktop/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <array>

namespace graph2d {

namespace {

constexpr const char* kProgram = "graph2d";

// The options every Qt program takes, which the application object reads;
// those of the first row take a value.
constexpr std::array<const char*, 11> kQtValueOptions{
    "platform",    "platformpluginpath", "platformtheme", "plugin",   "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "display",       "geometry", "style",
    "stylesheet"};
constexpr std::array<const char*, 6> kQtFlagOptions{"reverse", "session", "widgetcount",
                                                    "nograb",  "dograb",  "sync"};

QString Usage() {
    return QStringLiteral("Usage: %1 [--help | --version | Qt options]\n")
        .arg(QLatin1String(kProgram));
}

} // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
    QCommandLineParser parser;
    // Qt's options are written with one dash: -display :1.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Plots y = f(x): type a formula in x, the x and y ranges and the\n"
                       "number of segments into the control panel and press Draw.\n"
                       "F1 in either window shows the formula language and the messages.\n"
                       "Qt's own options, such as -display and -platform, are taken too."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        // The value name makes the option consume the next argument. Without it, the second word
        // of "-platform offscreen" would be left over as a positional argument and refused.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    // The program name in argv[0] stays in the list, because the parser skips the first entry.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto usageError = [](const QString& why) {
        return TCommandLine{TCommandLine::TRequest::UsageError,
                            QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), why) + Usage() +
                                QStringLiteral("Try '%1 --help' for more information.\n")
                                    .arg(QLatin1String(kProgram))};
    };
    // parse only reports failure, such as an unknown option or a missing value, whereas process
    // would end the program itself.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser.positionalArguments().constFirst()));
    // Tested after the errors and before the version: "--help extra" is a usage error, and "--help
    // --version" prints the help.
    if (parser.isSet(help)) {
        // The parser names the program only when an application object exists.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QLatin1String(kProgram));
        return {TCommandLine::TRequest::Print, text};
    }
    if (parser.isSet(version))
        return {
            TCommandLine::TRequest::Print,
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(GRAPH2D_VERSION))};
    // The default result is Run with an empty Text, reached with no arguments or with Qt's options
    // alone.
    return {};
}

} // namespace graph2d
