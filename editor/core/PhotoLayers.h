#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class clsAlbum;
class clsCategory;
class clsLayer;
class clsObjectInLayer;
class clsPhoto;

// The photo editor's layer and object commands over the model (layers loaded). Files these
// commands stop using are returned, not released: the editor releases them when it closes,
// so that an undone deletion still finds its picture in the store.

inline constexpr const char* kTopLayerName = "Top Layer";

// The layer list: every layer but the top layer in order, then the top layer, which is
// appended to the photo (Normal) when it has none.
QStringList LayerListNames(clsPhoto& photo);

// "" when added; the reason otherwise ("" and nothing added for a blank name).
QString AddLayer(clsPhoto& photo, const QString& name);

// Moves the layer one place up or down in the layer list. The top layer's place among the
// photo's layers shows nowhere (it is listed and drawn last), so a move passes over it.
// False when the layer is at that end of the list already.
bool MoveLayerInList(clsPhoto& photo, const QString& name, bool up);

// "MAIN" and the top layer stay; the top layer is never moved.
bool CanDeleteLayer(const QString& name);
bool CanMoveLayer(const QString& name);

// The files of the layer's objects (pictures and alpha borders) that are in the store.
QStringList StoreFilesOf(const clsAlbum& album, const clsLayer& layer);
QStringList StoreFilesOf(const clsAlbum& album, const clsObjectInLayer& object);

// Removes the layer named exactly `name`; returns the store files its objects used.
QStringList DeleteLayer(const clsAlbum& album, clsPhoto& photo, const QString& name);

// Removes the object (found by identity) from the layer; returns the store files it used.
QStringList DeleteObject(const clsAlbum& album, clsLayer& layer, const clsObjectInLayer& object);

// Copies a picture file into the store and appends it to the layer as a picture object at
// the start point (0, 0), then gives it its natural size for the canvas. Null when the file
// cannot be stored or read as a picture (nothing is added then).
std::shared_ptr<clsObjectInLayer> AddPictureFromFile(clsAlbum& album, clsCategory& category, clsLayer& layer,
                                                     const QString& file, QSize canvas, QString* error);

// Appends a picture object of a file already in the store (a library picture the driver
// brought in): 0.4 x 0.4 at (0.1, 0.1) with the library's mask colour and tolerance, then
// given its natural size for the canvas.
std::shared_ptr<clsObjectInLayer> AddStoredPictureObject(clsAlbum& album, clsCategory& category,
                                                         clsLayer& layer, const QString& storedName,
                                                         qint32 maskColor, qint32 approximateColor,
                                                         QSize canvas);

// Paints the object once onto nothing to learn its own pixel size, then sets its size
// fractions to show it at that size on the canvas (at most the whole area).
void ApplyNaturalSize(clsAlbum& album, clsCategory& category, clsLayer& layer, clsObjectInLayer& object,
                      QSize canvas);

// The photo's result picture file is removed, so that the next run makes it again.
void MarkResultStale(const clsAlbum& album, clsPhoto& photo);

// The photo's layers as texts, and the layers rebuilt from such texts (prepared pictures
// are not kept): what the editor's undo steps go back and forth between.
QStringList LayerTexts(const clsPhoto& photo);
void RestoreLayers(clsPhoto& photo, const QStringList& texts);

// Store files whose release waits for the editor to close: an undone deletion takes its
// release back, an undone addition adds one.
class PendingReleases {
public:
    void add(const QStringList& files, int times = 1);
    // Releases every waiting file from the album's store; returns the problems.
    QStringList releaseAll(const QString& albumFolder);
    int count(const QString& file) const { return m_counts.value(file); }

private:
    QHash<QString, int> m_counts;
};
