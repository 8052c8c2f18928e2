#pragma once

#include <QImage>

class clsAlbum;

// The album background (colour, picture drawn by its style, opacity) made at the design
// size and scaled to width x height.
QImage GetAlbumBackgroundPicture(clsAlbum& album, int width, int height);
