#pragma once

#include "editor/core/RunReport.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class clsAlbum;
class clsCategory;
class clsPhoto;
class RenderPipeline;

// The picture element of the main window's first thumbnail tile (153 x 137 body, 17 pixel
// caption, 3 pixel margins): the size imported and missing thumbnails are made at.
inline constexpr QSize kThumbnailCellSize{147, 114};

// What a result picture run carries from photo to photo, and what it found.
struct ResultPictureRun {
    // Photos composed at the same time, on worker threads: 0 for one per processor core.
    // Files, album text and report are the same for any number.
    int jobs = 0;
    QSize thumbnailSize = kThumbnailCellSize;
    ProgressCallback progress;
    // Checked before each photo and category: a cancelled run makes no more pictures, keeps
    // what it made, leaves the rest stale for the next run and still saves the album.
    const CancelFlag* cancel = nullptr;
    int progressValue = 0;
    int progressMaximum = 0;
    RunReport report;
    // Saves the album at the end of the album run; by default SavePath + "album.vq2".
    std::function<void(clsAlbum&)> saveAlbum;
    // Result picture names that several photos of the album carry (lower case; copied photos
    // share one), and those of them this run has already given to one photo.
    QSet<QString> sharedResultNames;
    QSet<QString> claimedResultNames;
    // Thumbnail names (lower case) a photo of this run was given to make.
    QSet<QString> claimedThumbnails;
    // The workers of the run in progress; made by the run itself.
    std::shared_ptr<RenderPipeline> pipeline;
};

// Makes the photo's result picture (and its thumbnail when missing) unless the picture
// exists and the category's display area and frame are unchanged. A photo with no object
// gets nothing. A failed photo is reported in run.report with `where`, and is left without
// a result picture, so the next run tries it again. `preparedFrame` is the category's frame
// at the design size when the caller prepared it already. Inside a run the picture is made
// on a worker and its outcome applied later, in album order; called alone, it is done on
// return.
void MakeOneResultPicture(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                          const QImage& backGroundPicture, ResultPictureRun& run, const QString& where = {},
                          const QImage* preparedFrame = nullptr);

// An empty cover shows nothing: its thumbnail leaves the picture store (counted release)
// and its result picture is deleted.
void ClearCoverPicture(clsAlbum& album, clsPhoto& cover);

// The category's covers and photos, with progress; clears HadModifyDisplayAreaOrFrame.
void MakeAllResultPictureInCategory(clsAlbum* album, clsCategory* category, const QImage& backGroundPicture,
                                    ResultPictureRun& run);

// The album run: background file, album covers, every category, then the album is saved.
RunReport MakeAllResultPictureInAlbum(clsAlbum* album, ResultPictureRun run = {});
