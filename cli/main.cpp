#include "Command.h"

#include "util/QuietStartup.h"

#include <QGuiApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <exception>

using quoralis::cli::allCommands;

namespace {

void printHelp(FILE* to) {
    QTextStream out(to);
    out << "Usage: quoralis COMMAND [ARGUMENTS]\n\n"
        << "Works on Quoralis albums from the command line.\n\nCommands:\n";
    for (const auto& c : allCommands())
        out << "  " << QString::fromUtf8(c.usage).leftJustified(48) << ' ' << c.summary << '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write then fails with EFBIG, which the checked writers report,
    // instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Rendering lays out text, which needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenSessionNotices();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("quoralis");
    QStringList args = QCoreApplication::arguments().mid(1);
    // "help COMMAND" is "COMMAND --help".
    if (args.size() >= 2 && args[0] == QLatin1String("help")) args = {args[1], QStringLiteral("--help")};
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const auto& c : allCommands()) {
        if (name != QLatin1String(c.name) || !c.run) continue;
        if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
            QTextStream(stdout) << "Usage: quoralis " << c.usage << "\n\n" << c.summary << ".\n";
            return 0;
        }
        // Commands report their own failures; anything that still escapes is reported here
        // (a QuoralisError's what() holds its source, text and number) rather than aborting.
        try {
            return c.run(args);
        } catch (const std::exception& error) {
            QTextStream(stderr) << "quoralis " << name << ": " << error.what() << '\n';
        } catch (...) {
            QTextStream(stderr) << "quoralis " << name << ": unknown error\n";
        }
        return 1;
    }
    QTextStream(stderr) << "quoralis: unknown command '" << name << "' (see quoralis --help)\n";
    return 2;
}
