// quoralis music: the album's music list, over the music dialog's own core functions.
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "editor/core/MusicList.h"

namespace quoralis::cli {

namespace {

// A position of the list as the command line gives it: a whole number from 1.
bool readPosition(const QString& text, int& position) {
    // position is written even when the text is refused; "0", "-1" and "two" all give false.
    bool ok = false;
    position = text.trimmed().toInt(&ok);
    return ok && position >= 1;
}

} // namespace

int runMusic(const QStringList& args) {
    const char* const command = "music";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    // Each action's arguments are checked below before the album is opened. remove and move need
    // positions from 1, and add needs at least one file.
    if (!parseArguments(command, parser, args, 2, 1 << 20)) return 2;
    const QStringList p = parser.positionalArguments();
    const QString action = p[1];
    int position = 0, target = 0;
    if (action == QLatin1String("list")) {
        if (p.size() != 2) return usageError(command, QStringLiteral("list takes nothing more"));
    } else if (action == QLatin1String("add")) {
        if (p.size() < 3) return usageError(command, QStringLiteral("add takes the music files"));
    } else if (action == QLatin1String("remove")) {
        if (p.size() != 3 || !readPosition(p[2], position))
            return usageError(command, QStringLiteral("remove takes the item's position, from 1"));
    } else if (action == QLatin1String("move")) {
        if (p.size() != 4 || !readPosition(p[2], position) || !readPosition(p[3], target))
            return usageError(command,
                              QStringLiteral("move takes the item's position and its new one, from 1"));
    } else {
        return usageError(command, QStringLiteral("the action is list, add, remove or move"));
    }

    // Only list opens the album for reading; add, remove and move open it so it can be saved.
    const bool reads = action == QLatin1String("list");
    AlbumSession session(command, p[0], parser, reads ? AlbumSession::Use::Read : AlbumSession::Use::Save);
    if (!session.ok()) return 1;
    clsAlbum& album = session.album();
    int status = 0;
    if (action == QLatin1String("add")) {
        QStringList problems;
        // Every refused file is reported and sets a failing status. The files that were added are
        // still saved, and with none added no save is made.
        const int added = AddMusicFiles(album, p.mid(2), &problems);
        for (const QString& problem : problems)
            status = fail(command, QStringLiteral("not added: %1").arg(problem));
        if (added > 0 && !session.save()) return 1;
        // The total is the number of files given, p.size() - 2, so "added 2 of 3" means one file
        // was refused.
        say(QStringLiteral("added %1 of %2 music file(s)").arg(added).arg(p.size() - 2));
    } else if (action == QLatin1String("remove")) {
        if (!RemoveMusic(album, position))
            return fail(command, QStringLiteral("there is no item %1").arg(position));
        if (!session.save()) return 1;
    } else if (action == QLatin1String("move")) {
        // MoveMusic gives the position the item reached, or 0 when there is no item at the source.
        // Reaching its own position means nothing moved, so no save is made.
        const int reached = MoveMusic(album, position, target);
        if (reached == 0) return fail(command, QStringLiteral("there is no item %1").arg(position));
        if (reached != position && !session.save()) return 1;
    }
    if (reads)
        for (const QString& row : MusicListRows(album))
            say(row);
    return status;
}

} // namespace quoralis::cli
