#pragma once

#include "player/core/Playlist.h"

#include <memory>

class PlayerSession;
class clsMusic;

// The pieces of the album being played: its music list, each piece played from the album's
// MainAlbum folder, fetched first out of an exe album.
class AlbumMusic : public Playlist::Pieces {
public:
    explicit AlbumMusic(PlayerSession& session) : m_session(session) {}

    int count() const override;
    void play(int k) override;
    void pause(int k) override;
    void resume(int k) override;
    void stop(int k) override;
    enumStatus status(int k) override;

private:
    std::shared_ptr<clsMusic> piece(int k) const;

    PlayerSession& m_session;
};
