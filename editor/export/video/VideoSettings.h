#pragma once

#include <QSize>
#include <QString>

// How a slide show becomes a video file: H.264 in MP4 at a size and rate that phones,
// televisions and video sites play, with the album's music as AAC.
struct VideoSettings {
    QSize size{1920, 1080};
    int fps = 25;
    // x264's constant rate factor: 0 is lossless, 18 looks so, 23 is x264's own default.
    int quality = 20;
    bool music = true;
    bool staticPictures = false; // stills only, no transitions
    // The player settings file (effects, StopTime); empty: the player's own.
    QString profilePath;

    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxQuality = 51;
};

// Why the settings cannot make a video ("" when they can), said before any work starts.
QString videoSettingsProblem(const VideoSettings& settings);
// The rates offered: those of film, PAL and NTSC video, and their doubles.
bool isVideoRate(int fps);
// "1920x1080" as a size; an empty size for anything else ("1080p" and "720p" are understood).
QSize parseVideoSize(const QString& text);
