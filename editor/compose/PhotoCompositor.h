#pragma once

#include "editor/compose/PhotoComposeJob.h"

#include <QImage>
#include <QSize>
#include <QStringList>

class clsAlbum;
class clsCategory;
class clsLayer;
class clsObjectInLayer;
class clsPhoto;

// True for the layer painted last, over the frame, on the whole picture: its trimmed name
// is "TOP LAYER" in any case.
bool isTopLayer(const clsLayer& layer);

// True when some layer of the photo holds an object. Loads the layers for the check and
// releases them again when they were not loaded.
bool PhotoHoldsObjects(clsPhoto& photo);

// The category's frame picture for a canvas of the given size: scaled to the frame
// rectangle and snapped to its mask colour; null when the category has no frame file.
QImage PrepareFramePicture(clsAlbum& album, clsCategory& category, QSize canvas);

// Drops every object's prepared picture: they were made for another canvas size.
void ClearPreparedPictures(clsPhoto& photo);

// The photo (layers loaded) composed at the album's design size, as its result picture is,
// whatever size the photo editor's canvas has. Prepared pictures are dropped before and
// after, since they belong to a canvas size.
QImage ComposeAtDesignSize(clsAlbum& album, clsCategory& category, clsPhoto& photo, const QImage& background);

// The model's objects a compose job was made from, in the job's order, so that the paint's
// outcomes go back to them.
struct PhotoComposeBinding {
    std::vector<clsObjectInLayer*> areaObjects;
    std::vector<clsObjectInLayer*> topObjects;
};

// Reads one photo's composition out of the model (layers loaded): positions from the canvas
// size, texts rendered, every object as plain data. `frame` is the prepared frame, null for
// none or hidden. Runs on the model's thread.
PhotoComposeJob makePhotoComposeJob(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                                    const QImage& backGroundPicture, QSize canvas, const QImage& frame,
                                    PhotoComposeBinding& binding);

// Gives the objects what their paint prepared (prepared picture, source size, corners), as a
// paint through the model would. Runs on the model's thread.
void applyPhotoComposeResult(const PhotoComposeBinding& binding, const PhotoComposeJob& job,
                             const PhotoComposeResult& result);

// Composes one photo: the album background, the display area with the photo's layers in
// order, the category frame, then the top layer over the whole picture. The photo editor
// holds one of these per open photo; the result picture run makes one per photo with the
// canvas at the design size. The photo's layers must be loaded.
class PhotoCompositor {
public:
    // Hands over the inputs; the background is of the design size. The frame is prepared
    // here for the canvas unless the caller passes one it prepared for this canvas size.
    void init(clsAlbum* album, clsCategory* category, clsPhoto* photo, const QImage& backGroundPicture,
              QSize canvas, const QImage* preparedFrame = nullptr);
    // After the canvas changed size.
    void setCanvasSize(QSize canvas);

    bool hasFrame() const { return !m_frame.isNull(); }
    // The editor's "Hide Frame" switch.
    bool HideFrame = false;

    // Composes and returns the picture (also kept as canvasPicture()).
    QImage PaintPhoto();
    // PaintPhoto in three steps, so that the pixel work (composePhoto on the job) can run on
    // another thread while the model is left alone: the job, then its result taken over.
    PhotoComposeJob beginPaint(PhotoComposeBinding& binding);
    const QImage& endPaint(const PhotoComposeBinding& binding, const PhotoComposeJob& job,
                           const PhotoComposeResult& result);
    bool PaintOver() const { return m_paintOver; }
    const QImage& canvasPicture() const { return m_canvas; }
    QSize canvasSize() const { return m_canvasSize; }

    // What went wrong in the last composition: objects whose picture could not be read or
    // whose painting failed. Such objects are left out of the picture.
    const QStringList& problems() const { return m_problems; }

private:
    clsAlbum* m_album = nullptr;
    clsCategory* m_category = nullptr;
    clsPhoto* m_photo = nullptr;
    QImage m_background;
    QImage m_frame;
    QImage m_canvas;
    QSize m_canvasSize;
    bool m_paintOver = true;
    QStringList m_problems;
};
