#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

namespace demo {

// Pictures the demo album is built from. All of them are drawn here, so the
// demo carries no outside photos. `index` varies colours and shapes; the same
// index always gives the same picture.

// A landscape: sky gradient, sun or moon, layered hills and a caption strip.
QImage makeLandscapePicture(int index, QSize size);

// Circles, bars and polygons over a diagonal gradient.
QImage makeAbstractPicture(int index, QSize size);

// A seamless tile for the album background (drawn tiled behind every photo).
QImage makeBackgroundTile(QSize size);

// An ornamental frame whose inner window and outer corners are `maskColor`
// (0x00BBGGRR), so the compositor lets the photo show through there.
QImage makeFramePicture(QSize size, std::uint32_t maskColor);

// A star sticker on a `maskColor` ground, meant as a rotated, half-transparent
// picture object.
QImage makeStickerPicture(QSize size, std::uint32_t maskColor);

// 0x00BBGGRR, the colour form the album stores, as a Qt colour.
QColor colorFromBgr(std::uint32_t bgr);

} // namespace demo
