#pragma once

#include <QColor>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <vector>

class QLabel;
class QScrollBar;
class QToolButton;

// What one tile of the page shows.
struct ThumbnailTileContent {
    QString file;     // full path of the thumbnail file
    QString caption;  // the photo's "Title"
    int position = 0; // 1-based photo position
};

struct ThumbnailColours {
    QColor shadow, body, pressed, captionBack, captionText;
};

// The thumbnail pane `WB`: one page of tiles with the scroll bar `V` at its right edge. A
// tile keeps its picture while it shows the same file, so paging loads at most one page of
// pictures and a refresh of the same page loads none.
class ThumbnailPane : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailPane(QWidget* parent = nullptr);

    void showPage(const std::vector<ThumbnailTileContent>& tiles, int activeTile,
                  const ThumbnailColours& colours);
    void clearTiles();
    // Photos first..last (1-based) of `count` are on the page: past one page, a strip above
    // the tiles names them and steps to the pages before and after.
    void setPaging(int first, int last, int count);
    QWidget* pager() const { return m_pager; }
    // The photos (1-based positions) selected in the list; their tiles take the pressed colour.
    void markSelected(const QSet<int>& positions);
    bool tileSelected(int tile) const;

    int visibleTileCount() const { return m_visible; }
    int pressedTile() const { return m_active; }
    int tilePosition(int tile) const;
    QString tileCaption(int tile) const;
    QImage tilePicture(int tile) const;
    // Tiles created so far (never fewer than one, never destroyed).
    int tilesCreated() const { return int(m_tiles.size()); }
    // Thumbnail files read since the pane was made.
    int pictureLoads() const { return m_loads; }
    QScrollBar* V() const { return m_bar; }
    // The body of a tile in pane coordinates (the pressed one moved onto its shadow).
    QRect tileBody(int tile) const;

signals:
    void tileClicked(int position);
    void tileDoubleClicked(int position);
    void tileContextMenu(int position, const QPoint& globalPos);
    // The page before (-1) or after (+1) is wanted: the buttons, Page Up and Page Down.
    void pageWanted(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Tile {
        QString file;
        QImage picture;
        QString caption;
        int position = 0;
    };
    int columns() const;
    // Where the tiles start: below the page strip when it shows.
    int top() const;
    // The place of tile t before pressing moves it onto its shadow.
    QRect tileHome(int tile) const;
    int tileAt(const QPoint& pos) const;
    void updateScrollRange();
    void bringActiveIntoView();

    std::vector<Tile> m_tiles;
    int m_visible = 0;
    int m_active = -1;
    int m_loads = 0;
    QSet<int> m_selected;
    ThumbnailColours m_colours;
    QScrollBar* m_bar = nullptr;
    QWidget* m_pager = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_pageText = nullptr;
};
