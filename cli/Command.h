#pragma once

#include <QStringList>
#include <span>

namespace quoralis::cli {

// One sub-command of the `quoralis` tool. `run` gets the arguments after the
// command name and returns the process exit status; failures print a message
// to standard error and return non-zero.
struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const QStringList& args);
};

std::span<const Command> allCommands();

} // namespace quoralis::cli
