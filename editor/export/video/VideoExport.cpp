/*
 * Turns an album's slide show into an MP4 video. ExportAlbumVideo checks the name and settings and
 * has BringAlbumUpToDate make the result pictures and save the album. It then reads the saved file
 * into a new PlayerSession in export mode and passes it to ExportVideo, under a name ending in
 * ".mp4". ExportVideo checks the settings and path and, when asked, builds a Soundtrack from the
 * album's music for a VideoFrameSink that an AlbumRecording owns. It steps the recording to its
 * end or a cancel, reporting progress in slides.
 */
#include "editor/export/video/VideoExport.h"

#include "editor/export/PlayerLaunch.h"
#include "editor/export/video/Soundtrack.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/colMusic.h"
#include "music/clsMusic.h"
#include "player/core/AlbumRecording.h"
#include "player/core/PlayerSession.h"
#include "util/QuoralisError.h"

#include <QFileInfo>

QString VideoTargetName(const QString& name) {
    return name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".mp4");
}

namespace {

// One piece per music entry, in the collection's 1-based order, each name paired with what the
// session fetches for it from "MainAlbum"; a null collection gives no pieces.
std::vector<Soundtrack::Piece> musicPieces(PlayerSession& session) {
    std::vector<Soundtrack::Piece> pieces;
    const auto& music = session.gAlbum.colMusic();
    for (int k = 1; music && k <= music->Count(); ++k) {
        const QString name = music->Item(k)->MusicFileName();
        pieces.push_back({name, session.fetchAlbumFile(name, QStringLiteral("MainAlbum"))});
    }
    return pieces;
}

} // namespace

VideoReport ExportVideo(PlayerSession& session, const QString& outPath, const VideoSettings& settings,
                        const ProgressCallback& progress, const CancelFlag* cancel) {
    VideoReport report;
    if (const QString problem = videoSettingsProblem(settings); !problem.isEmpty()) {
        report.error = QStringLiteral("The video is not made: %1.").arg(problem);
        return report;
    }
    if (outPath.trimmed().isEmpty()) {
        report.error = QStringLiteral("No video file was named.");
        return report;
    }
    // A path not there yet passes; one that exists must be a plain file, so a folder of that name
    // is refused.
    if (const QFileInfo target(outPath); target.exists() && !target.isFile()) {
        report.error = QStringLiteral("The video file %1 is not written: it is not a plain file.").arg(outPath);
        return report;
    }
    std::unique_ptr<Soundtrack> music;
    // Soundtrack warnings land in the report through the captured reference, next to any warning
    // about missing pictures.
    if (settings.music)
        music = std::make_unique<Soundtrack>(musicPieces(session),
                                             [&](const QString& warning) { report.warnings << warning; });

    RecordingSettings recording;
    recording.frameSize = settings.size;
    recording.stillSeconds = session.stopTimeSeconds();
    recording.staticPicture = settings.staticPictures;
    auto owned = std::make_unique<VideoFrameSink>(outPath, settings, std::move(music));
    // The reference is taken before ownership moves into the recording; it stays valid while
    // `show` lives, which covers the reads after the loop.
    VideoFrameSink& sink = *owned;
    AlbumRecording show(session, std::move(owned), recording);
    const auto say = [&] {
        if (progress)
            progress(show.slidesDone(), show.slidesTotal(),
                     QStringLiteral("Export video: picture %1 of %2").arg(show.slidesDone()).arg(show.slidesTotal()));
    };
    say();
    while (show.step()) {
        // The flag is read only after a step that returned true; a cancel gives the video up, so
        // nothing is left under `outPath`.
        if (isCancelled(cancel)) {
            sink.abandon();
            show.stop();
            report.cancelled = true;
            break;
        }
        say();
    }
    // A cancel counts as neither success nor error: `error` stays empty and `cancelled` tells why.
    report.ok = !report.cancelled && show.ok();
    if (!report.ok && !report.cancelled) report.error = show.error();
    if (const QString missing = show.missingText(); !missing.isEmpty()) report.warnings << missing;
    report.frames = sink.framesWritten();
    report.showMs = sink.showMs();
    report.hasAudio = sink.hasAudio();
    report.segments = sink.segments();
    return report;
}

VideoReport ExportAlbumVideo(clsAlbum& album, const QString& albumFilePath, const QString& outName,
                             const QString& programFolder, const VideoSettings& settings,
                             const ProgressCallback& progress, const CancelFlag* cancel) {
    VideoReport report;
    // Here the name is checked before the settings, the reverse of ExportVideo; the texts are the
    // same.
    if (outName.trimmed().isEmpty()) {
        report.error = QStringLiteral("No video file was named.");
        return report;
    }
    if (const QString problem = videoSettingsProblem(settings); !problem.isEmpty()) {
        report.error = QStringLiteral("The video is not made: %1.").arg(problem);
        return report;
    }
    RunReport render;
    QString error;
    // A failure or cancel while bringing the album up to date stops here, passing on that stage's
    // report and its cancel flag.
    if (!BringAlbumUpToDate(album, albumFilePath, render, error, progress, cancel)) {
        report.render = render;
        report.cancelled = render.cancelled;
        report.error = error;
        return report;
    }
    PlayerSession session(programFolder, settings.profilePath);
    session.gPlayMode = PlayMode::AviExport;
    try {
        // The editor holds the album's lock for as long as it is open: nothing else writes it.
        albumfile::openAlbumFile(session.gAlbum, albumFilePath);
    } catch (const QuoralisError& e) {
        report.error = QStringLiteral("The album %1 could not be read: %2").arg(albumFilePath, e.description());
        return report;
    }
    // ExportVideo's report replaces the whole one, so the render report is set again afterwards.
    report = ExportVideo(session, VideoTargetName(outName), settings, progress, cancel);
    report.render = render;
    return report;
}
