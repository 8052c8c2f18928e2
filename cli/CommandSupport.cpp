/*
 * Holds the helpers every sub-command shares. They print to standard output, or to standard error
 * with the "quoralis COMMAND:" prefix, check a command line against its options and positional
 * count, turn a QuoralisError from a model step into a printed failure, and read colours. Plain
 * failures return exit status 1 and command-line errors return 2.
 */
#include "cli/CommandSupport.h"

#include "cli/Command.h"
#include "util/QuoralisError.h"

#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace quoralis::cli {

int fail(const char* command, const QString& message) {
    QTextStream(stderr) << "quoralis " << command << ": " << message << '\n';
    return 1;
}

int usageError(const char* command, const QString& message) {
    QTextStream err(stderr);
    err << "quoralis " << command << ": " << message << '\n';
    for (const auto& c : allCommands())
        if (QLatin1String(c.name) == QLatin1String(command)) err << "usage: quoralis " << c.usage << '\n';
    return 2;
}

bool parseArguments(const char* command, QCommandLineParser& parser, const QStringList& args,
                    int minPositional, int maxPositional) {
    // With this mode a single-dash word such as -force is read as the long option --force.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser treats the first element as the program name, so a placeholder goes in
    // front of the real arguments.
    if (!parser.parse(QStringList{QStringLiteral("quoralis")} + args)) {
        usageError(command, parser.errorText());
        return false;
    }
    const int n = static_cast<int>(parser.positionalArguments().size());
    if (n < minPositional || n > maxPositional) {
        usageError(command, n < minPositional ? QStringLiteral("missing arguments")
                                              : QStringLiteral("too many arguments"));
        return false;
    }
    return true;
}

bool runStep(const char* command, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const QuoralisError& e) {
        fail(command, e.description() +
                          QStringLiteral(" (error %1%2)")
                              .arg(e.number())
                              .arg(e.source().isEmpty() ? QString() : QStringLiteral(", ") + e.source()));
        return false;
    }
}

void say(const QString& line) {
    QTextStream(stdout) << line << '\n';
}

bool readColor(const QString& text, qint32& color) {
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(text.trimmed());
    if (!m.hasMatch()) return false;
    const uint rgb = m.captured(1).toUInt(nullptr, 16);
    // This swaps the red and blue bytes. For example, "#FF8000" gives rgb 0xFF8000; red 0xFF moves
    // to the low byte, green 0x80 stays, and blue 0x00 moves to the high byte, giving 0x000080FF.
    color = qint32(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    return true;
}

} // namespace quoralis::cli
