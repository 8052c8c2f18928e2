#include "music/MusicChannel.h"

#include "music/SoundFonts.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// FluidSynth needs a sound font before the first MIDI file is loaded; without one it plays
// silence.
void setUpSoundFonts() {
    const char* configured = Mix_GetSoundFonts();
    const QString fonts = chooseSoundFonts(configured ? QString::fromUtf8(configured) : QString(),
                                           defaultSoundFontCandidates());
    if (!fonts.isEmpty() && fonts != QString::fromUtf8(configured ? configured : ""))
        Mix_SetSoundFonts(fonts.toUtf8().constData());
}

} // namespace

std::shared_ptr<MusicChannel> MusicChannel::acquire() {
    // Kept open for the rest of the process once opened: closing SDL audio waits for its
    // thread and reopening reloads the MIDI synthesizer, which would stall every change of
    // piece by a tenth of a second or more.
    static std::shared_ptr<MusicChannel> shared;
    if (shared) return shared;
    // The programs are Qt applications: SDL must leave their signal handling alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quoralis", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    setUpSoundFonts();
    shared.reset(new MusicChannel);
    return shared;
}

MusicChannel::~MusicChannel() {
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MusicChannel::start(const MusicStream* owner, _Mix_Music* music, int volume) {
    // Halting first also ends a fade-out at once; SDL_mixer would otherwise block until the
    // fade is over before it starts the new music.
    Mix_HaltMusic();
    m_owner = nullptr;
    Mix_VolumeMusic(volume);
    if (Mix_PlayMusic(music, 1) != 0) return false;
    m_owner = owner;
    return true;
}

void MusicChannel::halt(const MusicStream* owner) {
    if (!holds(owner)) return;
    Mix_HaltMusic();
    m_owner = nullptr;
}
