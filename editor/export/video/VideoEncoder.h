#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AVFrame;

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

    // Puts an RGB32 picture into the frame sent from now on, its top left corner at `at`
    // (rounded down to even numbers, as 4:2:0 colour needs). What it does not cover stays as
    // it was: black until something is drawn there.
    bool setPicture(const QImage& picture, QPoint at = {});
    // Sends the current picture `count` times more: a still is converted once and the
    // encoder repeats it.
    bool repeat(std::int64_t count);
    // Sound samples in the format's layout, any number of frames at a time.
    bool addAudio(const float* interleaved, int frames);

    // Drains the encoders, writes the index, syncs the file and puts it in place.
    bool finish();
    // Gives the file up: the sibling goes, the named file stays as it was.
    void abandon();

    bool failed() const;
    QString error() const;
    // Frames and samples handed over so far (the encoding runs behind on its own thread).
    std::int64_t framesWritten() const { return m_frames; }
    std::int64_t audioSamplesWritten() const { return m_audioSamples; }
    bool hasAudio() const;

private:
    struct Codecs;
    struct Job;
    void open();
    void fail(const QString& what, int averror);
    void setError(const QString& text);
    // The encoding thread: encodes and writes what the caller hands over, in order, so the
    // caller draws the next picture while the encoder works on the last.
    void work();
    void hand(Job job);
    void stopWorking(bool discard);
    void encodePicture(AVFrame* picture, std::int64_t count);
    void encodeAudio(const std::vector<float>& samples);
    bool encodeAudioFrame(int frames);
    bool drain(bool video);

    QString m_path;
    QString m_sibling;
    Format m_format;
    std::unique_ptr<Codecs> m_av;
    std::int64_t m_frames = 0;
    std::int64_t m_audioSamples = 0;
    mutable std::mutex m_lock; // guards m_error and the hand-over below
    QString m_error;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    bool m_discard = false;
    std::thread m_worker;
    bool m_done = false;
};
