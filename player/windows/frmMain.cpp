#include "player/windows/frmMain.h"

#include "model/clsPhoto.h"
#include "picture/clsDC.h"
#include "player/core/PlayerSession.h"
#include "player/core/TransitionRun.h"
#include "player/windows/ApplyCaptions.h"
#include "player/windows/DisplayBox.h"
#include "player/windows/dlgParameter.h"
#include "player/windows/frmAbout.h"
#include "util/LeadingNumber.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

// Twips of the window design at 96 dots per inch.
constexpr int px(int twips) {
    return twips / 15;
}

QToolButton* panelButton(QWidget* parent, const char* name, int index, QStyle::StandardPixmap icon,
                         const char* tip, bool checkable) {
    auto* b = new QToolButton(parent);
    setControlName(b, name, index);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(QString::fromUtf8(tip));
    b->setCheckable(checkable);
    // Space must not switch auto play off behind the user's back: the buttons answer clicks only.
    b->setFocusPolicy(Qt::NoFocus);
    b->setChecked(checkable);
    b->setAutoRaise(false);
    return b;
}

} // namespace

frmMain::frmMain(PlayerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_sequence(session), m_driver(M), m_music(session),
      m_playlist(m_music) {
    M.ProfilePath = session.profilePath();
    setObjectName("frmMain");
    setWindowTitle("Tarnwick Album Player");
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette back = palette();
    // Black around the album, which is letterboxed to keep its proportions.
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);

    PM0 = new DisplayBox(this);
    setControlName(PM0, "PM", 0);
    buildPanel();
    setFocus();

    tmrAlbumCover.setInterval(1000);
    tmrAlbumCover.setSingleShot(true);
    tmrPhotoIndexChange.setInterval(1000);
    tmrSound.setInterval(1000);
    connect(&tmrAlbumCover, &QTimer::timeout, this, &frmMain::PlayAlbumFrontCover);
    connect(&tmrPhotoIndexChange, &QTimer::timeout, this, &frmMain::tmrPhotoIndexChange_Timer);
    connect(&tmrSound, &QTimer::timeout, this, &frmMain::tmrSound_Timer);
    connect(&m_driver, &EffectDriver::stepShown, this, [this] { PM0->showExternal(&m_boxes.objDest); });
    connect(&m_driver, &EffectDriver::finished, this, &frmMain::endTransition);
    M.ShowMessage = [this](const QString& text) {
        // The show goes on behind the message.
        auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    connect(PM0, &DisplayBox::mousePressed, this, [this](Qt::MouseButton button) {
        if (m_session.gPlayMode == PlayMode::Preview) return;
        if (button == Qt::RightButton) fra0->setVisible(!fra0->isVisible());
        if (button == Qt::LeftButton && m_session.gPlayMode == PlayMode::ScreenSaver) requestExit();
    });
    m_panelWatch.setInterval(250);
    connect(&m_panelWatch, &QTimer::timeout, this, &frmMain::watchPanel);
    connect(PM0, &DisplayBox::mouseMoved, this, [this](QPoint at) {
        const PlayMode mode = m_session.gPlayMode;
        if ((mode == PlayMode::EditorPlay || mode == PlayMode::ExeAlbum) && at.y() < 50 && fra0->isHidden())
            fra0->show();
    });

    m_sequence.categoryLoaded = [this] {
        cboCategory->setCurrentIndex(m_sequence.mActiveCategoryIndex() - 1);
        buildStrip();
        runSlideTickAtOnce();
    };
    m_sequence.categoryReleased = [this] { hideStrip(); };

    setWindowTitle(m_session.gAlbum.AlbumName() + "--Tarnwick Album Player");
    ApplyCaptions(this, m_session);
    const PlayMode mode = m_session.gPlayMode;
    if (mode == PlayMode::EditorPlay || mode == PlayMode::ExeAlbum || mode == PlayMode::ScreenSaver ||
        mode == PlayMode::Preview)
        showSetUp();
}

frmMain::~frmMain() {
    m_sequence.categoryLoaded = nullptr;
    m_sequence.categoryReleased = nullptr;
}

void frmMain::buildPanel() {
    fra0 = new QFrame(this);
    setControlName(fra0, "fra", 0);
    fra0->setGeometry(0, 0, px(1815), px(8895));
    // S(0): the blue border around the panel.
    fra0->setObjectName("fra");
    fra0->setStyleSheet("QFrame#fra { background: #404040; border: 3px solid blue; }");

    lbl0 = new QLabel("Category", fra0);
    setControlName(lbl0, "lbl", 0);
    lbl0->setGeometry(px(60), px(60), px(1695), px(255));
    lbl0->setCursor(Qt::SizeAllCursor);
    lbl0->setStyleSheet("color: white");
    lbl0->installEventFilter(this);

    cboCategory = new QComboBox(fra0);
    setControlName(cboCategory, "cboCategory");
    cboCategory->setGeometry(px(60), px(300), px(1695), cboCategory->sizeHint().height());
    connect(cboCategory, &QComboBox::activated, this,
            [this](int index) { setActiveCategoryIndex(index + 1); });
    // The list takes keys only once the user has clicked it, and even then Escape, open list
    // or not, leaves the show: the window keeps the focus from the start.
    cboCategory->setFocusPolicy(Qt::ClickFocus);
    cboCategory->installEventFilter(this);
    cboCategory->view()->installEventFilter(this);

    V = new QScrollBar(Qt::Vertical, fra0);
    setControlName(V, "V");
    V->setGeometry(px(60), px(660), px(1695), px(7095));
    V->setFocusPolicy(Qt::NoFocus);
    V->setEnabled(false);
    V->setRange(0, 0);
    connect(V, &QScrollBar::valueChanged, this, [this] {
        layoutSlots();
        lblBack->hide();
        const int k = m_sequence.mActivePhotoIndex();
        if (k >= 1 && k <= m_sequence.photoCount()) placeHighlight(m_sequence.slotOfPhoto(k));
    });

    PT = new QWidget(fra0);
    setControlName(PT, "PT");
    PT->setGeometry(px(60), px(900), px(1695), px(6615));
    PT->setAutoFillBackground(true);
    QPalette strip = PT->palette();
    strip.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    PT->setPalette(strip);

    lblBack = new QLabel(PT);
    setControlName(lblBack, "lblBack");
    lblBack->resize(px(1665), px(1275));
    lblBack->setStyleSheet("background: #0000FF");
    lblBack->hide();

    fra1 = new QFrame(fra0);
    setControlName(fra1, "fra", 1);
    fra1->setGeometry(px(60), px(7860), px(1695), px(8895 - 7860 - 60));
    chkAutoPlay = panelButton(fra1, "chk", 0, QStyle::SP_MediaPlay, "Auto Play", true);
    chkMusic = panelButton(fra1, "chk", 1, QStyle::SP_MediaVolume, "Music", true);
    cmdAbout = panelButton(fra1, "cmd", 0, QStyle::SP_MessageBoxInformation, "About", false);
    cmdExit = panelButton(fra1, "cmd", 1, QStyle::SP_DialogCloseButton, "Exit", false);
    cmdParameter = panelButton(fra1, "cmd", 2, QStyle::SP_FileDialogDetailedView, "Parameter", false);
    const int size = fra1->width() / 3 - 2;
    const QList<QToolButton*> buttons{chkAutoPlay, chkMusic, cmdParameter, cmdAbout, cmdExit};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry((i % 3) * (size + 2), (i / 3) * (size / 2 + 2), size, size / 2);

    connect(chkMusic, &QToolButton::clicked, this, &frmMain::musicCheckClicked);
    connect(cmdAbout, &QToolButton::clicked, this, [this] {
        auto* about = new frmAbout(m_session, this);
        about->show();
    });
    connect(cmdExit, &QToolButton::clicked, this, &frmMain::requestExit);
    connect(cmdParameter, &QToolButton::clicked, this, [this] {
        if (!m_parameterDialog) {
            m_parameterDialog = new dlgParameter(m_session, this);
            m_parameterDialog->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_parameterDialog->show();
        m_parameterDialog->raise();
    });
    fra0->raise();
}

void frmMain::showSetUp() {
    const PlayMode mode = m_session.gPlayMode;
    chkMusic->setChecked(leadingNumber(m_session.ReadProfileValue("Current", "MusicOpen", "1")) != 0);
    cboCategory->clear();
    cboCategory->addItems(m_session.gAlbum.getAllCategoryNameByIndex());
    // An album played from its package starts with the panel hidden; a move to the top edge
    // (mode 3) or the right button brings it.
    if (mode != PlayMode::EditorPlay) fra0->hide();
    tmrSound.start();
    if (mode == PlayMode::EditorPlay || mode == PlayMode::ExeAlbum) m_panelWatch.start();
    if (mode == PlayMode::ScreenSaver) {
        // Taken before the show covers the screen: the screen saver ends on what it covered.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_desktop = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }
    layoutDisplay();
    // The small preview runs its transitions back to back; it is too small to look at a still.
    const bool preview = mode == PlayMode::Preview && !m_session.gWatchablePreview;
    tmrPhotoIndexChange.setInterval(preview ? 10 : m_session.stopTimeSeconds() * 1000);
    tmrPhotoIndexChange.start();
    if (preview) tmrAlbumCover.setInterval(10);
    tmrAlbumCover.start();
}

bool frmMain::autoPlay() const {
    return chkAutoPlay->isChecked();
}

void frmMain::setAutoPlay(bool on) {
    chkAutoPlay->setChecked(on);
}

QWidget* frmMain::thumbnail(int i) const {
    return i >= 0 && i < int(imgThumbnail.size()) ? imgThumbnail[std::size_t(i)] : nullptr;
}

QWidget* frmMain::displayBox() const {
    return PM0;
}

QImage frmMain::loadFitted(const QString& path) const {
    if (path.isEmpty()) return {};
    return clsDC()
        .getScalePictureFromPicFile(path, float(PM0->width()), float(PM0->height()))
        .convertToFormat(QImage::Format_RGB32);
}

void frmMain::layoutDisplay() {
    const QSize design(int(m_session.gAlbum.DesignScreenWidth()), int(m_session.gAlbum.DesignScreenHeight()));
    // The album at the largest size the window holds with the design's proportions, centred
    // on black: never stretched out of shape, never left small on a large screen.
    QRect area = rect();
    if (design.width() > 0 && design.height() > 0) {
        const QSize fitted = design.scaled(size(), Qt::KeepAspectRatio);
        area = QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    const bool resized = PM0->size() != area.size();
    PM0->setGeometry(area);
    if (!resized && !BackgroundPicture.isNull()) return;
    BackgroundPicture = m_session.gPlayMode == PlayMode::ScreenSaver
                            ? TransitionRun::fitted(m_desktop, PM0->size())
                            : loadFitted(m_session.fetchAlbumFile("BackgroundPicture.jpg", "ResultPicture"));
    M.BackgroundPicture = TransitionRun::fitted(BackgroundPicture, PM0->size());
    if (NowPicture.isNull() || m_shownFile.isEmpty()) {
        NowPicture = TransitionRun::fitted(BackgroundPicture, PM0->size());
        PM0->setPicture(NowPicture);
    } else {
        NowPicture = TransitionRun::fitted(NowPicture, PM0->size());
        PM0->setPicture(NowPicture);
    }
}

void frmMain::layoutPanel() {
    // The designed panel is 593 pixels tall; on a lower screen the strip gives up the rest,
    // so the buttons stay reachable.
    const int designed = px(8895);
    const int h = std::clamp(height(), px(1275) + 150, designed);
    const int strip = px(6615) - (designed - h);
    fra0->resize(fra0->width(), h);
    PT->resize(PT->width(), strip);
    V->resize(V->width(), strip + px(7095 - 6615));
    fra1->move(fra1->x(), px(7860) - (designed - h));
    updateScrollRange();
}

void frmMain::watchPanel() {
    constexpr int kAwayTicks = 10; // 2.5 s at the watch's 250 ms
    const bool over = fra0->rect().contains(fra0->mapFromGlobal(QCursor::pos()));
    const bool busy = mPanelDragging || cboCategory->view()->isVisible() || QApplication::activePopupWidget();
    m_pointerAwayTicks = over || busy || fra0->isHidden() ? 0 : m_pointerAwayTicks + 1;
    if (m_pointerAwayTicks < kAwayTicks) return;
    m_pointerAwayTicks = 0;
    // The keys go to the show again, where Escape leaves.
    if (fra0->isAncestorOf(QApplication::focusWidget())) setFocus();
    fra0->hide();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanel();
    layoutDisplay();
}

void frmMain::showAtOnce(const QImage& picture, const QString& file) {
    NewPicture = TransitionRun::fitted(picture, PM0->size());
    NowPicture = NewPicture;
    PM0->setPicture(NowPicture);
    m_shownFile = file;
    emit pictureShown(file);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // A preview belongs to its host, which decides when it ends.
    if (m_session.gPlayMode == PlayMode::Preview) return;
    if (m_session.gPlayMode == PlayMode::ScreenSaver || event->key() == Qt::Key_Escape) {
        requestExit();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cboCategory || watched == cboCategory->view()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cboCategory->hidePopup();
        if (m_session.gPlayMode != PlayMode::Preview) requestExit();
        return true;
    }
    if (const QVariant slot = watched->property("slot"); slot.isValid()) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            clickThumbnail(slot.toInt());
        return false;
    }
    if (watched != lbl0) return QWidget::eventFilter(watched, event);
    // Dragging the panel title moves the panel by the pointer's travel.
    if (event->type() == QEvent::MouseButtonPress) {
        mPanelDragging = true;
        m_dragStart = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && mPanelDragging) {
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        fra0->move(fra0->pos() + now - m_dragStart);
        m_dragStart = now;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        mPanelDragging = false;
    }
    return false;
}

void frmMain::requestExit() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_mayClose) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_leaving) return; // a second request while leaving
    const PlayMode mode = m_session.gPlayMode;
    if (mode == PlayMode::ScreenSaver && confirmExit && !confirmExit()) return;
    m_leaving = true;
    // Whoever asks to leave is not kept waiting for the picture under way: it is finished at
    // once, and its continuation, seeing m_leaving, starts nothing new.
    if (mInTransition) m_driver.stop();
    tmrAlbumCover.stop();
    tmrPhotoIndexChange.stop();
    tmrSound.stop();
    auto finish = [this] {
        m_playlist.stop();
        m_session.DeleteExtractedFiles();
        m_mayClose = true;
        emit closed();
        // Every other window of the player goes with the show.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible()) w->close();
    };
    PlayAlbumBackCover();
    // A preview ends with its host; a screen saver clears the screen at once, back to the
    // desktop it covered. Both close with this very event, which the preview's host watcher
    // sends directly, so the window is hidden here rather than by close().
    if (mode == PlayMode::Preview || mode == PlayMode::ScreenSaver) {
        finish();
        event->accept();
        hide();
        return;
    }
    QTimer::singleShot(kBackCoverHoldMs, this, [this, finish] {
        finish();
        close();
    });
}
