#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>

class clsAlbum;

namespace quoralis::cli {

// Prints "quoralis COMMAND: message" to standard error and returns the exit status 1.
int fail(const char* command, const QString& message);
// The same for a wrong command line, with the command's usage; exit status 2.
int usageError(const char* command, const QString& message);

// Parses the arguments after the command name; false (after printing why) when they do not
// fit the options or the number of positional arguments.
bool parseArguments(const char* command, QCommandLineParser& parser, const QStringList& args,
                    int minPositional, int maxPositional);

// Runs a step of the album model; a QuoralisError becomes a printed failure (false).
bool runStep(const char* command, const std::function<void()>& step);

// "RRGGBB" (a "#" before it is fine) as an album colour, 0x00BBGGRR; false for anything else.
bool readColor(const QString& text, qint32& color);

// Prints a line to standard output.
void say(const QString& line);

} // namespace quoralis::cli
