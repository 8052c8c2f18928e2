/*
 * Plays the album's pieces back to back as one sample stream. The constructor keeps only the
 * pieces whose decoder opens. render then opens each kept piece again when its turn comes, and
 * starts over at the first piece after the last. Once a whole round gives no sound, the rest of
 * the buffer is silence.
 */
#include "editor/export/video/Soundtrack.h"

#include <algorithm>

Soundtrack::Soundtrack(const std::vector<Piece>& pieces, const std::function<void(const QString&)>& warn) {
    for (const Piece& piece : pieces) {
        // The empty-path case never calls open, so the message still needs a reason.
        QString why = QStringLiteral("the file is missing");
        // The decoder opened here is dropped at once; it only proves that the piece plays.
        if (!piece.path.isEmpty() && MusicDecoder::open(piece.path, kSampleRate, &why)) {
            m_pieces.push_back(piece);
            continue;
        }
        if (warn) warn(QStringLiteral("The music %1 is left out: %2.").arg(piece.name, why));
    }
}

Soundtrack::~Soundtrack() = default;

void Soundtrack::render(float* out, int frames) {
    int done = 0;
    while (done < frames && !m_pieces.empty()) {
        if (!m_current) {
            if (m_next == m_pieces.size()) {
                if (!m_soundThisRound) break;
                m_next = 0;
                m_soundThisRound = false;
            }
            // A piece that played when checked but fails now is passed over this round.
            m_current = MusicDecoder::open(m_pieces[m_next++].path, kSampleRate, nullptr);
            if (!m_current) continue;
        }
        const int got = m_current->read(out + std::size_t(done) * kChannels, frames - done);
        if (got > 0) m_soundThisRound = true;
        // A short read means the piece has ended, so the next pass opens the following piece.
        if (got < frames - done) m_current.reset();
        done += got;
    }
    // This zeroes what is left after the loop breaks or when no piece plays; when done equals
    // frames the range is empty.
    std::fill(out + std::size_t(done) * kChannels, out + std::size_t(frames) * kChannels, 0.0f);
}
