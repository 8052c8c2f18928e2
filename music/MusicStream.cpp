/*
 * Opens a file through SDL_mixer onto the shared MusicChannel and keeps its own play state beside
 * the mixer's. A stream counts as playing only while the channel names it as owner, so another
 * stream's start makes this one read Stopped without telling it. Pause state and start time are
 * kept here because the mixer has a single global music state. The position falls back to elapsed
 * wall-clock time minus paused time when the decoder reports none.
 */
#include "music/MusicStream.h"

#include "music/MidiDuration.h"
#include "music/MusicChannel.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The decoder's length, or the file's own for MIDI, which FluidSynth does not report; empty
// for a MIDI file without a readable track, which FluidSynth would accept and play as silence.
std::optional<std::int64_t> lengthOf(Mix_Music* music, const QString& path) {
    std::optional<std::int64_t> fromFile;
    // For MIDI the file is read again and parsed. A null result from midiDurationMs rejects the
    // file even though the mixer loaded it.
    if (Mix_GetMusicType(music) == MUS_MID) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !(fromFile = midiDurationMs(file.readAll())))
            return std::nullopt;
    }
    const double seconds = Mix_MusicDuration(music);
    // The decoder's length wins when it reports one; 2.5 s gives 2500.
    if (seconds >= 0) return std::llround(seconds * 1000.0);
    // The value -1 marks an unknown length for formats other than MIDI.
    return fromFile.value_or(-1);
}

} // namespace

std::unique_ptr<MusicStream> MusicStream::open(const QString& path, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return nullptr;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no file"));
    // The channel opens SDL audio and the mixer, which must be open before Mix_LoadMUS.
    auto channel = MusicChannel::acquire();
    if (!channel) return fail(QStringLiteral("no audio device: ") + QString::fromUtf8(SDL_GetError()));
    Mix_Music* music = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (!music) return fail(QString::fromUtf8(SDL_GetError()));
    const auto length = lengthOf(music, path);
    if (!length) {
        // Freed here because no stream owns the music yet.
        Mix_FreeMusic(music);
        return fail(QStringLiteral("not a readable MIDI file"));
    }
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(channel), music, *length));
}

MusicStream::MusicStream(std::shared_ptr<MusicChannel> channel, _Mix_Music* music, std::int64_t lengthMs)
    : m_channel(std::move(channel)), m_music(music), m_lengthMs(lengthMs) {}

MusicStream::~MusicStream() {
    // Halting before the free keeps the mixer from playing freed music. halt does nothing when
    // another stream holds the channel.
    m_channel->halt(this);
    Mix_FreeMusic(m_music);
}

bool MusicStream::holdsChannel() const {
    return m_channel->holds(this);
}

int MusicStream::mixerVolume() const {
    // Rounds 0..1000 onto 0..MIX_MAX_VOLUME. With 128, 500 gives (64000 + 500) / 1000 = 64.
    return (m_volume * MIX_MAX_VOLUME + 500) / 1000;
}

bool MusicStream::play() {
    m_paused = false;
    m_started = m_channel->start(this, m_music, mixerVolume());
    // The clock restarts even when start fails. positionMs then returns 0, because m_started is
    // false.
    m_startedAt = Clock::now();
    m_pausedFor = {};
    return m_started;
}

bool MusicStream::pause() {
    if (mode() != Mode::Playing) return false;
    Mix_PauseMusic();
    m_paused = true;
    m_pausedAt = Clock::now();
    return true;
}

bool MusicStream::resume() {
    switch (mode()) {
    case Mode::Playing:
        return true;
    case Mode::Paused:
        Mix_ResumeMusic();
        m_paused = false;
        // Paused time accumulates so that the clock fallback of positionMs leaves it out.
        m_pausedFor += Clock::now() - m_pausedAt;
        return true;
    case Mode::Stopped:
        break;
    }
    return false;
}

void MusicStream::stop() {
    m_channel->halt(this);
    m_paused = false;
}

void MusicStream::fadeOut(int ms) {
    // Mix_FadeOutMusic returns 0 when it does not fade. In that case, or when the stream is paused
    // or ms is 0 or less, the stream halts at once.
    if (mode() == Mode::Playing && ms > 0 && Mix_FadeOutMusic(ms)) return;
    stop();
}

MusicStream::Mode MusicStream::mode() const {
    // Ownership is checked first, because the mixer's global state might describe another stream's
    // music.
    if (!holdsChannel()) return Mode::Stopped;
    if (m_paused) return Mode::Paused;
    // If the stream is not paused and the mixer no longer plays, the piece has run out.
    return Mix_PlayingMusic() ? Mode::Playing : Mode::Stopped;
}

bool MusicStream::isFadingOut() const {
    return holdsChannel() && Mix_FadingMusic() == MIX_FADING_OUT;
}

std::int64_t MusicStream::positionMs() const {
    if (!m_started) return 0;
    std::int64_t position;
    const double seconds = Mix_GetMusicPosition(m_music);
    if (seconds >= 0) {
        position = std::llround(seconds * 1000.0);
    } else {
        // While paused, the clock stands at m_pausedAt. Example: started 10 s ago with 3 s paused
        // gives 7000.
        const Clock::time_point now = m_paused ? m_pausedAt : Clock::now();
        position =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - m_startedAt - m_pausedFor).count();
    }
    // Example: a decoder position of 61000 against a length of 60000 gives 60000.
    return m_lengthMs >= 0 ? std::clamp<std::int64_t>(position, 0, m_lengthMs)
                           : std::max<std::int64_t>(position, 0);
}

bool MusicStream::setVolume(int volume) {
    if (volume < 0 || volume > 1000) return false;
    m_volume = volume;
    // Without the channel, the volume is only stored; the next play applies it through
    // mixerVolume.
    if (holdsChannel()) Mix_VolumeMusic(mixerVolume());
    return true;
}
