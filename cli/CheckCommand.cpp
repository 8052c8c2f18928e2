/*
 * Runs the check command: it opens one album, has CheckAlbumFolder report what is wrong with its
 * folder, and prints each finding by kind. With --repair it passes that same report to
 * RepairAlbumFolder and prints what was done. The exit status is 0 for a consistent folder, or for
 * a repair that left nothing missing; it is 1 otherwise, and 2 for a bad command line.
 */
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "model/AlbumCheck.h"
#include "model/AlbumFolder.h"

namespace quoralis::cli {

int runCheck(const QStringList& args) {
    const char* const command = "check";
    QCommandLineParser parser;
    parser.addOption({"repair", "fix the counts and remove the unreferenced files"});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 1, 1)) return 2;
    const bool repair = parser.isSet("repair");
    // The session asks for Save use only when --repair is given, so a plain check opens the album
    // for reading.
    AlbumSession session(command, parser.positionalArguments().front(), parser,
                         repair ? AlbumSession::Use::Save : AlbumSession::Use::Read);
    if (!session.ok()) return 1;

    albumcheck::AlbumCheckReport report;
    if (!runStep(command, [&] { report = albumcheck::CheckAlbumFolder(session.album()); })) return 1;
    for (const QString& name : report.unreferencedMain)
        say(QStringLiteral("unreferenced: %1/%2").arg(albumfolder::kMainAlbum, name));
    for (const QString& name : report.unreferencedResult)
        say(QStringLiteral("unreferenced: %1/%2").arg(albumfolder::kResultPicture, name));
    for (const auto& c : report.counts)
        say(QStringLiteral("count: %1/%2 is counted %3 time(s) but used %4 time(s)")
                .arg(albumfolder::kMainAlbum, c.name)
                .arg(c.counted)
                .arg(c.used));
    for (const QString& missing : report.missing)
        say(QStringLiteral("missing: %1").arg(missing));
    for (const QString& unreadable : report.unreadable)
        say(QStringLiteral("unreadable: %1").arg(unreadable));
    for (const QString& leftover : report.leftovers)
        say(QStringLiteral("left by a save that did not finish: %1").arg(leftover));
    if (report.clean()) {
        say(QStringLiteral("the album folder is consistent"));
        return 0;
    }
    // Without --repair, any finding gives exit status 1, so a script can tell a consistent folder
    // from one that is not.
    if (!repair) return 1;

    QStringList done;
    // The repair works from the report printed above rather than from a second check.
    if (!runStep(command, [&] { done = albumcheck::RepairAlbumFolder(session.album(), report); })) return 1;
    for (const QString& line : done)
        say(QStringLiteral("repaired: %1").arg(line));
    // Missing files cannot be made up: the album still needs them.
    return report.missing.isEmpty() ? 0 : 1;
}

} // namespace quoralis::cli
