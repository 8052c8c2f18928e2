#pragma once

#include "editor/core/RunReport.h"

#include <QString>

namespace demo {

// Builds the demo album in `folder` (made when missing; it must hold no album yet) from
// pictures this project draws itself: three categories of imported photos, album and
// category covers, a tiled background picture, a frame with a mask colour, a text object
// with a field placeholder on every photo and a rotated, half-transparent picture object.
// Returns the path of its "album.vq2". Failures raise QuoralisError.
QString BuildDemoAlbum(const QString& folder, const ProgressCallback& progress = {});

} // namespace demo
