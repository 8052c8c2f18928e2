#pragma once

#include "editor/core/PictureLibrary.h"

#include <QString>
#include <array>
#include <optional>

class clsAlbum;
class clsCategory;

// Decorating an album from the libraries without windows, over the drivers' own choice
// functions: what "quoralis background", "frame" and "add-object" and the demo album do.
namespace library {

// A library picture given as "Category/File" (the category's folder or shown name) or as a
// path of a file inside the library: its full path, or "" with the reason.
QString LibraryPicturePath(Kind kind, const QString& name, QString* error);

struct BackgroundRequest {
    std::optional<QString> picture; // a library file's full path; "" for none
    std::optional<qint32> color;    // 0x00BBGGRR
    std::optional<int> style;       // 0 tile, 1 centre, 2 stretch
    std::optional<float> alpha;     // 0 to 1
};
// Sets the album background; the picture it replaces is released. False with the reason
// (nothing changed then).
bool ApplyBackground(clsAlbum& album, const BackgroundRequest& request, QString* error);

struct FrameRequest {
    std::optional<QString> picture;                  // a frame library file's full path; "" for none
    std::optional<std::array<float, 4>> area, frame; // fractions: left, top, width, height
};
// Sets the category's frame picture (with its frame.ini mask colour and tolerance), display
// area and frame rectangle, and marks its result pictures stale. False with the reason.
bool ApplyFrame(clsAlbum& album, clsCategory& category, const FrameRequest& request, QString* error);

struct ObjectRequest {
    QString picture; // a picture object library file's full path
    QString border;  // a mask library file's full path for its alpha border, or ""
    QString layer = QStringLiteral("Decoration");
    float x = 0.1f, y = 0.1f; // start point, fractions of the display area
    float width = 0;          // fraction of the display area; 0 keeps the natural size
};
// Adds the picture object (mask colour and tolerance from frame.ini) to the layer of every
// photo of the category (the layer is appended where missing); every use is counted in the
// store. Returns the number of photos it was added to, -1 with the reason on failure.
int AddObjectToPhotos(clsAlbum& album, clsCategory& category, const ObjectRequest& request, QString* error);

} // namespace library
