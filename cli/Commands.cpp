/*
 * Holds the one table of sub-commands. Each entry pairs the name typed after quoralis with a usage
 * line, a one-line summary and the function that runs it. The usage text is what usageError prints
 * after "usage: quoralis ". The help entry is the only one with no run function (nullptr), so
 * anything that calls run must check for that first.
 */
#include "Command.h"
#include "cli/AlbumCommands.h"
#include "cli/ComposeCommands.h"
#include "cli/ExportCommands.h"
#include "cli/PlayerCommands.h"

namespace quoralis::cli {

// Commands are listed here in the order `quoralis --help` shows them.
std::span<const Command> allCommands() {
    // The array is static, so the span returned below refers to storage that lasts for the whole
    // program and is built only once. Each name has to match, character for character, the command
    // string its run function passes to parseArguments and usageError (runCheck passes "check",
    // for example). If it does not, a wrong command line prints its message with no usage line.
    // The entries appear in the order help shows them, so a new command goes where it should be
    // listed. Its usage text should describe the options its run function actually adds to the
    // parser.
    static const Command commands[] = {
        {"help", "help", "show this help", nullptr},
        {"new", "new FOLDER --name NAME [--width W --height H]",
         "make an album folder with a new album (design screen 1024 x 768 unless given)", runNew},
        {"info", "info ALBUM.vq2 [--wait]",
         "print the album's properties, fields, music and categories as JSON", runInfo},
        {"resave", "resave ALBUM.vq2 [--wait] [--force] [OUT.vq2]",
         "read the album and write it back (to OUT when given)", runResave},
        {"set",
         "set ALBUM.vq2 [--wait] [--force] [--name N] [--author A] [--description D] [--width W] "
         "[--height H] [--http U] [--email E] [--info T]",
         "change the album's properties and save", runSet},
        {"music", "music ALBUM.vq2 [--wait] [--force] list | add FILE... | remove N | move N TO",
         "list, add, remove or move the album's music (positions from 1)", runMusic},
        {"add-category", "add-category ALBUM.vq2 [--wait] [--force] NAME",
         "add a category at the end and save the album", runAddCategory},
        {"rename-category", "rename-category ALBUM.vq2 [--wait] [--force] CATEGORY NAME",
         "give a category a new name and save", runRenameCategory},
        {"move-category", "move-category ALBUM.vq2 [--wait] [--force] CATEGORY POSITION",
         "move a category to a position (from 1; past the end is the end) and save", runMoveCategory},
        {"delete-category", "delete-category ALBUM.vq2 [--wait] [--force] CATEGORY",
         "remove a category with all its photos and save", runDeleteCategory},
        {"add-field", "add-field ALBUM.vq2 [--wait] [--force] NAME [--type T] [--hidden]",
         "add a user field (width 2000; T: string, long, date, single) and save", runAddField},
        {"field",
         "field ALBUM.vq2 [--wait] [--force] list | rename NAME NEW | move NAME POSITION | delete NAME | "
         "set NAME [--width W] [--type T] [--visible|--hidden]",
         "list or change the user fields (the fields import fills keep their names) and save", runField},
        // Photos and result pictures, over the editor's core.
        {"import", "import ALBUM.vq2 [--wait] [--force] CATEGORY FILE...",
         "import picture files as photos (the category is made when missing)", runImport},
        {"render", "render ALBUM.vq2 [--wait] [--force] [--quiet] [--jobs N]",
         "make the stale result pictures and thumbnails, then save", runRender},
        {"remove-photo", "remove-photo ALBUM.vq2 [--wait] [--force] CATEGORY NUMBER...",
         "remove photos (numbers from 0)", runRemovePhoto},
        {"move-photos", "move-photos ALBUM.vq2 [--wait] [--force] CATEGORY BEFORE NUMBER...",
         "move photos in front of photo BEFORE, in the order given", runMovePhotos},
        {"copy-photos", "copy-photos ALBUM.vq2 [--wait] [--force] FROM TO NUMBER...",
         "copy photos to the end of another category", runCopyPhotos},
        {"add-text",
         "add-text ALBUM.vq2 [--wait] [--force] CATEGORY TEXT [--x X --y Y] [--width W] [--font NAME] "
         "[--size PT] [--bold] [--color RRGGBB]",
         "put a text on the top layer of every photo of the category (X, Y, W: fractions of the picture, "
         "default 0.1, 0.1, 0.4; a text with the same words there gives way) and save",
         runAddText},
        {"check", "check ALBUM.vq2 [--repair] [--wait] [--force]",
         "list stored files nothing uses, wrong counts and missing files; --repair fixes counts and removes "
         "unused files",
         runCheck},
        {"print",
         "print ALBUM.vq2 [--wait] [--force] CATEGORY PHOTO [--pdf OUT.pdf] [--printer NAME] "
         "[--margins L,T,R,B] [--origin-size] [--copies N]",
         "print a photo's result picture (photo number from 0) on one page, fitted unless "
         "--origin-size; margins in mm, default 10",
         runPrint},
        // Decoration from the picture libraries (CATEGORY/FILE as the library dialogs show them).
        {"background",
         "background ALBUM.vq2 [--wait] [--force] [CATEGORY/FILE | none] [--color RRGGBB] [--draw S] "
         "[--alpha A]",
         "set the album background from the background library (S: tile, center, stretch) and save",
         runBackground},
        {"frame",
         "frame ALBUM.vq2 [--wait] [--force] CATEGORY [CATEGORY/FILE | none] [--area L,T,W,H] [--frame "
         "L,T,W,H]",
         "set a category's frame from the frame library, its display area and frame rectangle (percent) and "
         "save",
         runFrame},
        {"add-object",
         "add-object ALBUM.vq2 [--wait] [--force] CATEGORY CATEGORY/FILE [--layer NAME] [--x X --y Y] "
         "[--width W] "
         "[--border CATEGORY/FILE]",
         "add a picture object from the picture object library to every photo of a category (with an alpha "
         "border from the mask library) and save",
         runAddObject},
        {"demo", "demo FOLDER", "build the demo album from pictures the project draws", runDemo},
        // Self-running albums, over the editor's package writer.
        {"export-exe", "export-exe ALBUM.vq2 OUT [--programs DIR]",
         "make the result pictures, then write the album as a self-running file (OUT.exe)", runExportExe},
        {"export-scr", "export-scr ALBUM.vq2 OUT [--programs DIR]",
         "the same as a screen saver file (OUT.scr), byte for byte the same package", runExportScr},
        // The player's recorder.
        {"export-avi", "export-avi ALBUM.vq2 OUT.avi [--still S] [--static] [--size WxH] [--profile F]",
         "record the album show into a VCD-size AVI file, as the player's recorder does", runExportAvi},
        {"export-video",
         "export-video ALBUM.vq2 OUT.mp4 [--size WxH] [--fps N] [--quality N] [--no-music] [--static] [--profile F]",
         "export the album show as an HD video with its music (H.264 and AAC in MP4)", runExportVideo},
    };
    // The span takes its size from the array, so adding or removing an entry needs no other change
    // here.
    return commands;
}

} // namespace quoralis::cli
