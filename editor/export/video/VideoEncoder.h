#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

// An MP4 file of H.264 video (libx264, 4:2:0, BT.709) and, when asked, AAC sound, with its
// index at the front so it plays while it downloads. The file is written to a sibling that
// replaces the named file only once finish() has it whole on the disk; a failure, abandon()
// or the end of the object without finish() leaves the named file as it was.
class VideoEncoder {
public:
    struct Format {
        QSize size;
        int fps = 25;
        int quality = 20; // x264's constant rate factor
        // Sound as interleaved float samples; 0 channels: no audio stream.
        int sampleRate = 48000;
        int channels = 0;
    };

    // x264's settings: its "veryfast" preset with the quickest motion search. On slide shows
    // (stills, and transitions that move little) the search finds as much as the preset's
    // own for a third less time, and the macroblock tree that makes stills cheap is kept.
    static constexpr const char* kPreset = "veryfast";
    static constexpr const char* kX264Params = "subme=1:me=dia";

    VideoEncoder(const QString& path, const Format& format);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Takes an RGB32 picture of the video's size as the frame sent from now on.
    bool setPicture(const QImage& picture);
    // Sends the current picture `count` times more: a still is converted once and the
    // encoder repeats it.
    bool repeat(std::int64_t count);
    // Sound samples in the format's layout, any number of frames at a time.
    bool addAudio(const float* interleaved, int frames);

    // Drains the encoders, writes the index, syncs the file and puts it in place.
    bool finish();
    // Gives the file up: the sibling goes, the named file stays as it was.
    void abandon();

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    std::int64_t framesWritten() const { return m_frames; }
    std::int64_t audioSamplesWritten() const { return m_audioSamples; }
    bool hasAudio() const;

private:
    struct Codecs;
    void open();
    void fail(const QString& what, int averror);
    bool encodeAudioFrame(int frames);
    bool drain(bool video);
    void close();

    QString m_path;
    QString m_sibling;
    Format m_format;
    std::unique_ptr<Codecs> m_av;
    std::int64_t m_frames = 0;
    std::int64_t m_audioSamples = 0;
    QString m_error;
    bool m_done = false;
};
