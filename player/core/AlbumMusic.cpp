/*
 * Adapts the album's music list to the playlist's piece interface, with pieces numbered from 1.
 * piece looks an index up in the session album's collection and returns null when there is no list
 * or the index is outside 1..Count. Because of that, pause, resume and stop do nothing for a bad
 * index, and status reports Wait. play extracts the file into MainAlbum before starting the piece.
 */
#include "player/core/AlbumMusic.h"

#include "model/colMusic.h"
#include "music/clsMusic.h"
#include "player/core/PlayerSession.h"
#include "util/QuoralisError.h"

std::shared_ptr<clsMusic> AlbumMusic::piece(int k) const {
    const auto& music = m_session.gAlbum.colMusic();
    if (!music || k < 1 || k > music->Count()) return nullptr;
    return music->Item(k);
}

int AlbumMusic::count() const {
    const auto& music = m_session.gAlbum.colMusic();
    return music ? music->Count() : 0;
}

void AlbumMusic::play(int k) {
    const auto music = piece(k);
    if (!music) return;
    m_session.ExtractAlbumFile(music->MusicFileName(), QStringLiteral("MainAlbum"));
    // The piece is given the album's save path after extraction and before MusicPlay, so it plays
    // the extracted copy. A QuoralisError from playing is swallowed, leaving the piece not
    // playing.
    music->setAlbumPath(m_session.gAlbum.SavePath());
    try {
        music->MusicPlay();
    } catch (const QuoralisError&) {
        // The playlist sees a piece that is not playing and gives the music up.
    }
}

void AlbumMusic::pause(int k) {
    if (const auto music = piece(k)) music->MusicPause();
}

void AlbumMusic::resume(int k) {
    if (const auto music = piece(k)) music->MusicResume();
}

void AlbumMusic::stop(int k) {
    if (const auto music = piece(k)) music->MusicStop();
}

enumStatus AlbumMusic::status(int k) {
    const auto music = piece(k);
    return music ? music->Status() : enumStatus::Wait;
}
