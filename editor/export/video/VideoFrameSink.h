#pragma once

#include "editor/export/video/VideoEncoder.h"
#include "editor/export/video/VideoSettings.h"
#include "player/effects/ShowSink.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class Soundtrack;

// A stretch of the video: a still, or the steps of one transition.
struct VideoSegment {
    bool still = false;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

// The show as a video: every step of a transition stands for as long as the show lets it
// (its pacing, the drawing taken as instant), every still for its seconds, and frames are
// taken from that clock at the video's rate. A picture is converted once however many
// frames show it. The sound follows the video's clock two seconds behind, so that the
// last two seconds can fade out once the length is known.
class VideoFrameSink : public ShowSink {
public:
    // `music` may be null or empty: no audio stream then.
    VideoFrameSink(const QString& path, const VideoSettings& settings, std::unique_ptr<Soundtrack> music);
    ~VideoFrameSink() override;

    bool addStep(const QImage& display, const EffectStep& step) override;
    bool addStill(const QImage& display, int seconds) override;
    bool finish() override;
    bool failed() const override { return m_encoder.failed(); }
    QString error() const override { return m_encoder.error(); }
    std::int64_t framesWritten() const override { return m_encoder.framesWritten(); }
    // The video's frames are kept only as the encoder's; no picture of them is kept here.
    const QImage& preview() const override { return m_noPreview; }
    bool fixedStepCounts() const override { return false; }

    // Gives the video up: nothing is left under its name.
    void abandon() { m_encoder.abandon(); }

    bool hasAudio() const { return m_hasAudio; }
    // The show's length so far on its own clock.
    std::int64_t showMs() const { return m_clockMs; }
    const std::vector<VideoSegment>& segments() const { return m_segments; }

    static constexpr int kFadeSeconds = 2;

private:
    // Lets `ms` pass showing `display` (converted first when any frame falls in the time),
    // or the picture already converted when `display` is null.
    bool pass(const QImage* display, std::int64_t ms);
    bool soundUpTo(std::int64_t sample, bool fading);
    void note(bool still, std::int64_t startMs);

    VideoSettings m_settings;
    VideoEncoder m_encoder;
    std::unique_ptr<Soundtrack> m_music;
    bool m_hasAudio = false;
    QImage m_noPreview;
    std::int64_t m_clockMs = 0;
    std::int64_t m_soundSamples = 0;
    std::int64_t m_totalSamples = 0;
    std::vector<float> m_soundBuffer;
    std::vector<VideoSegment> m_segments;
    bool m_inTransition = false;
};
