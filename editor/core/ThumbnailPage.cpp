/*
 * Pages the thumbnail pane and lays out its tiles. It works out which photo numbers the active
 * photo's page holds, how many tiles fit in a row, where each tile's body sits, and how far the
 * page must scroll.
 */
#include "editor/core/ThumbnailPage.h"

#include <algorithm>

// Photo numbers here are 0-based. Active photo 7, page size 5 and 8 photos give first 5, last 7
// and active tile 1. With no photos it gives first 0 and last -1, so tileCount() is 0.
ThumbnailPage ThumbnailPageOf(int activePosition, int photoCount, int pageSize) {
    pageSize = std::max(1, pageSize);
    const int a = std::clamp(activePosition, 1, std::max(1, photoCount));
    ThumbnailPage page;
    page.first = pageSize * ((a - 1) / pageSize);
    page.last = std::min(page.first + pageSize - 1, photoCount - 1);
    page.activeTile = (a - 1) % pageSize;
    return page;
}

int ThumbnailColumns(int paneWidth, int scrollBarWidth) {
    return std::max(1, (paneWidth - scrollBarWidth - 10) / (kTileWidth + 5));
}

QRect ThumbnailTileRect(int tile, int columns, int scroll) {
    const int left = (tile % columns) * (kTileWidth + 10) + 5;
    const int top = (tile / columns) * (kTileHeight + 10) + 5 - scroll;
    return {left, top, kTileWidth, kTileHeight};
}

int ThumbnailScrollRange(int tileCount, int columns, int paneHeight) {
    if (tileCount <= 0) return 0;
    const QRect last = ThumbnailTileRect(tileCount - 1, columns, 0);
    // With 5 tiles in 2 columns the last tile's top is 299, so the page reaches 436 pixels; a
    // 300-pixel pane then scrolls 136.
    const int reach = last.top() + kTileHeight - ThumbnailTileRect(0, columns, 0).top() + 5;
    return std::max(0, reach - paneHeight);
}
