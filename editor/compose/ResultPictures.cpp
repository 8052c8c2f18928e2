#include "editor/compose/ResultPictures.h"

#include "editor/compose/AlbumBackground.h"
#include "editor/compose/PhotoCompositor.h"
#include "editor/compose/PhotoRender.h"
#include "editor/compose/RenderPipeline.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/ElementText.h"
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

bool writeJpeg(const QImage& picture, const QString& savePath, const QString& folder, const QString& name) {
    if (savePath.isEmpty()) return false;
    return writeJpegFile(picture, albumfolder::albumFilePath(savePath, folder, name));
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
    auto count = [&](const auto& owner) {
        try {
            for (const QString& name : elementtext::allValues(owner.ObjectString(), QStringLiteral("PTRF")))
                if (!name.isEmpty()) ++uses[name.toLower()];
        } catch (const std::exception&) {
            // A category whose photos cannot be read makes no pictures in this run either.
        }
    };
    count(*album.FrontCover());
    count(*album.BackCover());
    if (album.colCategory())
        for (const auto& category : *album.colCategory())
            count(*category);
    QSet<QString> shared;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1) shared.insert(it.key());
    return shared;
}

QString photoTitle(const clsPhoto& photo) {
    try {
        return photo.getDescValue(QStringLiteral("Title")).trimmed();
    } catch (const std::exception&) {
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

// True, noted in the report, once the run was asked to stop.
bool stop(ResultPictureRun& run) {
    if (isCancelled(run.cancel)) run.report.cancelled = true;
    return run.report.cancelled;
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
    albumfolder::removeAlbumFile(album.SavePath(), albumfolder::kResultPicture,
                                 cover.ResultPictureFileName());
}

namespace {

// One photo on its way through a run: where the report names it, and its layers, which are
// saved and released again when this run loaded them.
struct PhotoInRun {
    ResultPictureRun& run;
    clsPhoto* photo;
    QString where;
    QString savePath;
    QString resultName;
    bool loadedHere = false;

    // False, reported, when the layers loaded here could not be saved.
    bool release() const {
        if (!loadedHere) return true;
        try {
            photo->SaveAndReleaseLayer();
            return true;
        } catch (const std::exception& error) {
            fail(run, where, QStringLiteral("its layers could not be saved: %1").arg(describeError(error)));
            return false;
        }
    }
    // The photo has no result picture: the next run makes it again.
    void failWithoutPicture(const QString& reason) const {
        release();
        albumfolder::removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
        fail(run, where, reason);
    }
};

// The name the photo's result picture is written under, and whether it must be made even
// when the file exists: a name that is no bare file name is renewed, and of a name several
// photos share, only the first photo keeps it.
QString resultNameFor(clsPhoto& photo, ResultPictureRun& run, bool& stale) {
    QString name = photo.ResultPictureFileName();
    if (!albumfolder::isBareFileName(name)) {
        stale = true;
        return photo.RenewResultPictureFileName();
    }
    if (run.sharedResultNames.contains(name.toLower())) {
        if (run.claimedResultNames.contains(name.toLower())) name = photo.RenewResultPictureFileName();
        run.claimedResultNames.insert(name.toLower());
        stale = true;
    }
    return name;
}

// Loads the layers unless they are loaded; false, reported in album order, when they cannot
// be read. Writing back only the readable layers would lose the rest, so the photo's text
// is left untouched then.
bool loadLayers(PhotoInRun& p) {
    p.loadedHere = !p.photo->isLayerLoaded();
    if (!p.loadedHere) return true;
    try {
        p.photo->LoadLayer();
        return true;
    } catch (const std::exception& error) {
        p.photo->setcolLayer(nullptr);
        p.loadedHere = false;
        albumfolder::removeAlbumFile(p.savePath, albumfolder::kResultPicture, p.resultName);
        later(p.run, [&run = p.run, where = p.where, reason = describeError(error)] {
            fail(run, where, QStringLiteral("its layers cannot be read: %1").arg(reason));
        });
        return false;
    }
}

// The plain job for a worker; the thumbnail is asked of the first photo of the run that
// finds it missing, since copies of a photo share it.
PhotoRenderJob makeRenderJob(clsAlbum& album, clsCategory& category, const PhotoInRun& p,
                             const QImage& background, QSize canvas, const QImage& frame,
                             PhotoComposeBinding& binding) {
    PhotoRenderJob job;
    job.compose = makePhotoComposeJob(&album, &category, p.photo, background, canvas, frame, binding);
    job.resultPath = albumfolder::albumFilePath(p.savePath, albumfolder::kResultPicture, p.resultName);
    job.thumbnailSize = p.run.thumbnailSize;
    const QString thumbnailName = p.photo->ThumbnailPictureFileName();
    if (albumfolder::isBareFileName(thumbnailName) &&
        !p.run.claimedThumbnails.contains(thumbnailName.toLower()) &&
        !albumfolder::albumFileExists(p.savePath, albumfolder::kMainAlbum, thumbnailName)) {
        p.run.claimedThumbnails.insert(thumbnailName.toLower());
        job.thumbnailPath = albumfolder::albumFilePath(p.savePath, albumfolder::kMainAlbum, thumbnailName);
    }
    return job;
}

// Back on the model's thread, in album order: the objects get what their paint prepared, and
// the report what came of the photo.
void applyRenderedPhoto(const PhotoInRun& p, const PhotoRenderJob& job, RenderedPhoto& out,
                        const PhotoComposeBinding& binding) {
    applyPhotoComposeResult(binding, job.compose, out.compose);
    if (!out.compose.problems.isEmpty()) {
        p.failWithoutPicture(out.compose.problems.join(QStringLiteral("; ")));
        return;
    }
    if (!out.resultWritten) {
        p.failWithoutPicture(
            QStringLiteral("its result picture %1 could not be written").arg(job.resultPath));
        return;
    }
    // An earlier copy of the photo was to make the shared thumbnail and did not: this one
    // makes it, as a run photo by photo would.
    const QString thumbnailName = p.photo->ThumbnailPictureFileName();
    bool thumbnailWritten = out.thumbnailWritten;
    if (!out.thumbnailTried && albumfolder::isBareFileName(thumbnailName) &&
        !albumfolder::albumFileExists(p.savePath, albumfolder::kMainAlbum, thumbnailName)) {
        out.thumbnailTried = true;
        thumbnailWritten = writeJpeg(thumbnailOf(out.compose.picture, job.thumbnailSize), p.savePath,
                                     albumfolder::kMainAlbum, thumbnailName);
    }
    if (out.thumbnailTried) {
        if (thumbnailWritten)
            ++p.run.report.thumbnails;
        else
            fail(p.run, p.where, QStringLiteral("its thumbnail could not be written"));
    }
    p.release();
    ++p.run.report.made;
}

} // namespace

void MakeOneResultPicture(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                          const QImage& backGroundPicture, ResultPictureRun& run, const QString& where,
                          const QImage* preparedFrame) {
    if (!album || !category || !photo) return;
    PipelineScope scope(run);
    const QSize canvas = designSize(*album);
    PhotoInRun p{run, photo, where, album->SavePath(), {}};
    if (p.savePath.isEmpty() || canvas.isEmpty()) {
        later(run, [&run, where] {
            fail(run, where, QStringLiteral("the album has no folder or no design screen size"));
        });
        scope.finish();
        return;
    }

    bool stale = category->HadModifyDisplayAreaOrFrame();
    p.resultName = resultNameFor(*photo, run, stale);
    if (!stale && albumfolder::albumFileExists(p.savePath, albumfolder::kResultPicture, p.resultName)) {
        later(run, [&run] { ++run.report.upToDate; });
    } else if (loadLayers(p)) {
        if (!PhotoHoldsObjects(*photo)) {
            later(run, [p] {
                p.release();
                ++p.run.report.withoutObjects;
            });
        } else {
            auto binding = std::make_shared<PhotoComposeBinding>();
            auto job = std::make_shared<PhotoRenderJob>();
            try {
                const QImage frame =
                    preparedFrame ? *preparedFrame : PrepareFramePicture(*album, *category, canvas);
                *job = makeRenderJob(*album, *category, p, backGroundPicture, canvas, frame, *binding);
            } catch (const std::exception& error) {
                // A frame or text far larger than any screen: the photo cannot be drawn.
                later(run, [p, reason = describeError(error)] {
                    p.failWithoutPicture(QStringLiteral("it cannot be drawn: %1").arg(reason));
                });
                job.reset();
            }
            if (job) {
                auto out = std::make_shared<RenderedPhoto>();
                PictureBufferPool* pool = &scope.pipeline().pool();
                scope.pipeline().add([job, out, pool] { *out = renderPhoto(*job, pool); },
                                     [p, job, out, binding] { applyRenderedPhoto(p, *job, *out, *binding); },
                                     [p](const QString& reason) { p.failWithoutPicture(reason); });
            }
        }
    }
    scope.finish();
}

void MakeAllResultPictureInCategory(clsAlbum* album, clsCategory* category, const QImage& backGroundPicture,
                                    ResultPictureRun& run) {
    if (!album || !category) return;
    PipelineScope scope(run);
    const QString name = QStringLiteral("category \"%1\"").arg(category->CategoryName());
    const bool loadedHere = !category->isPhotoLoaded();
    if (loadedHere) {
        try {
            category->LoadPhoto();
        } catch (const std::exception& error) {
            // The other categories are made all the same; this one stays stale.
            later(run, [&run, name, reason = describeError(error)] {
                fail(run, name, QStringLiteral("its photos cannot be read: %1").arg(reason));
            });
            scope.finish();
            return;
        }
    }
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
    bool stopped = false;
    for (int position = 1; photos && position <= photos->Count(); ++position) {
        if (isCancelled(run.cancel)) {
            stopped = run.report.cancelled = true;
            break;
        }
        clsPhoto* photo = photos->Item(position).get();
        if (drawable)
            MakeOneResultPicture(album, category, photo, backGroundPicture, run,
                                 photoPlace(*category, position, *photo), &frame);
        later(run, [&run] { advanceProgress(run); });
    }

    later(run, [&run, category, loadedHere, name, failuresBefore, stopped] {
        // A picture that failed or was not made is stale still: the next run makes the category again.
        if (run.report.failures.size() == *failuresBefore && !stopped)
            category->setHadModifyDisplayAreaOrFrame(false);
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

    run.progressMaximum = 0;
    if (album->colCategory())
        for (const auto& category : *album->colCategory()) {
            try {
                run.progressMaximum += category->CountPhoto();
            } catch (const std::exception&) {
                // Reported when the run reaches the category.
            }
        }
    run.progressValue = 0;
    run.sharedResultNames = sharedResultNames(*album);
    run.claimedResultNames.clear();
    run.claimedThumbnails.clear();

    for (clsPhoto* cover : {album->BackCover().get(), album->FrontCover().get()}) {
        if (PhotoHoldsObjects(*cover)) {
            if (!albumfolder::albumFileExists(savePath, albumfolder::kResultPicture,
                                              cover->ResultPictureFileName()))
                album->setHadModifyBackground(true);
        } else {
            ClearCoverPicture(*album, *cover);
        }
    }

    const std::size_t failuresBefore = run.report.failures.size();
    if (!writeJpeg(background, savePath, albumfolder::kResultPicture, albumfolder::kAlbumBackgroundFile))
        fail(run, QStringLiteral("album background"),
             QStringLiteral("%1 could not be written").arg(albumfolder::kAlbumBackgroundFile));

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
            for (int i = 1; categories && i <= categories->Count() && !stop(run); ++i) {
                categories->Item(i)->setHadModifyDisplayAreaOrFrame(true);
                MakeAllResultPictureInCategory(album, categories->Item(i).get(), background, run);
            }
            later(run, [&run, album, failuresBefore] {
                if (run.report.failures.size() == failuresBefore && !run.report.cancelled)
                    album->setHadModifyBackground(false);
            });
        } else {
            for (int i = 1; categories && i <= categories->Count() && !stop(run); ++i)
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
