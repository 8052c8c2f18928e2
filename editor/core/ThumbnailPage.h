#pragma once

#include <QRect>

// The page of the thumbnail pane that holds the active photo: `pageSize` consecutive photo
// numbers starting at a multiple of the page size.
struct ThumbnailPage {
    int first = 0;      // photo number of tile 0
    int last = -1;      // photo number of the last tile (first - 1 when there are no photos)
    int activeTile = 0; // tile of the active photo
    int tileCount() const { return last - first + 1; }
};

// activePosition is 1-based; 0 (no active photo) counts as 1.
ThumbnailPage ThumbnailPageOf(int activePosition, int photoCount, int pageSize);

// Tile geometry in pixels: body 153 x 137, caption 17 high, 10 between tiles.
inline constexpr int kTileWidth = 153;
inline constexpr int kTileHeight = 137;
inline constexpr int kTileCaptionHeight = 17;

// Tiles per row for the pane's inner width, at least 1.
int ThumbnailColumns(int paneWidth, int scrollBarWidth);
// The body of tile t, scrolled up by `scroll`.
QRect ThumbnailTileRect(int tile, int columns, int scroll);
// How far the page's tiles reach below the pane (0 when they fit): the scroll range.
int ThumbnailScrollRange(int tileCount, int columns, int paneHeight);
