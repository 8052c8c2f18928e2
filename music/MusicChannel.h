#pragma once

#include <memory>

struct _Mix_Music;
class MusicStream;

// The one music channel of the process. SDL_mixer plays a single music stream at a time, and
// the suite never needs two at once: the player plays one item, the music dialog tries one.
// Starting a stream takes the channel from whichever stream held it; that stream is halted and
// from then on reads as stopped, so its item's next Status() reports that it ended.
//
// The channel opens SDL audio when the first stream needs it and keeps it open until the
// process ends. Everything runs on the caller's thread; SDL mixes on its own audio thread.
class MusicChannel {
public:
    // The open channel, shared by every stream; null when no audio device can be opened.
    static std::shared_ptr<MusicChannel> acquire();
    ~MusicChannel();
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Halts what holds the channel and plays `music` once from the start for `owner`.
    bool start(const MusicStream* owner, _Mix_Music* music, int volume);
    bool holds(const MusicStream* owner) const { return owner && m_owner == owner; }
    // Halts the music at once when `owner` holds the channel, and frees the channel.
    void halt(const MusicStream* owner);

private:
    MusicChannel() = default;
    const MusicStream* m_owner = nullptr;
};
