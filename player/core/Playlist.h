#pragma once

#include "music/MusicTypes.h"
#include "player/core/PlayerCommandLine.h"

// The show's background music: which piece plays, and what the music timer's tick and the
// Music box do with it. The window forwards its 1 s tick and the box's clicks, and runs its
// timer while wantsTicks() says so; the pieces are reached through Pieces, so the rules are
// tested without sound.
class Playlist {
public:
    // The album's music, pieces 1..count().
    class Pieces {
    public:
        virtual ~Pieces() = default;
        virtual int count() const = 0;
        // Starts piece k from its beginning. A piece that cannot play leaves a status other
        // than Playing; it raises nothing.
        virtual void play(int k) = 0;
        virtual void pause(int k) = 0;
        virtual void resume(int k) = 0;
        virtual void stop(int k) = 0;
        virtual enumStatus status(int k) = 0;
    };

    explicit Playlist(Pieces& pieces) : m_pieces(pieces) {}

    // The modes whose show plays music: the preview is too small to be listened to, and
    // the recorder records no sound.
    static bool playsIn(PlayMode mode) {
        return mode == PlayMode::EditorPlay || mode == PlayMode::ExeAlbum || mode == PlayMode::ScreenSaver;
    }

    // The piece now chosen, 1..count; 0 before the first tick chose one.
    int activeIndex() const { return m_index; }
    // A piece that did not start stops the music until the Music box is clicked again.
    bool givenUp() const { return m_givenUp; }
    // Whether the window's music timer is to run.
    bool wantsTicks() const { return m_ticking; }

    // The timer's tick, with the Music box on or off: the first tick chooses piece 1, and
    // starts it with the box on; later ones start, pause, resume or move to the next piece
    // (after the last, the first) as the piece's status and the box ask.
    void tick(bool musicOn);
    // The Music box was clicked to `on`. False when no piece is chosen yet: the click then
    // changes nothing.
    bool boxClicked(bool on);
    // Leaving the show: the piece stops and none is chosen.
    void stop();

    // Chooses piece k; k past the count wraps once to the front. Nothing for an album
    // without music.
    void setActiveIndex(int k);

private:
    void startPiece();

    Pieces& m_pieces;
    int m_index = 0;
    bool m_givenUp = false;
    bool m_ticking = true;
};
