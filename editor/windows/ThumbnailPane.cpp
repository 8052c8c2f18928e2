/*
 * Draws one page of thumbnail tiles below an optional page strip, with scroll bar V at the right.
 * Clicks, double clicks, right clicks, Page Up/Down and the strip's buttons are turned into
 * signals carrying photo positions or page steps. showPage reuses the Tile slots in m_tiles and
 * reads a picture only when a slot's file changes; slots past the page are reset but kept. Tile
 * places come from top(), ThumbnailTileRect and the bar's value, and each change to the tile
 * count, the pane size or the strip goes through updateScrollRange so the bar's range fits.
 */
#include "editor/windows/ThumbnailPane.h"

#include "editor/core/ThumbnailPage.h"
#include "picture/clsDC.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

// m_tiles starts with one default tile, which is why tilesCreated never reports zero.
ThumbnailPane::ThumbnailPane(QWidget* parent) : QWidget(parent), m_tiles(1) {
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("V"));
    m_bar->setEnabled(false);
    // Any scroll change repaints, because tile places are worked out from the bar's value while
    // painting.
    connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    setAutoFillBackground(true);
    setMinimumSize(40, 40);

    m_pager = new QWidget(this);
    m_pager->setObjectName(QStringLiteral("fraPages"));
    m_pager->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(m_pager);
    row->setContentsMargins(4, 2, 4, 2);
    m_previous = new QToolButton(m_pager);
    m_previous->setObjectName(QStringLiteral("cmdPreviousPage"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip(QStringLiteral("Previous page (Page Up)"));
    m_next = new QToolButton(m_pager);
    m_next->setObjectName(QStringLiteral("cmdNextPage"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip(QStringLiteral("Next page (Page Down)"));
    m_pageText = new QLabel(m_pager);
    m_pageText->setObjectName(QStringLiteral("lblPage"));
    row->addWidget(m_previous);
    row->addWidget(m_pageText);
    row->addWidget(m_next);
    row->addStretch();
    connect(m_previous, &QToolButton::clicked, this, [this] { emit pageWanted(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { emit pageWanted(+1); });
    // The strip stays hidden until setPaging finds more photos than the page holds.
    m_pager->hide();
}

int ThumbnailPane::top() const {
    // isVisibleTo asks relative to this pane, so the answer holds even before the pane itself is
    // shown.
    return m_pager->isVisibleTo(this) ? m_pager->sizeHint().height() : 0;
}

QRect ThumbnailPane::tileHome(int tile) const {
    // A larger bar value moves tiles up; the strip's height moves them all down.
    return ThumbnailTileRect(tile, columns(), m_bar->value()).translated(0, top());
}

void ThumbnailPane::setPaging(int first, int last, int count) {
    // The strip shows when count exceeds the photos on the page: first 1, last 20, count 50 shows
    // it with only Next enabled.
    const bool paged = count > last - first + 1;
    m_pageText->setText(QStringLiteral("Photos %1 to %2 of %3").arg(first).arg(last).arg(count));
    m_previous->setEnabled(first > 1);
    m_next->setEnabled(last < count);
    if (paged != m_pager->isVisibleTo(this)) {
        m_pager->setVisible(paged);
        // A change of strip visibility moves where the tiles start, so layout and scroll range are
        // redone at once through resizeEvent, which ignores its argument.
        resizeEvent(nullptr);
    }
}

void ThumbnailPane::keyPressEvent(QKeyEvent* event) {
    // Page keys only page while the strip shows; otherwise they go to QWidget.
    if (m_pager->isVisibleTo(this) && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        emit pageWanted(event->key() == Qt::Key_PageUp ? -1 : +1);
        return;
    }
    QWidget::keyPressEvent(event);
}

int ThumbnailPane::columns() const {
    return ThumbnailColumns(width(), m_bar->width());
}

void ThumbnailPane::showPage(const std::vector<ThumbnailTileContent>& tiles, int activeTile,
                             const ThumbnailColours& colours) {
    m_colours = colours;
    // The vector only ever grows, so tiles already created are kept and reused.
    if (m_tiles.size() < tiles.size()) m_tiles.resize(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        Tile& tile = m_tiles[t];
        // A tile showing the same file keeps its loaded picture and reads nothing.
        if (tile.file != tiles[t].file) {
            // A file that cannot be read leaves the tile's previous picture.
            const QImage picture =
                tiles[t].file.isEmpty() ? QImage() : clsDC().getOriginPictureFromPicFile(tiles[t].file);
            ++m_loads;
            // A null picture replaces the old one only when the tile had no file before; m_loads
            // rises on every change of file.
            if (!picture.isNull() || tile.file.isEmpty()) tile.picture = picture;
            tile.file = tiles[t].file;
        }
        tile.caption = tiles[t].caption;
        tile.position = tiles[t].position;
    }
    // Slots beyond this page go back to defaults but stay in the vector.
    for (std::size_t t = tiles.size(); t < m_tiles.size(); ++t)
        m_tiles[t] = Tile{};
    m_visible = int(tiles.size());
    // The active tile is clamped into the page, or -1 for an empty page: activeTile 25 with 20
    // tiles presses tile 19.
    m_active = m_visible > 0 ? std::clamp(activeTile, 0, m_visible - 1) : -1;
    // The range is updated first so bringActiveIntoView sees the new maximum and enabled state.
    updateScrollRange();
    bringActiveIntoView();
    update();
}

void ThumbnailPane::clearTiles() {
    for (Tile& tile : m_tiles)
        tile = Tile{};
    m_visible = 0;
    m_active = -1;
    // Unlike showPage, clearing also forgets the selection.
    m_selected.clear();
    updateScrollRange();
    update();
}

void ThumbnailPane::markSelected(const QSet<int>& positions) {
    // An unchanged set skips the repaint.
    if (positions == m_selected) return;
    m_selected = positions;
    update();
}

bool ThumbnailPane::tileSelected(int tile) const {
    // Selection is matched by photo position, not tile index, so it follows the photo from page to
    // page.
    return tile >= 0 && tile < m_visible && m_selected.contains(m_tiles[tile].position);
}

int ThumbnailPane::tilePosition(int tile) const {
    return tile >= 0 && tile < m_visible ? m_tiles[tile].position : 0;
}

QString ThumbnailPane::tileCaption(int tile) const {
    return tile >= 0 && tile < m_visible ? m_tiles[tile].caption : QString();
}

QImage ThumbnailPane::tilePicture(int tile) const {
    return tile >= 0 && tile < m_visible ? m_tiles[tile].picture : QImage();
}

QRect ThumbnailPane::tileBody(int tile) const {
    QRect body = tileHome(tile);
    // The active tile sits 3 pixels right and down on its shadow, and hit testing uses the same
    // shifted rectangle.
    if (tile == m_active) body.translate(3, 3);
    return body;
}

void ThumbnailPane::updateScrollRange() {
    // The range is worked out from the height below the strip.
    const int range = ThumbnailScrollRange(m_visible, columns(), height() - top());
    m_bar->setRange(0, range);
    // Both steps are at least 1 and never larger than the range, so a short range is crossed in
    // one step.
    m_bar->setSingleStep(std::min(kTileHeight + 10, std::max(1, range)));
    m_bar->setPageStep(std::min(height(), std::max(1, range)));
    m_bar->setEnabled(range > 0);
    // With nothing to scroll the value is reset to 0, so no tiles stay scrolled out of sight.
    if (range == 0) m_bar->setValue(0);
}

void ThumbnailPane::bringActiveIntoView() {
    if (m_active < 0) return;
    const QRect body = tileHome(m_active);
    // A tile whose bottom falls below the pane scrolls down just far enough to show it, up to the
    // maximum; a tile above the tile area scrolls up until it starts 5 pixels below the strip,
    // down to the minimum.
    if (body.top() + kTileHeight > height() && m_bar->isEnabled())
        m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + body.top() + kTileHeight - height()));
    else if (body.top() < top())
        m_bar->setValue(std::max(m_bar->minimum(), m_bar->value() + body.top() - top() - 5));
}

void ThumbnailPane::resizeEvent(QResizeEvent*) {
    // The bar's hinted width fixes the layout: the strip spans the width left of the bar, and the
    // bar starts below the strip.
    const int barWidth = m_bar->sizeHint().width();
    m_pager->setGeometry(0, 0, width() - barWidth, m_pager->sizeHint().height());
    m_bar->setGeometry(width() - barWidth, top(), barWidth, height() - top());
    updateScrollRange();
}

void ThumbnailPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Tiles scrolled up pass under the page strip, not over it.
    p.setClipRect(0, top(), width(), height() - top());
    for (int t = 0; t < m_visible; ++t) {
        const QRect home = tileHome(t);
        const QRect body = tileBody(t);
        // Every unpressed tile gets its shadow at its home plus 3 pixels; the pressed tile's body
        // covers that place instead.
        if (t != m_active) p.fillRect(home.translated(3, 3), m_colours.shadow);
        // Selected tiles share the pressed colour but stay raised; only the active one is pressed.
        p.fillRect(body, t == m_active || tileSelected(t) ? m_colours.pressed : m_colours.body);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(body.adjusted(0, 0, -1, -1));
        // The caption is kTileCaptionHeight high, 3 pixels in from the body's sides and bottom;
        // the picture runs from 3 pixels below the body's top down to the caption and is stretched
        // to fill that rectangle.
        const QRect caption(body.left() + 3, body.bottom() + 1 - kTileCaptionHeight - 3, kTileWidth - 6,
                            kTileCaptionHeight);
        const QRect picture(body.left() + 3, body.top() + 3, kTileWidth - 6, caption.top() - body.top() - 3);
        if (!m_tiles[t].picture.isNull()) p.drawImage(picture, m_tiles[t].picture);
        p.fillRect(caption, m_colours.captionBack);
        p.setPen(m_colours.captionText);
        // A caption too long for the strip is cut with an ellipsis at the right.
        p.drawText(caption, Qt::AlignCenter,
                   p.fontMetrics().elidedText(m_tiles[t].caption, Qt::ElideRight, caption.width() - 2));
    }
}

int ThumbnailPane::tileAt(const QPoint& pos) const {
    // The first tile whose body holds the point wins; gaps between tiles give -1.
    for (int t = 0; t < m_visible; ++t)
        if (tileBody(t).contains(pos)) return t;
    return -1;
}

void ThumbnailPane::mousePressEvent(QMouseEvent* event) {
    const int t = tileAt(event->position().toPoint());
    // Presses outside every tile emit nothing, and buttons other than left and right are ignored.
    if (t < 0) return;
    if (event->button() == Qt::RightButton)
        emit tileContextMenu(m_tiles[t].position, event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        emit tileClicked(m_tiles[t].position);
}

void ThumbnailPane::mouseDoubleClickEvent(QMouseEvent* event) {
    const int t = tileAt(event->position().toPoint());
    if (t >= 0 && event->button() == Qt::LeftButton) emit tileDoubleClicked(m_tiles[t].position);
}

void ThumbnailPane::wheelEvent(QWheelEvent* event) {
    // The wheel anywhere over the tiles scrolls the page as the bar does.
    QApplication::sendEvent(m_bar, event);
}
