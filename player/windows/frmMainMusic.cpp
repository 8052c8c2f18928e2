// The background music of frmMain, polled by its music timer.
#include "model/colMusic.h"
#include "music/clsMusic.h"
#include "player/core/PlayerSession.h"
#include "player/windows/frmMain.h"
#include "util/QuoralisError.h"

#include <QToolButton>

void frmMain::setActiveMusicIndex(int k) {
    const auto& music = m_session.gAlbum.colMusic();
    const int c = music ? music->Count() : 0;
    if (c < 1) return;
    const int index = k <= c ? k : k - c;
    m_musicIndex = index;
    if (index >= 1 && index <= c) m_activeMusic = music->Item(index);
}

void frmMain::startPiece() {
    if (!m_activeMusic) return;
    m_session.ExtractAlbumFile(m_activeMusic->MusicFileName(), "MainAlbum");
    m_activeMusic->setAlbumPath(m_session.gAlbum.SavePath());
    try {
        m_activeMusic->MusicPlay();
    } catch (const QuoralisError&) {
        // Counted below as music that did not start.
    }
    if (m_activeMusic->Status() != enumStatus::Playing) {
        // The show goes on silent until the Music box is clicked again.
        mMusicGivenUp = true;
        tmrSound.stop();
    }
}

void frmMain::tmrSound_Timer() {
    const PlayMode mode = m_session.gPlayMode;
    if (mMusicGivenUp ||
        !(mode == PlayMode::EditorPlay || mode == PlayMode::ExeAlbum || mode == PlayMode::ScreenSaver))
        return;
    const bool on = chkMusic->isChecked();
    if (!m_activeMusic) {
        const auto& music = m_session.gAlbum.colMusic();
        if (!music || music->Count() == 0) return;
        setActiveMusicIndex(1);
        if (on) startPiece();
        return;
    }
    switch (m_activeMusic->Status()) {
    case enumStatus::Wait:
        if (on) startPiece();
        break;
    case enumStatus::Playing:
        if (!on) m_activeMusic->MusicPause();
        break;
    case enumStatus::PausePlay:
        if (on) m_activeMusic->MusicResume();
        break;
    case enumStatus::EndPlay:
        if (on) {
            setActiveMusicIndex(m_musicIndex + 1);
            startPiece();
        }
        break;
    }
}

void frmMain::musicCheckClicked() {
    if (!m_activeMusic) return;
    if (chkMusic->isChecked()) {
        mMusicGivenUp = false;
        tmrSound.setInterval(1000);
        tmrSound.start();
    } else {
        if (m_activeMusic->Status() == enumStatus::Playing) m_activeMusic->MusicPause();
        tmrSound.stop();
        mMusicGivenUp = false;
    }
    m_session.WriteProfileValue("Current", "MusicOpen", chkMusic->isChecked() ? "1" : "0");
}
