#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Cameras store a photo as the sensor saw it and record in the EXIF Orientation tag how to
// turn it upright. Every JPEG decode goes through these, so sizes, thumbnails and result
// pictures all see the photo upright.
namespace exiforientation {

// The Orientation value (1 to 8) of a JPEG's EXIF block; 1 (as stored) when there is none or
// it is unreadable.
int readOrientation(const QByteArray& jpeg);

// The upright size of a picture stored at `stored` (5 to 8 exchange width and height).
QSize uprightSize(QSize stored, int orientation);

// The stored size a decode must reach to give at least `upright` once turned.
QSize storedSize(QSize upright, int orientation);

// The picture turned upright.
QImage turnUpright(const QImage& stored, int orientation);

} // namespace exiforientation
