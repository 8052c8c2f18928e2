#pragma once

#include "player/core/AlbumMusic.h"
#include "player/core/Playlist.h"
#include "player/core/SlideSequence.h"
#include "player/effects/EffectDriver.h"
#include "player/effects/EffectPictures.h"
#include "player/effects/clsMovie.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class DisplayBox;
class PlayerSession;
class QComboBox;
class QFrame;
class QLabel;
class QScrollBar;
class QToolButton;

// The slide show window: the album background, the album front cover, every category's
// covers and photos in order with a transition between every two pictures, the album back
// cover on leaving, and the music. A side panel holds the category list, the thumbnail
// strip and the buttons. Sequencing is SlideSequence's and the music Playlist's: the window
// forwards its timers and clicks to them. Transitions are the effect engine's, walked step by
// step by its EffectDriver so the window never waits inside an event handler.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(PlayerSession& session, QWidget* parent = nullptr);
    ~frmMain() override;

    QImage NowPicture;
    QImage NewPicture;
    QImage BackgroundPicture; // the album background, or in mode 4 the desktop it covers
    // The effect engine.
    clsMovie M;

    SlideSequence& sequence() { return m_sequence; }
    int mActiveCategoryIndex() const { return m_sequence.mActiveCategoryIndex(); }
    void setActiveCategoryIndex(int k);
    int mActiveMusicIndex() const { return m_playlist.activeIndex(); }

    void PlayAlbumFrontCover();
    // The album back cover, or in mode 4 the desktop, at once: the last picture on leaving.
    void PlayAlbumBackCover();

    // The picture file now shown in PM(0) ("" for the background or a blank).
    QString shownFile() const { return m_shownFile; }
    bool inTransition() const { return mInTransition; }
    // The thumbnail slot controls, for clicks from outside (tests, key handling).
    void clickThumbnail(int i);
    QWidget* thumbnail(int i) const;
    QWidget* displayBox() const;
    bool autoPlay() const;
    void setAutoPlay(bool on);

    // Leaves at once: the transition under way is finished, the back cover comes as a cut and
    // stands for kBackCoverHoldMs (the desktop in mode 4, which closes without a pause).
    void requestExit();
    static constexpr int kBackCoverHoldMs = 400;
    // Mode 4: asked before leaving; false keeps the show running.
    std::function<bool()> confirmExit;

signals:
    // A picture has arrived on the display (the end of a transition or an instant show).
    void pictureShown(const QString& file);
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void showSetUp();
    void layoutDisplay();
    QImage loadFitted(const QString& path) const;
    void showAtOnce(const QImage& picture, const QString& file);

    void PlayTransition(std::function<void()> then);
    void endTransition(const QString& error);

    void tmrPhotoIndexChange_Timer();
    void endTick();
    void runSlideTickAtOnce();

    // The thumbnail strip.
    void buildStrip();
    void hideStrip();
    void layoutSlots();
    void layoutPanel();
    void updateScrollRange();
    void placeHighlight(int slot);
    void keepSlotVisible(int slot);

    // Music.
    void tmrSound_Timer();
    void musicCheckClicked();
    // Runs or stops the music timer as the playlist asks.
    void followPlaylist();

    PlayerSession& m_session;
    QImage m_desktop; // mode 4: the screen as it was before the show covered it
    SlideSequence m_sequence;
    DisplayBox* PM0;
    QFrame* fra0;
    QFrame* fra1;
    QLabel* lbl0;
    QComboBox* cboCategory;
    QScrollBar* V;
    QWidget* PT;
    QLabel* lblBack;
    std::vector<QLabel*> imgThumbnail;
    QToolButton* chkAutoPlay;  // chk(0)
    QToolButton* chkMusic;     // chk(1)
    QToolButton* cmdAbout;     // cmd(0)
    QToolButton* cmdExit;      // cmd(1)
    QToolButton* cmdParameter; // cmd(2)
    QTimer tmrAlbumCover;
    QTimer tmrPhotoIndexChange;
    QTimer tmrSound;
    // Modes 1 and 3: the panel goes once the pointer has been away from it for a while, so it
    // does not stay over the picture; the top edge or the right button brings it back.
    QTimer m_panelWatch;
    int m_pointerAwayTicks = 0;
    void watchPanel();
    EffectDriver m_driver;
    EffectPictures m_boxes;
    std::function<void()> m_afterTransition;
    QString m_pendingFile;
    QString m_shownFile;
    bool m_tickWasOn = false;

    AlbumMusic m_music;
    Playlist m_playlist;

    bool mInTransition = false;
    bool mPanelDragging = false;
    QPoint m_dragStart;
    bool m_inTick = false;
    bool m_tickOnLoad = true; // a category loaded by the user runs a tick at once
    bool m_inClick = false;
    bool m_leaving = false;
    bool m_mayClose = false;
    QPointer<QWidget> m_parameterDialog;
};
