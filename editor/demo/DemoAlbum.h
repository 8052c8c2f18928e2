#pragma once

#include "editor/core/RunReport.h"

#include <QString>

namespace demo {

// Builds the demo album in `folder` (made when missing; it must hold no album yet) from
// pictures this project draws itself: three categories of imported photos, album and
// category covers that fade out through a mask picture, a tiled background, a frame with a
// mask colour and a rotated, half-transparent picture object, all three from the editor's
// shipped libraries (an error when they are not found), and a text object with a field
// placeholder on every photo, and a waltz as its music.
// Returns the path of its "album.vq2". Failures raise QuoralisError.
QString BuildDemoAlbum(const QString& folder, const ProgressCallback& progress = {});

} // namespace demo
