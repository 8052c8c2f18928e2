#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

struct _Mix_Music;
class MusicChannel;

// One music file opened for playing on the process's music channel (MusicChannel): the
// device a music item plays through. Playing, paused or stopped, length and position where
// the format gives them, volume, a fade-out.
class MusicStream {
public:
    enum class Mode { Playing, Paused, Stopped };

    // Opens the file; null when there is no audio device or the file is missing or cannot be
    // decoded, with the reason in `why` when given.
    static std::unique_ptr<MusicStream> open(const QString& path, QString* why = nullptr);
    // Halts the music when it still sounds and frees it.
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Plays once from the start, taking the channel from any other stream.
    bool play();
    // False when the stream does not hold the channel or has ended.
    bool pause();
    // Continues a paused stream; true also when it is playing already, false when it has
    // stopped (ended, halted, or another stream took the channel).
    bool resume();
    void stop();
    // Lowers the volume to silence over `ms` and stops; a paused stream stops at once.
    void fadeOut(int ms);

    // Stopped before the first play, at the end, after stop and once another stream started.
    Mode mode() const;
    bool isFadingOut() const;

    // -1 when neither the decoder nor the file says.
    std::int64_t lengthMs() const { return m_lengthMs; }
    // Where playback stands; the decoder's position where it has one, otherwise the time
    // played so far, never beyond a known length.
    std::int64_t positionMs() const;
    // 0..1000; applied at once when playing, else on the next play.
    bool setVolume(int volume);

private:
    using Clock = std::chrono::steady_clock;
    MusicStream(std::shared_ptr<MusicChannel> channel, _Mix_Music* music, std::int64_t lengthMs);
    bool holdsChannel() const;
    int mixerVolume() const;

    std::shared_ptr<MusicChannel> m_channel;
    _Mix_Music* m_music;
    std::int64_t m_lengthMs;
    int m_volume = 1000;
    bool m_started = false;
    bool m_paused = false;
    Clock::time_point m_startedAt;
    Clock::time_point m_pausedAt;
    Clock::duration m_pausedFor{};
};
