#include "cli/AlbumCommands.h"
#include "cli/CommandSupport.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"

namespace quoralis::cli {

int runResave(const QStringList& args) {
    const char* const command = "resave";
    QCommandLineParser parser;
    if (!parseArguments(command, parser, args, 1, 2)) return 2;
    const QStringList paths = parser.positionalArguments();
    const QString out = paths.size() > 1 ? paths[1] : paths[0];
    clsAlbum album;
    if (!runStep(command, [&] {
            albumfile::openAlbumFile(album, paths[0]);
            albumfile::saveAlbumFile(album, out);
        }))
        return 1;
    say(QStringLiteral("wrote %1").arg(out));
    return 0;
}

} // namespace quoralis::cli
