// Layout of the main window: the visibility of the views, the splitters and the window
// place, all persisted in twips in "profile.ini".
#include "editor/core/Profile.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/ThumbnailPane.h"
#include "editor/windows/frmMain.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

// Profile section that holds every visibility, splitter and window key read or written in this
// file.
const QString kSettings = QStringLiteral("Settings");
// Stored sizes are in twips, at 15 per pixel, so 2000 twips read back as 133 pixels because
// integer division drops the remainder.
constexpr int kTwipsPerPixel = 15;

// A visibility key missing from the profile counts as shown, so a profile without these keys shows
// every view.
bool readVisible(const QString& key) {
    return GB::ReadProfileBool(kSettings, key, true);
}

// The profile number is narrowed to int, so any fraction is dropped.
int readTwips(const QString& key, int defaultValue) {
    return int(GB::ReadProfileNumber(kSettings, key, defaultValue));
}

// A splitter stops 500 twips from either edge of what it divides (the views themselves
// keep at least 500 twips, so the far edge counts from the splitter's own far side).
int clampSplitter(int twips, int extentTwips) {
    // Worked: with an extent of 9000 twips, 8800 becomes 8500 and 200 becomes 500. When the extent
    // is under 1000 twips, the outer max wins and the result is 500.
    return std::max(500, std::min(twips, extentTwips - 500));
}

// The window's place (its frame's top left) and the size inside its frame, kept where an
// available screen shows its top edge and no larger than that screen; otherwise centred on
// the primary screen. A profile written on a larger or a second screen must not put the
// window, or its status bar, out of reach.
QRect onAvailableScreen(QRect wanted) {
    // With no primary screen there is nothing to fit against, so the rectangle comes back
    // unchanged.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return wanted;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // The probe point is half of the first 200 pixels across and 10 pixels down: a rectangle
        // at (100, 50) that is 800 wide probes (200, 60).
        const QPoint titleBar(wanted.left() + std::min(wanted.width(), 200) / 2, wanted.top() + 10);
        // The first screen, in QGuiApplication::screens() order, whose available area holds the
        // probe point is the one the window stays on.
        if (!area.contains(titleBar)) continue;
        // The size is bounded before the shifts, so moving the bottom or right edge onto the
        // area's edge cannot push the top or left edge past the area's far side.
        wanted.setSize(wanted.size().boundedTo(area.size()));
        if (wanted.bottom() > area.bottom()) wanted.moveBottom(area.bottom());
        if (wanted.right() > area.right()) wanted.moveRight(area.right());
        return wanted;
    }
    // No screen shows the probe point: the rectangle is bounded to the primary screen and centred
    // on it.
    const QRect area = primary->availableGeometry();
    wanted.setSize(wanted.size().boundedTo(area.size()));
    wanted.moveCenter(area.center());
    return wanted;
}

} // namespace

void frmMain::placeWindow() {
    QRect wanted;
    // A blank MainWidth means the profile holds no window place yet, so the first-start size is
    // used instead of the stored defaults.
    if (GB::ReadProfile(kSettings, QStringLiteral("MainWidth"), QString()).trimmed().isEmpty()) {
        // A first start: most of the screen, in the middle of it.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen, the area is taken as 1024 by 768 at the origin.
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // Eighty percent of the area: an area of 1920 by 1040 gives 1536 by 832.
        wanted = QRect(QPoint(), area.size() * 0.8);
        wanted.moveCenter(area.center());
    } else {
        // Stored twips become pixels: a MainLeft of 1500 is 100 px, and the 6500 defaults give 433
        // px.
        wanted = QRect(readTwips(QStringLiteral("MainLeft"), 1000) / kTwipsPerPixel,
                       readTwips(QStringLiteral("MainTop"), 1000) / kTwipsPerPixel,
                       readTwips(QStringLiteral("MainWidth"), 6500) / kTwipsPerPixel,
                       readTwips(QStringLiteral("MainHeight"), 6500) / kTwipsPerPixel);
    }
    // The width is at least the window's minimumWidth and the height at least 80 px.
    // onAvailableScreen can still shrink both to fit a smaller screen.
    wanted.setWidth(std::max(minimumWidth(), wanted.width()));
    wanted.setHeight(std::max(80, wanted.height()));
    wanted = onAvailableScreen(wanted);
    // move() takes the frame's top left and resize() the size inside the frame, the same pair
    // writeWindowSettings stores.
    move(wanted.topLeft());
    resize(wanted.size());
    // The normal geometry is recorded before any maximise, so a save made while maximised writes
    // this place and size rather than the maximised ones.
    m_normalGeometry = QRect(pos(), size());
    if (GB::ReadProfileBool(kSettings, QStringLiteral("MainMaximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Only moves after the first placement, and only in the normal state, update the stored place. A
// move in the maximised, minimised or full-screen state would otherwise replace the place restored
// on the next start.
void frmMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (m_placed && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        m_normalGeometry.moveTopLeft(pos());
}

// Applies every visibility and splitter setting from the profile to the widgets. Show, resize and
// each toggle call it.
void frmMain::sizeControls() {
    // Nothing is laid out while hidden. The guard stops the resize and splitter signals raised by
    // the changes below from calling back in, and splitterMoved checks the same flag.
    if (!isVisible() || m_inSizeControls) return;
    m_inSizeControls = true;
    // The window is placed on the first visible call only. Setting m_placed first lets moveEvent
    // and resizeEvent start tracking the normal geometry.
    if (!m_placed) {
        m_placed = true;
        placeWindow();
    }
    bool tdb = readVisible(QStringLiteral("tdbVisible"));
    bool wb = readVisible(QStringLiteral("wbVisible"));
    // One of the two right-hand views is always shown: hiding the second one brings back
    // the one hidden before.
    if (!tdb && !wb) (m_lastHiddenView == QLatin1String("tdbVisible") ? wb : tdb) = true;
    // The corrected pair is written back, so the profile never keeps both right-hand views off.
    // Worked: with wb already hidden, hiding tdb sets m_lastHiddenView to "tdbVisible", and wb
    // comes back.
    GB::WriteProfileBool(kSettings, QStringLiteral("tdbVisible"), tdb);
    GB::WriteProfileBool(kSettings, QStringLiteral("wbVisible"), wb);
    m_toolBar->setVisible(readVisible(QStringLiteral("tbToolbarVisible")));
    statusBar()->setVisible(readVisible(QStringLiteral("sbStatusBarVisible")));
    const bool left = readVisible(QStringLiteral("picContainLeftVisible"));
    const bool detail = readVisible(QStringLiteral("txtDetailVisible"));
    // The category-list setting shows or hides m_splitters[1] as a whole.
    m_splitters[1]->setVisible(left);
    m_detail->setVisible(detail);
    m_table->setVisible(tdb);
    m_thumbs->setVisible(wb);

    // The positions are kept unclamped in m_splitterTwips, so a later, larger window can get back
    // a position a small window had to clamp.
    m_splitterTwips[0] = readTwips(QStringLiteral("imgSplitter0Left"), 2000);
    m_splitterTwips[1] = readTwips(QStringLiteral("imgSplitter1Top"), 5000);
    m_splitterTwips[2] = readTwips(QStringLiteral("imgSplitter2Top"), 5000);
    // Both extents come from m_splitters[0], for the vertical splitters 1 and 2 as well.
    const int widthTwips = m_splitters[0]->width() * kTwipsPerPixel;
    const int heightTwips = m_splitters[0]->height() * kTwipsPerPixel;
    // Worked: a splitter 900 px wide is 13500 twips. A stored 2000 stays 2000, which gives 133 px
    // on the left and 900 − 133 − handle px on the right, never below 1.
    const int leftPx = clampSplitter(m_splitterTwips[0], widthTwips) / kTwipsPerPixel;
    const int handle = m_splitters[0]->handleWidth();
    m_splitters[0]->setSizes({leftPx, std::max(1, m_splitters[0]->width() - leftPx - handle)});
    for (int i = 1; i < 3; ++i) {
        const int topPx = clampSplitter(m_splitterTwips[i], heightTwips) / kTwipsPerPixel;
        // Splitters 1 and 2 are sized from splitter 0's height and handle width.
        m_splitters[i]->setSizes({topPx, std::max(1, m_splitters[0]->height() - topPx - handle)});
    }
    // The tool buttons mirror the state just applied rather than re-reading the profile.
    m_toolButtons.value(QStringLiteral("categorylist"))->setChecked(left);
    m_toolButtons.value(QStringLiteral("detail"))->setChecked(detail);
    m_toolButtons.value(QStringLiteral("table"))->setChecked(tdb);
    m_toolButtons.value(QStringLiteral("thumbnail"))->setChecked(wb);
    SyncViewChecks();
    // The guard is dropped before the thumbnails are rebuilt for the new layout.
    m_inSizeControls = false;
    RefreshThumbnails();
}

// isVisibleTo(this) gives each view's own state relative to the window, so the checks stay right
// even while the window itself is hidden or minimised.
void frmMain::SyncViewChecks() {
    menuItem(QStringLiteral("mnuViewToolbar"))->setChecked(m_toolBar->isVisibleTo(this));
    menuItem(QStringLiteral("mnuViewStatusBar"))->setChecked(statusBar()->isVisibleTo(this));
    menuItem(QStringLiteral("mnuViewCategoryList"))->setChecked(m_splitters[1]->isVisibleTo(this));
    menuItem(QStringLiteral("mnuViewDetail"))->setChecked(m_detail->isVisibleTo(this));
    menuItem(QStringLiteral("mnuViewPhotoList"))->setChecked(m_table->isVisibleTo(this));
    menuItem(QStringLiteral("mnuViewThumbnail"))->setChecked(m_thumbs->isVisibleTo(this));
}

// A tool button flips the stored setting, not its own check. sizeControls then sets every button's
// check from the result.
void frmMain::toolToggle(const QString& settingKey) {
    const bool visible = !readVisible(settingKey);
    // Recording the key hidden last tells sizeControls which right-hand view to bring back.
    if (!visible) m_lastHiddenView = settingKey;
    GB::WriteProfileBool(kSettings, settingKey, visible);
    sizeControls();
}

// The View items flip their own check mark and write the setting from it.
void frmMain::menuToggle(const QString& objectName, const QString& settingKey) {
    // The check has already flipped when this runs, so unchecked means the view is being hidden.
    if (!menuItem(objectName)->isChecked()) m_lastHiddenView = settingKey;
    GB::WriteProfileBool(kSettings, settingKey, menuItem(objectName)->isChecked());
    sizeControls();
}

void frmMain::ViewToolbar() {
    menuToggle(QStringLiteral("mnuViewToolbar"), QStringLiteral("tbToolbarVisible"));
}
void frmMain::ViewStatusBar() {
    menuToggle(QStringLiteral("mnuViewStatusBar"), QStringLiteral("sbStatusBarVisible"));
}
void frmMain::ViewCategoryList() {
    menuToggle(QStringLiteral("mnuViewCategoryList"), QStringLiteral("picContainLeftVisible"));
}
void frmMain::ViewDetailText() {
    menuToggle(QStringLiteral("mnuViewDetail"), QStringLiteral("txtDetailVisible"));
}
void frmMain::ViewPhotoList() {
    menuToggle(QStringLiteral("mnuViewPhotoList"), QStringLiteral("tdbVisible"));
}
void frmMain::ViewThumbnail() {
    menuToggle(QStringLiteral("mnuViewThumbnail"), QStringLiteral("wbVisible"));
}

// Ignored while sizeControls applies sizes, so its own setSizes calls never overwrite the stored
// twips.
void frmMain::splitterMoved() {
    if (m_inSizeControls) return;
    // Each position is captured only while the pane it sizes is shown. The 0-px size of a hidden
    // pane would otherwise replace the stored value.
    if (m_splitters[1]->isVisible()) m_splitterTwips[0] = m_splitters[0]->sizes().value(0) * kTwipsPerPixel;
    if (m_detail->isVisible()) m_splitterTwips[1] = m_splitters[1]->sizes().value(0) * kTwipsPerPixel;
    // Splitter 2 divides the table from the thumbnails, so it is read only when both are shown.
    if (m_table->isVisible() && m_thumbs->isVisible())
        m_splitterTwips[2] = m_splitters[2]->sizes().value(0) * kTwipsPerPixel;
    // All three positions are written each time, whether or not they were captured just now.
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter0Left"), m_splitterTwips[0]);
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter1Top"), m_splitterTwips[1]);
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter2Top"), m_splitterTwips[2]);
    RefreshThumbnails();
}

void frmMain::writeWindowSettings() {
    // What placeWindow restores: the frame's place and the size inside it, as move() and
    // resize() take them, so the window neither wanders nor grows from run to run.
    const QRect normal = m_normalGeometry.isValid() ? m_normalGeometry : QRect(pos(), size());
    GB::WriteProfileNumber(kSettings, QStringLiteral("MainLeft"), normal.left() * kTwipsPerPixel);
    GB::WriteProfileNumber(kSettings, QStringLiteral("MainTop"), normal.top() * kTwipsPerPixel);
    GB::WriteProfileNumber(kSettings, QStringLiteral("MainWidth"), normal.width() * kTwipsPerPixel);
    GB::WriteProfileNumber(kSettings, QStringLiteral("MainHeight"), normal.height() * kTwipsPerPixel);
    // Maximised is stored apart from the geometry, so the next start restores the normal place and
    // then maximises.
    GB::WriteProfileBool(kSettings, QStringLiteral("MainMaximized"), isMaximized());
    // Visibilities are saved from the widgets, not re-read from the profile.
    GB::WriteProfileBool(kSettings, QStringLiteral("tbToolbarVisible"), m_toolBar->isVisibleTo(this));
    GB::WriteProfileBool(kSettings, QStringLiteral("sbStatusBarVisible"), statusBar()->isVisibleTo(this));
    GB::WriteProfileBool(kSettings, QStringLiteral("picContainLeftVisible"),
                         m_splitters[1]->isVisibleTo(this));
    GB::WriteProfileBool(kSettings, QStringLiteral("txtDetailVisible"), m_detail->isVisibleTo(this));
    GB::WriteProfileBool(kSettings, QStringLiteral("tdbVisible"), m_table->isVisibleTo(this));
    GB::WriteProfileBool(kSettings, QStringLiteral("wbVisible"), m_thumbs->isVisibleTo(this));
    // The splitter twips are written as last captured, including positions that sizeControls had
    // to clamp.
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter0Left"), m_splitterTwips[0]);
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter1Top"), m_splitterTwips[1]);
    GB::WriteProfileNumber(kSettings, QStringLiteral("imgSplitter2Top"), m_splitterTwips[2]);
}

// Normal-state resizes after placement replace the whole normal geometry, and then the layout is
// reapplied for the new size.
void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_placed && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        m_normalGeometry = QRect(pos(), size());
    sizeControls();
}

// m_start is restarted with a zero delay on each show, so its slot runs once the event loop takes
// over again. sizeControls here makes the first placement.
void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_start->start(0);
    sizeControls();
}
