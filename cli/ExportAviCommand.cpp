/*
 * Records an album show into an AVI file through the player's core. It checks the player profile
 * first, builds a PlayerSession in AVI export mode and opens the album into it. Then it fills
 * RecordingSettings from the profile's StopTime and the options, and lets AlbumRecording write
 * every frame. The album is opened before --still and --size are checked, so a bad value there
 * exits with 2 after the open.
 */
#include "cli/CommandSupport.h"
#include "cli/PlayerCommands.h"
#include "model/OpenAlbum.h"
#include "player/core/AlbumRecording.h"
#include "player/core/PlayerSession.h"
#include "player/core/StopTime.h"
#include "util/ProgramFolder.h"

#include <QRegularExpression>

namespace quoralis::cli {

int runExportAvi(const QStringList& args) {
    const char* const command = "export-avi";
    QCommandLineParser parser;
    parser.addOption({"still", "seconds each picture stays (default: the player's StopTime)", "S"});
    parser.addOption({"static", "stills only, no transitions"});
    parser.addOption({"size", "frame size (default 352x288)", "WxH"});
    parser.addOption({"profile", "player settings file (default: playerprofile.ini of the player)", "FILE"});
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    const QStringList paths = parser.positionalArguments();

    if (const QString problem = PlayerSession::profileProblem(parser.value("profile")); !problem.isEmpty())
        return usageError(command, problem);
    PlayerSession session(programFolder(), parser.value("profile"));
    session.gPlayMode = PlayMode::AviExport;
    // Read under a shared lock, so no import or render changes the album while it records.
    AlbumLock lock;
    // The lock stays in scope until the function returns, so it is held for the whole recording
    // and not just while the album opens.
    if (!runStep(command, [&] {
            albumfile::openAlbum(session.gAlbum, paths[0],
                                 albumfile::OpenOptions::reading(QStringLiteral("quoralis export-avi")),
                                 lock);
        }))
        return 1;

    RecordingSettings settings;
    // The still time defaults to the profile's stop time and is replaced only by a valid --still.
    settings.stillSeconds = session.stopTimeSeconds();
    settings.staticPicture = parser.isSet("static");
    if (parser.isSet("still")) {
        bool ok = false;
        settings.stillSeconds = parser.value("still").toInt(&ok);
        if (!ok || settings.stillSeconds < stoptime::kMinSeconds ||
            settings.stillSeconds > stoptime::kMaxSeconds)
            return usageError(command, QStringLiteral("--still takes whole seconds from %1 to %2")
                                           .arg(stoptime::kMinSeconds)
                                           .arg(stoptime::kMaxSeconds));
    }
    if (parser.isSet("size")) {
        // At most five digits per side keeps toInt from overflowing. When there is no match,
        // QSize() is invalid (-1 x -1), so the range check below rejects it along with 0 and
        // anything over 4096.
        const auto match = QRegularExpression("^(\\d{1,5})x(\\d{1,5})$").match(parser.value("size"));
        const QSize size =
            match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
        if (size.width() < 1 || size.height() < 1 || size.width() > 4096 || size.height() > 4096)
            return usageError(command, QStringLiteral("--size takes WxH, each side 1 to 4096"));
        settings.frameSize = size;
    }

    AlbumRecording recording(session, paths[1], settings);
    if (!recording.recordAll()) return fail(command, recording.error());
    // The rate of 25 fps is fixed text here and is not read from the recording.
    say(QStringLiteral("wrote %1: %2 frames of %3x%4 at 25 fps")
            .arg(paths[1])
            .arg(recording.framesWritten())
            .arg(settings.frameSize.width())
            .arg(settings.frameSize.height()));
    return 0;
}

} // namespace quoralis::cli
