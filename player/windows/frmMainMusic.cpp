// The background music of frmMain: its timer and the Music box, forwarded to the playlist.
#include "player/core/PlayerSession.h"
#include "player/windows/frmMain.h"

#include <QToolButton>

void frmMain::followPlaylist() {
    if (!m_playlist.wantsTicks())
        tmrSound.stop();
    else if (!tmrSound.isActive())
        tmrSound.start();
}

void frmMain::tmrSound_Timer() {
    if (!Playlist::playsIn(m_session.gPlayMode)) return;
    m_playlist.tick(chkMusic->isChecked());
    followPlaylist();
}

void frmMain::musicCheckClicked() {
    if (!m_playlist.boxClicked(chkMusic->isChecked())) return;
    followPlaylist();
    m_session.WriteProfileValue("Current", "MusicOpen", chkMusic->isChecked() ? "1" : "0");
}
