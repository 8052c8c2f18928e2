// The slide show of frmMain: covers, the slide tick, thumbnail clicks and transitions.
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "player/core/PlayerSession.h"
#include "player/core/TransitionRun.h"
#include "player/windows/DisplayBox.h"
#include "player/windows/frmMain.h"

#include <QLabel>
#include <QToolButton>

void frmMain::setActiveCategoryIndex(int k) {
    // The combo box follows through categoryLoaded.
    m_sequence.setActiveCategoryIndex(k);
}

void frmMain::PlayAlbumFrontCover() {
    const QString file = m_session.fetchResultPicture(m_session.gAlbum.FrontCover().get());
    const QImage cover = loadFitted(file);
    // After the cover the first category is loaded without a tick of its own: the cover keeps
    // its still, as in a recording, and the first slide comes with the timer.
    auto selectFirstCategory = [this, shown = !cover.isNull()] {
        if (m_leaving || m_session.gAlbum.CountCategory() == 0) return;
        m_tickOnLoad = !shown;
        setActiveCategoryIndex(1);
        m_tickOnLoad = true;
        if (shown) tmrPhotoIndexChange.start();
    };
    if (cover.isNull()) {
        selectFirstCategory();
        return;
    }
    NowPicture = PM0->picture();
    NewPicture = cover;
    m_pendingFile = file;
    PlayTransition(selectFirstCategory);
}

void frmMain::PlayAlbumBackCover() {
    if (m_session.gPlayMode == PlayMode::Preview) return;
    // A cut rather than a transition: whoever leaves wants to be gone, not to watch one more.
    if (m_session.gPlayMode == PlayMode::ScreenSaver) {
        showAtOnce(BackgroundPicture, QString());
        return;
    }
    const QString file = m_session.fetchResultPicture(m_session.gAlbum.BackCover().get());
    const QImage cover = loadFitted(file);
    if (!cover.isNull()) showAtOnce(cover, file);
}

void frmMain::PlayTransition(std::function<void()> then) {
    m_tickWasOn = tmrPhotoIndexChange.isActive();
    tmrPhotoIndexChange.stop();
    m_afterTransition = std::move(then);
    const QString name = M.ChooseEffect();
    m_boxes = PrepareEffectPictures(NowPicture, NewPicture, PM0->size());
    mInTransition = true;
    PM0->showExternal(&m_boxes.objDest);
    // A name that is no effect is a cut: the new picture comes at once.
    if (!m_driver.start(name, m_boxes)) endTransition(QString());
}

void frmMain::endTransition(const QString& error) {
    mInTransition = false;
    NewPicture = TransitionRun::fitted(NewPicture, PM0->size());
    PM0->setPicture(NewPicture);
    m_boxes = EffectPictures();
    NowPicture = NewPicture;
    m_shownFile = m_pendingFile;
    if (m_tickWasOn) tmrPhotoIndexChange.start();
    if (!error.isEmpty()) M.ShowMessage(error);
    emit pictureShown(m_shownFile);
    auto then = std::move(m_afterTransition);
    m_afterTransition = nullptr;
    if (then) then();
}

void frmMain::runSlideTickAtOnce() {
    const PlayMode mode = m_session.gPlayMode;
    if (mode == PlayMode::ScreenSaver || mode == PlayMode::Preview || !m_tickOnLoad) return;
    tmrPhotoIndexChange_Timer();
}

void frmMain::tmrPhotoIndexChange_Timer() {
    // Not inside a click either: a click that moves to the next category runs no tick of its own.
    if (m_inTick || m_inClick || m_leaving || !chkAutoPlay->isChecked()) return;
    if (!m_sequence.mActiveCategory()) return; // the album front cover has not selected one yet
    m_inTick = true;
    const int slot = m_sequence.advance();
    if (slot >= 0) {
        placeHighlight(slot);
        keepSlotVisible(slot);
    }
    tmrPhotoIndexChange.stop();
    const QString file = m_session.fetchResultPicture(m_sequence.mActivePhoto().get());
    const QImage picture = loadFitted(file);
    if (picture.isNull()) {
        // An item that cannot be shown is skipped rather than replaced by a blank.
        endTick();
        return;
    }
    NewPicture = picture;
    m_pendingFile = file;
    PlayTransition([this] { endTick(); });
}

void frmMain::endTick() {
    m_sequence.wrapPastLastSlot();
    if (m_session.gPlayMode != PlayMode::Preview || m_session.gWatchablePreview)
        tmrPhotoIndexChange.setInterval(m_session.stopTimeSeconds() * 1000);
    if (!m_leaving) tmrPhotoIndexChange.start();
    m_inTick = false;
}

void frmMain::clickThumbnail(int i) {
    if (m_inClick || i < 0 || i >= int(imgThumbnail.size()) || imgThumbnail[std::size_t(i)]->isHidden())
        return;
    m_inClick = true;
    m_sequence.clickSlot(i);
    placeHighlight(i);
    keepSlotVisible(i);
    if (!chkAutoPlay->isChecked() && m_sequence.photoCount() > 0 && m_sequence.mActivePhoto() &&
        !mInTransition) {
        const QString file = m_session.fetchResultPicture(m_sequence.mActivePhoto().get());
        const QImage picture = loadFitted(file);
        if (!picture.isNull()) showAtOnce(picture, file);
    }
    m_inClick = false;
}
