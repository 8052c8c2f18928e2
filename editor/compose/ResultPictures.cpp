#include "editor/compose/ResultPictures.h"

#include "editor/compose/AlbumBackground.h"
#include "editor/compose/AlbumFiles.h"
#include "editor/compose/PhotoCompositor.h"
#include "editor/compose/RenderPipeline.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/ElementText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <memory>

namespace {

void fail(ResultPictureRun& run, const QString& where, const QString& reason) {
    run.report.failures.push_back({where.isEmpty() ? QStringLiteral("photo") : where, reason});
}

QSize designSize(const clsAlbum& album) {
    return {roundHalfEven(album.DesignScreenWidth()), roundHalfEven(album.DesignScreenHeight())};
}

// JPEG through the toolkit, which reports nothing: whether the file is there afterwards is
// the only sign of success, so any older file is deleted first. `path` is resolved already,
// so workers call this without the model.
bool writeJpegFile(const QImage& picture, const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo old(path);
    if (old.isDir() || ((old.exists() || old.isSymLink()) && !QFile::remove(path))) return false;
    if (picture.isNull()) return false;
    clsDC().SavePictureAsFile(picture, path, QStringLiteral("jpg"));
    return QFileInfo(path).isFile();
}

bool writeJpeg(const QImage& picture, const QString& savePath, const QString& folder, const QString& name) {
    if (savePath.isEmpty()) return false;
    return writeJpegFile(picture, albumfolder::albumFilePath(savePath, folder, name));
}

// One photo's pixel work: compose, then write the result picture and, when asked, the
// thumbnail. Plain data in and out; runs on a worker.
struct PhotoRenderJob {
    PhotoComposeJob compose;
    QString resultPath;
    QString thumbnailPath; // empty: no thumbnail from this photo
    QSize thumbnailSize;
};

struct RenderedPhoto {
    PhotoComposeResult compose;
    bool resultWritten = false;
    bool thumbnailTried = false;
    bool thumbnailWritten = false;
};

QImage thumbnailOf(const QImage& picture, QSize size) {
    return clsDC().GetScalePictureFromObj(picture, size.width(), size.height());
}

RenderedPhoto renderPhoto(const PhotoRenderJob& job, PictureBufferPool* pool) {
    RenderedPhoto out;
    try {
        out.compose = composePhoto(job.compose, pool);
        if (!out.compose.problems.isEmpty()) return out;
        out.resultWritten = writeJpegFile(out.compose.picture, job.resultPath);
        if (out.resultWritten && !job.thumbnailPath.isEmpty()) {
            out.thumbnailTried = true;
            out.thumbnailWritten =
                writeJpegFile(thumbnailOf(out.compose.picture, job.thumbnailSize), job.thumbnailPath);
        }
    } catch (const std::exception& error) {
        // A surface too large for memory, say: the photo fails, the run goes on.
        out.compose.problems << describeError(error);
    }
    return out;
}

// The run's pipeline; made here, and finished by finish() or dropped on the way out, when
// the caller brought none.
class PipelineScope {
public:
    explicit PipelineScope(ResultPictureRun& run) : m_run(run), m_own(!run.pipeline) {
        if (m_own)
            m_run.pipeline =
                std::make_shared<RenderPipeline>(m_run.jobs > 0 ? m_run.jobs : defaultRenderWorkers());
    }
    ~PipelineScope() {
        if (m_own) m_run.pipeline.reset();
    }
    RenderPipeline& pipeline() { return *m_run.pipeline; }
    void finish() {
        if (m_own) m_run.pipeline->finish();
    }

private:
    ResultPictureRun& m_run;
    bool m_own;
};

// A change to the run's report or progress, made in album order.
void later(ResultPictureRun& run, std::function<void()> change) {
    run.pipeline->add({}, std::move(change));
}

// A photo copied into another category shares its original's result picture file (and an
// album from elsewhere may hold such pairs). One file cannot show two photos, so every name
// that several photos carry is remade for the first of them and replaced for the others.
QSet<QString> sharedResultNames(clsAlbum& album) {
    QHash<QString, int> uses;
    // Read from the texts, so that categories and photos need not be loaded for it.
    auto count = [&](const QString& text) {
        for (const QString& name : elementtext::allValues(text, QStringLiteral("PTRF")))
            if (!name.isEmpty()) ++uses[name.toLower()];
    };
    count(album.FrontCover()->ObjectString());
    count(album.BackCover()->ObjectString());
    if (album.colCategory())
        for (const auto& category : *album.colCategory())
            count(category->ObjectString());
    QSet<QString> shared;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1) shared.insert(it.key());
    return shared;
}

QString photoTitle(const clsPhoto& photo) {
    try {
        return photo.getDescValue(QStringLiteral("Title")).trimmed();
    } catch (const QuoralisError&) {
        return {};
    }
}

QString photoPlace(const clsCategory& category, int position, const clsPhoto& photo) {
    const QString title = photoTitle(photo);
    QString place = QStringLiteral("category \"%1\" photo %2").arg(category.CategoryName()).arg(position);
    if (!title.isEmpty()) place += QStringLiteral(" \"%1\"").arg(title);
    return place;
}

void makeOrClearCover(clsAlbum& album, clsCategory& category, clsPhoto& cover, const QImage& background,
                      ResultPictureRun& run, const QString& where, const QImage* frame) {
    if (PhotoHoldsObjects(cover))
        MakeOneResultPicture(&album, &category, &cover, background, run, where, frame);
    else
        ClearCoverPicture(album, cover);
}

void advanceProgress(ResultPictureRun& run) {
    ++run.progressValue;
    if (!run.progress) return;
    const int percent = run.progressMaximum > 0 ? run.progressValue * 100 / run.progressMaximum : 100;
    run.progress(run.progressValue, run.progressMaximum,
                 QStringLiteral("Prepare file ...(%1%)").arg(percent));
}

} // namespace

void ClearCoverPicture(clsAlbum& album, clsPhoto& cover) {
    albumfolder::ReleaseAlbumFile(cover.ThumbnailPictureFileName(), album.SavePath());
    removeAlbumFile(album.SavePath(), albumfolder::kResultPicture, cover.ResultPictureFileName());
}

void MakeOneResultPicture(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                          const QImage& backGroundPicture, ResultPictureRun& run, const QString& where,
                          const QImage* preparedFrame) {
    if (!album || !category || !photo) return;
    PipelineScope scope(run);
    const QString savePath = album->SavePath();
    const QSize canvas = designSize(*album);
    if (savePath.isEmpty() || canvas.isEmpty()) {
        later(run, [&run, where] {
            fail(run, where, QStringLiteral("the album has no folder or no design screen size"));
        });
        scope.finish();
        return;
    }

    QString resultName = photo->ResultPictureFileName();
    bool stale = category->HadModifyDisplayAreaOrFrame();
    if (!albumfolder::isBareFileName(resultName)) {
        resultName = photo->RenewResultPictureFileName();
        stale = true;
    } else if (run.sharedResultNames.contains(resultName.toLower())) {
        if (run.claimedResultNames.contains(resultName.toLower()))
            resultName = photo->RenewResultPictureFileName();
        run.claimedResultNames.insert(resultName.toLower());
        stale = true;
    }
    if (!stale && albumFileExists(savePath, albumfolder::kResultPicture, resultName)) {
        later(run, [&run] { ++run.report.upToDate; });
        scope.finish();
        return;
    }

    const bool loadedHere = !photo->isLayerLoaded();
    if (loadedHere) {
        try {
            photo->LoadLayer();
        } catch (const std::exception& error) {
            // Writing back only the readable layers would lose the rest: leave the photo's
            // text untouched and report it.
            photo->setcolLayer(nullptr);
            removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
            later(run, [&run, where, reason = describeError(error)] {
                fail(run, where, QStringLiteral("its layers cannot be read: %1").arg(reason));
            });
            scope.finish();
            return;
        }
    }
    // Saves and releases the layers loaded here; false, reported, when that fails.
    auto release = [&run, photo, loadedHere, where] {
        if (!loadedHere) return true;
        try {
            photo->SaveAndReleaseLayer();
            return true;
        } catch (const std::exception& error) {
            fail(run, where, QStringLiteral("its layers could not be saved: %1").arg(describeError(error)));
            return false;
        }
    };

    if (!PhotoHoldsObjects(*photo)) {
        later(run, [&run, release] {
            release();
            ++run.report.withoutObjects;
        });
        scope.finish();
        return;
    }

    auto binding = std::make_shared<PhotoComposeBinding>();
    auto job = std::make_shared<PhotoRenderJob>();
    try {
        const QImage frame = preparedFrame ? *preparedFrame : PrepareFramePicture(*album, *category, canvas);
        job->compose =
            makePhotoComposeJob(album, category, photo, backGroundPicture, canvas, frame, *binding);
    } catch (const std::exception& error) {
        // A frame or text far larger than any screen: the photo cannot be drawn.
        removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
        later(run, [&run, where, release, reason = describeError(error)] {
            release();
            fail(run, where, QStringLiteral("it cannot be drawn: %1").arg(reason));
        });
        scope.finish();
        return;
    }
    job->resultPath = albumfolder::albumFilePath(savePath, albumfolder::kResultPicture, resultName);
    job->thumbnailSize = run.thumbnailSize;
    // Copies of a photo share its thumbnail: the first photo that finds it missing makes it.
    const QString thumbnailName = photo->ThumbnailPictureFileName();
    if (albumfolder::isBareFileName(thumbnailName) &&
        !run.claimedThumbnails.contains(thumbnailName.toLower()) &&
        !albumFileExists(savePath, albumfolder::kMainAlbum, thumbnailName)) {
        run.claimedThumbnails.insert(thumbnailName.toLower());
        job->thumbnailPath = albumfolder::albumFilePath(savePath, albumfolder::kMainAlbum, thumbnailName);
    }

    auto out = std::make_shared<RenderedPhoto>();
    PictureBufferPool* pool = &scope.pipeline().pool();
    scope.pipeline().add(
        [job, out, pool] { *out = renderPhoto(*job, pool); },
        [&run, job, out, binding, release, savePath, resultName, thumbnailName, where] {
            applyPhotoComposeResult(*binding, job->compose, out->compose);
            if (!out->compose.problems.isEmpty() || !out->resultWritten) {
                release();
                removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
                fail(run, where,
                     !out->compose.problems.isEmpty()
                         ? out->compose.problems.join(QStringLiteral("; "))
                         : QStringLiteral("its result picture %1 could not be written").arg(job->resultPath));
                return;
            }
            bool thumbnailWritten = out->thumbnailWritten;
            // An earlier copy of the photo was to make the shared thumbnail and
            // did not: this one makes it, as a run photo by photo would.
            if (!out->thumbnailTried && albumfolder::isBareFileName(thumbnailName) &&
                !albumFileExists(savePath, albumfolder::kMainAlbum, thumbnailName)) {
                out->thumbnailTried = true;
                thumbnailWritten = writeJpeg(thumbnailOf(out->compose.picture, job->thumbnailSize), savePath,
                                             albumfolder::kMainAlbum, thumbnailName);
            }
            if (out->thumbnailTried) {
                if (thumbnailWritten) {
                    ++run.report.thumbnails;
                } else {
                    fail(run, where, QStringLiteral("its thumbnail could not be written"));
                }
            }
            release();
            ++run.report.made;
        });
    scope.finish();
}

void MakeAllResultPictureInCategory(clsAlbum* album, clsCategory* category, const QImage& backGroundPicture,
                                    ResultPictureRun& run) {
    if (!album || !category) return;
    PipelineScope scope(run);
    const QString name = QStringLiteral("category \"%1\"").arg(category->CategoryName());
    const bool loadedHere = !category->isPhotoLoaded();
    if (loadedHere) category->LoadPhoto();
    // Failures are applied in album order too: counted when the category's first result is.
    auto failuresBefore = std::make_shared<std::size_t>(0);
    later(run, [&run, failuresBefore] { *failuresBefore = run.report.failures.size(); });

    QImage frame;
    bool drawable = true;
    try {
        frame = PrepareFramePicture(*album, *category, designSize(*album));
    } catch (const std::exception& error) {
        // Without its frame no photo of the category would come out right.
        drawable = false;
        later(run, [&run, name, reason = describeError(error)] {
            fail(run, name, QStringLiteral("its frame cannot be drawn: %1").arg(reason));
        });
    }
    if (drawable) {
        makeOrClearCover(*album, *category, *category->BackCover(), backGroundPicture, run,
                         name + " back cover", &frame);
        makeOrClearCover(*album, *category, *category->FrontCover(), backGroundPicture, run,
                         name + " front cover", &frame);
    }

    const auto& photos = category->colPhoto();
    for (int position = 1; photos && position <= photos->Count(); ++position) {
        clsPhoto* photo = photos->Item(position).get();
        if (drawable)
            MakeOneResultPicture(album, category, photo, backGroundPicture, run,
                                 photoPlace(*category, position, *photo), &frame);
        later(run, [&run] { advanceProgress(run); });
    }

    later(run, [&run, category, loadedHere, name, failuresBefore] {
        // A picture that failed is stale still: the next run must make the category again.
        if (run.report.failures.size() == *failuresBefore) category->setHadModifyDisplayAreaOrFrame(false);
        if (!loadedHere) return;
        try {
            category->SaveAndReleasePhoto();
        } catch (const std::exception& error) {
            fail(run, name, QStringLiteral("its photos could not be saved: %1").arg(describeError(error)));
        }
    });
    scope.finish();
}

RunReport MakeAllResultPictureInAlbum(clsAlbum* album, ResultPictureRun run) {
    if (!album) return run.report;
    const QString savePath = album->SavePath();
    const QSize canvas = designSize(*album);
    if (savePath.isEmpty() || canvas.width() < 1 || canvas.height() < 1) {
        fail(run, QStringLiteral("album"),
             QStringLiteral("the album has no folder or no design screen size"));
        return run.report;
    }

    QImage background;
    try {
        background = GetAlbumBackgroundPicture(*album, canvas.width(), canvas.height());
    } catch (const std::exception& error) {
        fail(run, QStringLiteral("album background"), describeError(error));
        return run.report;
    }
    QDir().mkpath(resolvePathCase(savePath + albumfolder::kResultPicture));

    run.progressMaximum = album->CountPhoto();
    run.progressValue = 0;
    run.sharedResultNames = sharedResultNames(*album);
    run.claimedResultNames.clear();
    run.claimedThumbnails.clear();

    for (clsPhoto* cover : {album->BackCover().get(), album->FrontCover().get()}) {
        if (PhotoHoldsObjects(*cover)) {
            if (!albumFileExists(savePath, albumfolder::kResultPicture, cover->ResultPictureFileName()))
                album->setHadModifyBackground(true);
        } else {
            ClearCoverPicture(*album, *cover);
        }
    }

    const std::size_t failuresBefore = run.report.failures.size();
    if (!writeJpeg(background, savePath, albumfolder::kResultPicture, kAlbumBackgroundFile))
        fail(run, QStringLiteral("album background"),
             QStringLiteral("%1 could not be written").arg(kAlbumBackgroundFile));

    // The album covers fill the whole screen and have no frame. Their photos are applied after
    // the walk, so the scratch category lives as long as the run's pipeline.
    clsCategory whole;
    whole.setDisplayArea_XPercent(0);
    whole.setDisplayArea_YPercent(0);
    whole.setDisplayArea_WPercent(1);
    whole.setDisplayArea_HPercent(1);
    {
        PipelineScope scope(run);
        const auto& categories = album->colCategory();
        if (album->HadModifyBackground()) {
            const QImage noFrame;
            makeOrClearCover(*album, whole, *album->BackCover(), background, run,
                             QStringLiteral("album back cover"), &noFrame);
            makeOrClearCover(*album, whole, *album->FrontCover(), background, run,
                             QStringLiteral("album front cover"), &noFrame);
            for (int i = 1; categories && i <= categories->Count(); ++i) {
                categories->Item(i)->setHadModifyDisplayAreaOrFrame(true);
                MakeAllResultPictureInCategory(album, categories->Item(i).get(), background, run);
            }
            later(run, [&run, album, failuresBefore] {
                if (run.report.failures.size() == failuresBefore) album->setHadModifyBackground(false);
            });
        } else {
            for (int i = 1; categories && i <= categories->Count(); ++i)
                MakeAllResultPictureInCategory(album, categories->Item(i).get(), background, run);
        }
        scope.finish();
    }

    try {
        if (run.saveAlbum)
            run.saveAlbum(*album);
        else
            albumfile::saveAlbumFile(*album, resolvePathCase(savePath + albumfolder::kAlbumFile));
        run.report.albumSaved = true;
    } catch (const std::exception& error) {
        run.report.albumSaveError = describeError(error);
    }
    return run.report;
}
