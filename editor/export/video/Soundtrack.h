#pragma once

#include "editor/export/video/MusicDecoder.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The album's music as one stream of samples, as the show plays it: the pieces in the
// list's order, and the list again from its first piece when the show lasts longer.
class Soundtrack {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = MusicDecoder::kChannels;

    struct Piece {
        QString name; // as the album lists it, for messages
        QString path; // "" when the album has no such file
    };

    // Opens each piece once to see that it plays; one that does not is left out and named
    // through `warn`.
    Soundtrack(const std::vector<Piece>& pieces, const std::function<void(const QString&)>& warn);
    ~Soundtrack();
    Soundtrack(const Soundtrack&) = delete;
    Soundtrack& operator=(const Soundtrack&) = delete;

    // No piece plays: the video gets no sound.
    bool isEmpty() const { return m_pieces.empty(); }
    // The next `frames` frames of interleaved stereo samples.
    void render(float* interleaved, int frames);

private:
    std::vector<Piece> m_pieces; // those that play
    std::unique_ptr<MusicDecoder> m_current;
    std::size_t m_next = 0;
    bool m_soundThisRound = false; // a whole round of empty pieces must not loop for ever
};
