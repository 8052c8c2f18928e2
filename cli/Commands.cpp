#include "Command.h"

namespace quoralis::cli {

// Commands are listed here in the order `quoralis --help` shows them.
std::span<const Command> allCommands() {
    static const Command commands[] = {
        {"help", "help", "show this help", nullptr},
    };
    return commands;
}

} // namespace quoralis::cli
