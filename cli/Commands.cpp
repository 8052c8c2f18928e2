#include "Command.h"
#include "cli/AlbumCommands.h"

namespace quoralis::cli {

// Commands are listed here in the order `quoralis --help` shows them.
std::span<const Command> allCommands() {
    static const Command commands[] = {
        {"help", "help", "show this help", nullptr},
        {"new", "new FOLDER --name NAME [--width W --height H]",
         "make an album folder with a new album (design screen 1024 x 768 unless given)", runNew},
        {"info", "info ALBUM.vq2", "print the album's properties, fields, music and categories as JSON",
         runInfo},
        {"resave", "resave ALBUM.vq2 [OUT.vq2]", "read the album and write it back (to OUT when given)",
         runResave},
        {"add-category", "add-category ALBUM.vq2 NAME", "add a category at the end and save the album",
         runAddCategory},
        {"add-field", "add-field ALBUM.vq2 NAME [--type T] [--hidden]",
         "add a user field (width 2000; T: string, long, date, single) and save", runAddField},
    };
    return commands;
}

} // namespace quoralis::cli
