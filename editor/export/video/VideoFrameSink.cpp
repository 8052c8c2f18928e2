/*
 * Turns the show's steps and stills into encoder frames and sound. Each addStep or addStill moves
 * a millisecond clock on through pass, which works out how many frames fall due by then, sets the
 * picture only when some do and repeats it. The sound is then drawn up to two seconds behind the
 * video. finish fixes the length from the frames written, draws the rest of the sound with a fade
 * and closes the encoder.
 */
#include "editor/export/video/VideoFrameSink.h"

#include "editor/export/video/Soundtrack.h"
#include "picture/Rounding.h"

#include <algorithm>

namespace {

VideoEncoder::Format encoderFormat(const VideoSettings& settings, bool sound) {
    VideoEncoder::Format format;
    format.size = settings.size;
    format.fps = settings.fps;
    format.quality = settings.quality;
    format.sampleRate = Soundtrack::kSampleRate;
    format.channels = sound ? Soundtrack::kChannels : 0;
    return format;
}

bool hasSound(const std::unique_ptr<Soundtrack>& music) {
    return music && !music->isEmpty();
}

} // namespace

VideoFrameSink::VideoFrameSink(const QString& path, const VideoSettings& settings,
                               std::unique_ptr<Soundtrack> music)
    : m_settings(settings), m_encoder(path, encoderFormat(settings, hasSound(music))),
      m_music(std::move(music)), m_hasAudio(hasSound(m_music)) {}

VideoFrameSink::~VideoFrameSink() = default;

void VideoFrameSink::note(bool still, std::int64_t startMs) {
    // A still always opens a segment, a step only after a still or at the start: still, step,
    // step, still makes three segments, and the last one's end follows the clock.
    if (still || !m_inTransition) m_segments.push_back({still, startMs, startMs});
    m_inTransition = !still;
    m_segments.back().endMs = m_clockMs;
}

bool VideoFrameSink::addStep(const QImage& display, const EffectStep& step) {
    const std::int64_t start = m_clockMs;
    // A step not shown leaves the screen as it was for its time.
    const bool ok = pass(step.show ? &display : nullptr, step.pacing.waitAfter(0));
    note(false, start);
    return ok;
}

bool VideoFrameSink::addStill(const QImage& display, int seconds) {
    const std::int64_t start = m_clockMs;
    // A still of no time still shows for a frame.
    const std::int64_t ms = seconds > 0 ? std::int64_t(seconds) * 1000 : (1000 + m_settings.fps - 1) / m_settings.fps;
    const bool ok = pass(&display, ms);
    note(true, start);
    return ok;
}

bool VideoFrameSink::pass(const QImage* display, std::int64_t ms) {
    if (failed()) return false;
    m_clockMs += std::max<std::int64_t>(ms, 0);
    // Frame k is the picture on screen at k / fps seconds.
    const std::int64_t due = (m_clockMs * m_settings.fps + 999) / 1000 - m_encoder.framesWritten();
    if (due <= 0) return true;
    // The display goes straight into the frame, centred; the letterbox around it stays black.
    if (display && !display->isNull()) {
        QImage source = display->convertToFormat(QImage::Format_RGB32);
        const QSize frame = m_settings.size;
        // A display 1280 wide in a 1920 frame sits at x 320.
        const QPoint at(roundHalfEven((frame.width() - source.width()) / 2.0),
                        roundHalfEven((frame.height() - source.height()) / 2.0));
        // The display is fitted into the frame; one larger would lose its edges.
        if (at.x() < 0 || at.y() < 0) source = source.copy(QRect(-at, frame).intersected(source.rect()));
        if (!m_encoder.setPicture(source, QPoint(std::max(at.x(), 0), std::max(at.y(), 0)))) return false;
    }
    if (!m_encoder.repeat(due)) return false;
    const std::int64_t videoSamples = m_encoder.framesWritten() * Soundtrack::kSampleRate / m_settings.fps;
    // Sound stops kFadeSeconds short of the video so the fade can be applied once finish knows the
    // length; a negative target renders nothing.
    return soundUpTo(videoSamples - std::int64_t(kFadeSeconds) * Soundtrack::kSampleRate, false);
}

bool VideoFrameSink::soundUpTo(std::int64_t sample, bool fading) {
    if (!m_hasAudio) return true;
    constexpr int kBlock = 4096;
    m_soundBuffer.resize(std::size_t(kBlock) * Soundtrack::kChannels);
    const std::int64_t fadeFrom = m_totalSamples - std::int64_t(kFadeSeconds) * Soundtrack::kSampleRate;
    // A show shorter than the fade fades over its whole length; the gain falls from 1 at fadeFrom
    // toward 0 at the last sample, 0.5 halfway.
    const double fadeLength = double(std::min<std::int64_t>(m_totalSamples, kFadeSeconds * Soundtrack::kSampleRate));
    while (m_soundSamples < sample) {
        const int frames = int(std::min<std::int64_t>(kBlock, sample - m_soundSamples));
        m_music->render(m_soundBuffer.data(), frames);
        if (fading) {
            for (int i = 0; i < frames; ++i) {
                const std::int64_t at = m_soundSamples + i;
                if (at < fadeFrom) continue;
                const float gain = float(std::clamp((m_totalSamples - at) / fadeLength, 0.0, 1.0));
                for (int c = 0; c < Soundtrack::kChannels; ++c) m_soundBuffer[std::size_t(i) * Soundtrack::kChannels + c] *= gain;
            }
        }
        if (!m_encoder.addAudio(m_soundBuffer.data(), frames)) return false;
        m_soundSamples += frames;
    }
    return true;
}

bool VideoFrameSink::finish() {
    if (!failed() && m_hasAudio) {
        // The sound lasts exactly as long as the video; its last seconds fade out.
        m_totalSamples = m_encoder.framesWritten() * Soundtrack::kSampleRate / m_settings.fps;
        soundUpTo(m_totalSamples, true);
    }
    return m_encoder.finish();
}
