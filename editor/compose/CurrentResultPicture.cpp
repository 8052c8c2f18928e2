/*
 * Makes and reads one photo's result picture for printing. It creates the album folders, builds
 * the background at the rounded design size, runs MakeOneResultPicture with a single job, and then
 * reads the file named by the photo's ResultPictureFileName from the result picture folder. The
 * category's stale flag is raised for the run when the album background changed, and is put back
 * to its earlier value after the run, whether it succeeds or throws. Failures of the making steps
 * are caught and returned in `error`.
 */
#include "editor/compose/CurrentResultPicture.h"

#include "editor/compose/AlbumBackground.h"
#include "editor/compose/ResultPictures.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "picture/PictureFile.h"
#include "picture/Rounding.h"
#include "util/QuoralisError.h"

CurrentResultPicture ResultPictureForPrint(clsAlbum& album, clsCategory& category, clsPhoto& photo) {
    CurrentResultPicture out;
    const QString savePath = album.SavePath();
    const int width = roundHalfEven(album.DesignScreenWidth());
    const int height = roundHalfEven(album.DesignScreenHeight());
    // A side that rounds below 1, such as a design width of 0.4, is refused before any folder is
    // made.
    if (savePath.isEmpty() || width < 1 || height < 1) {
        out.error = QStringLiteral("the album has no folder or no design screen size");
        return out;
    }
    ResultPictureRun run;
    run.jobs = 1;
    // A changed album background leaves every photo stale until the next album run; the
    // category's own flag is what the photo run looks at, so it stands in for it meanwhile.
    const bool categoryStale = category.HadModifyDisplayAreaOrFrame();
    try {
        albumfolder::MakeAlbumFolders(savePath);
        const QImage background = GetAlbumBackgroundPicture(album, width, height);
        if (album.HadModifyBackground()) category.setHadModifyDisplayAreaOrFrame(true);
        MakeOneResultPicture(&album, &category, &photo, background, run, QStringLiteral("the photo"));
    } catch (const std::exception& error) {
        category.setHadModifyDisplayAreaOrFrame(categoryStale);
        out.error = describeError(error);
        return out;
    }
    category.setHadModifyDisplayAreaOrFrame(categoryStale);
    // `made` is set before the failure checks, so a run that made a picture but also reported a
    // problem still tells the caller the album changed.
    out.made = run.report.made > 0;
    if (!run.report.failures.empty()) {
        out.error = run.report.failures.front().reason;
        return out;
    }
    // A photo counted as having no objects gets this error instead of an attempt to read a file
    // that was never made.
    if (run.report.withoutObjects > 0) {
        out.error = QStringLiteral("the photo holds no objects, so it has no picture");
        return out;
    }
    const QString path =
        albumfolder::albumFilePath(savePath, albumfolder::kResultPicture, photo.ResultPictureFileName());
    // An empty path means the stored name was refused; the picture stays null and the message then
    // names the bare stored name.
    out.picture = path.isEmpty() ? QImage() : loadPictureFile(path).picture;
    if (out.picture.isNull())
        out.error = QStringLiteral("its result picture %1 cannot be read")
                        .arg(path.isEmpty() ? photo.ResultPictureFileName() : path);
    return out;
}
