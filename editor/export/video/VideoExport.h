#pragma once

#include "editor/core/RunReport.h"
#include "editor/export/video/VideoFrameSink.h"
#include "editor/export/video/VideoSettings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class PlayerSession;
class clsAlbum;

struct VideoReport {
    bool ok = false;
    bool cancelled = false;
    QString error;
    // What the video goes without: music left out, result pictures missing.
    QStringList warnings;
    std::int64_t frames = 0;
    std::int64_t showMs = 0; // the show's length on its own clock
    bool hasAudio = false;
    std::vector<VideoSegment> segments;
    RunReport render; // the result pictures made first (the editor's export)
};

// "trip" becomes "trip.mp4"; a name ending in ".mp4" in any case is kept.
QString VideoTargetName(const QString& name);

// Records the album read into `session` as the show plays it (the slide sequence, the
// result pictures and the effect engine of the show, with its StopTime), drawn at the
// video's size and written to `outPath` as H.264 and AAC in MP4. The caller holds the
// album's lock. A cancel or a failure leaves `outPath` as it was. Progress counts slides.
VideoReport ExportVideo(PlayerSession& session, const QString& outPath, const VideoSettings& settings,
                        const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);

// The editor's Export Video: the result pictures are made and the album saved, then the
// saved album is exported; the editor's lock on the album covers the reading.
VideoReport ExportAlbumVideo(clsAlbum& album, const QString& albumFilePath, const QString& outName,
                             const QString& programFolder, const VideoSettings& settings,
                             const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);
