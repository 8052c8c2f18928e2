#pragma once

#include <QString>
#include <memory>

// One music file decoded to sound samples for a video: MP3 and WAV through FFmpeg's
// decoders, MIDI rendered through FluidSynth with the sound font the player's music uses,
// as fast as the machine goes rather than in real time.
class MusicDecoder {
public:
    static constexpr int kChannels = 2;

    virtual ~MusicDecoder() = default;
    // Fills up to `frames` frames of interleaved stereo float samples; fewer only at the
    // end of the piece (0 once it has ended).
    virtual int read(float* interleaved, int frames) = 0;

    // Opens the file (MIDI is told by its content, not its name); null with the reason in
    // `why` when it is missing, is no sound file these decoders take, or is damaged.
    static std::unique_ptr<MusicDecoder> open(const QString& path, int sampleRate, QString* why);
};
