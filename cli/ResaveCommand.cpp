/*
 * Reads an album and writes it back, over itself or to the optional second path. Paths are
 * compared as absolute paths, so a relative and an absolute name for one file count as the same
 * and choose an in-place save.
 */
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"

#include <QFileInfo>

namespace quoralis::cli {

int runResave(const QStringList& args) {
    const char* const command = "resave";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 1, 2)) return 2;
    const QStringList paths = parser.positionalArguments();
    const QString out = paths.size() > 1 ? paths[1] : paths[0];
    const bool elsewhere = QFileInfo(out).absoluteFilePath() != QFileInfo(paths[0]).absoluteFilePath();
    AlbumSession session(command, paths[0], parser,
                         elsewhere ? AlbumSession::Use::SaveElsewhere : AlbumSession::Use::Save);
    if (!session.ok() || !(elsewhere ? session.saveAs(out) : session.save())) return 1;
    say(QStringLiteral("wrote %1").arg(out));
    return 0;
}

} // namespace quoralis::cli
