#include "editor/windows/ThumbnailPane.h"

#include "editor/core/ThumbnailPage.h"
#include "picture/clsDC.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

ThumbnailPane::ThumbnailPane(QWidget* parent) : QWidget(parent), m_tiles(1) {
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("V"));
    m_bar->setEnabled(false);
    connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    setAutoFillBackground(true);
    setMinimumSize(40, 40);
}

int ThumbnailPane::columns() const {
    return ThumbnailColumns(width(), m_bar->width());
}

void ThumbnailPane::showPage(const std::vector<ThumbnailTileContent>& tiles, int activeTile,
                             const ThumbnailColours& colours) {
    m_colours = colours;
    if (m_tiles.size() < tiles.size()) m_tiles.resize(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        Tile& tile = m_tiles[t];
        if (tile.file != tiles[t].file) {
            // A file that cannot be read leaves the tile's previous picture.
            const QImage picture =
                tiles[t].file.isEmpty() ? QImage() : clsDC().getOriginPictureFromPicFile(tiles[t].file);
            ++m_loads;
            if (!picture.isNull() || tile.file.isEmpty()) tile.picture = picture;
            tile.file = tiles[t].file;
        }
        tile.caption = tiles[t].caption;
        tile.position = tiles[t].position;
    }
    for (std::size_t t = tiles.size(); t < m_tiles.size(); ++t)
        m_tiles[t] = Tile{};
    m_visible = int(tiles.size());
    m_active = m_visible > 0 ? std::clamp(activeTile, 0, m_visible - 1) : -1;
    updateScrollRange();
    bringActiveIntoView();
    update();
}

void ThumbnailPane::clearTiles() {
    for (Tile& tile : m_tiles)
        tile = Tile{};
    m_visible = 0;
    m_active = -1;
    m_selected.clear();
    updateScrollRange();
    update();
}

void ThumbnailPane::markSelected(const QSet<int>& positions) {
    if (positions == m_selected) return;
    m_selected = positions;
    update();
}

bool ThumbnailPane::tileSelected(int tile) const {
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
    QRect body = ThumbnailTileRect(tile, columns(), m_bar->value());
    if (tile == m_active) body.translate(3, 3);
    return body;
}

void ThumbnailPane::updateScrollRange() {
    const int range = ThumbnailScrollRange(m_visible, columns(), height());
    m_bar->setRange(0, range);
    m_bar->setSingleStep(std::min(kTileHeight + 10, std::max(1, range)));
    m_bar->setPageStep(std::min(height(), std::max(1, range)));
    m_bar->setEnabled(range > 0);
    if (range == 0) m_bar->setValue(0);
}

void ThumbnailPane::bringActiveIntoView() {
    if (m_active < 0) return;
    const QRect body = ThumbnailTileRect(m_active, columns(), m_bar->value());
    if (body.top() + kTileHeight > height() && m_bar->isEnabled())
        m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + body.top() + kTileHeight - height()));
    else if (body.top() < 0)
        m_bar->setValue(std::max(m_bar->minimum(), m_bar->value() + body.top() - 5));
}

void ThumbnailPane::resizeEvent(QResizeEvent*) {
    m_bar->setGeometry(width() - m_bar->sizeHint().width(), 0, m_bar->sizeHint().width(), height());
    updateScrollRange();
}

void ThumbnailPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int cols = columns();
    for (int t = 0; t < m_visible; ++t) {
        const QRect home = ThumbnailTileRect(t, cols, m_bar->value());
        const QRect body = tileBody(t);
        if (t != m_active) p.fillRect(home.translated(3, 3), m_colours.shadow);
        // Selected tiles share the pressed colour but stay raised; only the active one is pressed.
        p.fillRect(body, t == m_active || tileSelected(t) ? m_colours.pressed : m_colours.body);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(body.adjusted(0, 0, -1, -1));
        const QRect caption(body.left() + 3, body.bottom() + 1 - kTileCaptionHeight - 3, kTileWidth - 6,
                            kTileCaptionHeight);
        const QRect picture(body.left() + 3, body.top() + 3, kTileWidth - 6, caption.top() - body.top() - 3);
        if (!m_tiles[t].picture.isNull()) p.drawImage(picture, m_tiles[t].picture);
        p.fillRect(caption, m_colours.captionBack);
        p.setPen(m_colours.captionText);
        p.drawText(caption, Qt::AlignCenter,
                   p.fontMetrics().elidedText(m_tiles[t].caption, Qt::ElideRight, caption.width() - 2));
    }
}

int ThumbnailPane::tileAt(const QPoint& pos) const {
    for (int t = 0; t < m_visible; ++t)
        if (tileBody(t).contains(pos)) return t;
    return -1;
}

void ThumbnailPane::mousePressEvent(QMouseEvent* event) {
    const int t = tileAt(event->position().toPoint());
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
