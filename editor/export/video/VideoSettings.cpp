/*
 * Reads a video size from text and checks settings, giving the first problem found as a fragment
 * for the caller's sentence.
 */
#include "editor/export/video/VideoSettings.h"

#include <QRegularExpression>

bool isVideoRate(int fps) {
    return fps == 24 || fps == 25 || fps == 30 || fps == 50 || fps == 60;
}

QSize parseVideoSize(const QString& text) {
    // Lowered first, so "1080P" and "1920X1080" are understood; up to five digits a side, with
    // "0x0" parsed and left for the check to refuse.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1080p")) return {1920, 1080};
    if (t == QLatin1String("720p")) return {1280, 720};
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const auto match = pattern.match(t);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

QString videoSettingsProblem(const VideoSettings& settings) {
    const QSize size = settings.size;
    // Checks run in order and stop at the first: 15x15 reports the range, 17x16 the odd side; the
    // empty size from parseVideoSize, -1 by -1, fails the range.
    if (size.width() < VideoSettings::kMinSide || size.height() < VideoSettings::kMinSide ||
        size.width() > VideoSettings::kMaxSide || size.height() > VideoSettings::kMaxSide)
        return QStringLiteral("the size must be WxH with each side from %1 to %2 pixels")
            .arg(VideoSettings::kMinSide)
            .arg(VideoSettings::kMaxSide);
    // 4:2:0 colour keeps one colour sample per 2 x 2 pixels.
    if (size.width() % 2 || size.height() % 2)
        return QStringLiteral("the size %1x%2 has an odd side; H.264 video needs even sides")
            .arg(size.width())
            .arg(size.height());
    if (!isVideoRate(settings.fps))
        return QStringLiteral("the rate %1 is not offered: use 24, 25, 30, 50 or 60 frames per second")
            .arg(settings.fps);
    if (settings.quality < 0 || settings.quality > VideoSettings::kMaxQuality)
        return QStringLiteral("the quality must be from 0 (lossless) to %1").arg(VideoSettings::kMaxQuality);
    return {};
}
