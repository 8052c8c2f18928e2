#include "player/core/Playlist.h"

void Playlist::setActiveIndex(int k) {
    const int c = m_pieces.count();
    if (c < 1) return;
    const int index = k <= c ? k : k - c;
    if (index >= 1 && index <= c) m_index = index;
}

void Playlist::startPiece() {
    if (m_index == 0) return;
    m_pieces.play(m_index);
    if (m_pieces.status(m_index) != enumStatus::Playing) {
        // The show goes on silent rather than retrying a piece that fails every second.
        m_givenUp = true;
        m_ticking = false;
    }
}

void Playlist::tick(bool musicOn) {
    if (m_givenUp) return;
    if (m_index == 0) {
        if (m_pieces.count() == 0) return;
        setActiveIndex(1);
        if (musicOn) startPiece();
        return;
    }
    switch (m_pieces.status(m_index)) {
    case enumStatus::Wait:
        if (musicOn) startPiece();
        break;
    case enumStatus::Playing:
        if (!musicOn) m_pieces.pause(m_index);
        break;
    case enumStatus::PausePlay:
        if (musicOn) m_pieces.resume(m_index);
        break;
    case enumStatus::EndPlay:
        if (musicOn) {
            setActiveIndex(m_index + 1);
            startPiece();
        }
        break;
    }
}

bool Playlist::boxClicked(bool on) {
    if (m_index == 0) return false;
    if (!on && m_pieces.status(m_index) == enumStatus::Playing) m_pieces.pause(m_index);
    // Either way a piece given up is tried again when the box is next turned on.
    m_givenUp = false;
    m_ticking = on;
    return true;
}

void Playlist::stop() {
    if (m_index != 0) m_pieces.stop(m_index);
    m_index = 0;
    m_ticking = false;
}
