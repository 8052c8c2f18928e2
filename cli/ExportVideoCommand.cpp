/*
 * Exports an album show as a video through ExportVideo. It builds VideoSettings from the options
 * and checks them and the player profile before anything is opened, so bad values exit with 2. It
 * then opens the album into a PlayerSession and runs the export with SIGINT and SIGTERM set to
 * raise a cancel flag. Afterwards it prints warnings to standard error and a summary to standard
 * output.
 */
#include "cli/CommandSupport.h"
#include "cli/PlayerCommands.h"
#include "editor/export/video/VideoExport.h"
#include "model/OpenAlbum.h"
#include "player/core/PlayerSession.h"
#include "util/ProgramFolder.h"

#include <QTextStream>
#include <csignal>

namespace quoralis::cli {

namespace {

// The flag lives at namespace scope so that the C signal handler can reach it. Its address is
// passed to ExportVideo.
CancelFlag interrupted{false};

// Ctrl+C ends the export cleanly: the half-made video goes and an old file stays.
extern "C" void onInterrupt(int) {
    interrupted = true;
}

} // namespace

int runExportVideo(const QStringList& args) {
    const char* const command = "export-video";
    QCommandLineParser parser;
    parser.addOption({"size", "frame size: 1920x1080 (default), 1280x720 or WxH with even sides", "WxH"});
    parser.addOption({"fps", "frames per second: 24, 25 (default), 30, 50 or 60", "N"});
    parser.addOption({"quality", "H.264 constant rate factor, 0 (lossless) to 51; default 20", "N"});
    parser.addOption({"no-music", "no sound, even when the album has music"});
    parser.addOption({"static", "stills only, no transitions"});
    parser.addOption({"profile", "player settings file (default: playerprofile.ini of the player)", "FILE"});
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    const QStringList paths = parser.positionalArguments();

    VideoSettings settings;
    settings.music = !parser.isSet("no-music");
    settings.staticPictures = parser.isSet("static");
    settings.profilePath = parser.value("profile");
    if (parser.isSet("size")) settings.size = parseVideoSize(parser.value("size"));
    bool ok = true;
    // A number that does not parse is turned into a value outside the ranges the help names (0
    // fps, quality -1), so videoSettingsProblem sees an out-of-range value.
    if (parser.isSet("fps")) settings.fps = parser.value("fps").toInt(&ok);
    if (!ok) settings.fps = 0;
    if (parser.isSet("quality")) settings.quality = parser.value("quality").toInt(&ok);
    if (!ok) settings.quality = -1;
    if (const QString problem = videoSettingsProblem(settings); !problem.isEmpty())
        return usageError(command, problem);
    if (const QString problem = PlayerSession::profileProblem(settings.profilePath); !problem.isEmpty())
        return usageError(command, problem);

    PlayerSession session(programFolder(), settings.profilePath);
    session.gPlayMode = PlayMode::AviExport;
    // Read under a shared lock, so no import or render changes the album while it records.
    AlbumLock lock;
    if (!runStep(command, [&] {
            albumfile::openAlbum(session.gAlbum, paths[0],
                                 albumfile::OpenOptions::reading(QStringLiteral("quoralis export-video")),
                                 lock);
        }))
        return 1;

    // The handlers are installed only around the export and set back to the default afterwards, so
    // a later Ctrl+C ends the process as usual.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    const VideoReport report = ExportVideo(session, paths[1], settings, {}, &interrupted);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    QTextStream err(stderr);
    // Warnings are printed before the outcome is judged, so they also appear when the export was
    // cancelled or failed.
    for (const QString& warning : report.warnings) err << "quoralis " << command << ": " << warning << '\n';
    err.flush();
    if (report.cancelled) return fail(command, QStringLiteral("interrupted; %1 was not written").arg(paths[1]));
    if (!report.ok) return fail(command, report.error);
    say(QStringLiteral("wrote %1: %2 frames of %3x%4 at %5 fps (%6 s), %7")
            .arg(paths[1])
            .arg(report.frames)
            .arg(settings.size.width())
            .arg(settings.size.height())
            .arg(settings.fps)
            .arg(double(report.frames) / settings.fps, 0, 'f', 2)
            .arg(report.hasAudio ? QStringLiteral("with music") : QStringLiteral("without sound")));
    return 0;
}

} // namespace quoralis::cli
