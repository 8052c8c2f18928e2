#include "editor/compose/ResultPictures.h"

#include "editor/compose/AlbumBackground.h"
#include "editor/compose/AlbumFiles.h"
#include "editor/compose/PhotoCompositor.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"
#include "util/clsOftenUseFunction.h"

#include <QDir>
#include <QHash>

namespace {

QString describe(const std::exception& error) {
    if (const auto* e = dynamic_cast<const QuoralisError*>(&error)) return e->description();
    return QString::fromUtf8(error.what());
}

void fail(ResultPictureRun& run, const QString& where, const QString& reason) {
    run.report.failures.push_back({where.isEmpty() ? QStringLiteral("photo") : where, reason});
}

QSize designSize(const clsAlbum& album) {
    return {roundHalfEven(album.DesignScreenWidth()), roundHalfEven(album.DesignScreenHeight())};
}

// JPEG through the toolkit, which reports nothing: whether the file is there afterwards is
// the only sign of success, so any older file is deleted first.
bool writeJpeg(const QImage& picture, const QString& savePath, const QString& folder, const QString& name) {
    if (!removeAlbumFile(savePath, folder, name)) return false;
    const QString path = albumfolder::albumFilePath(savePath, folder, name);
    if (path.isEmpty() || picture.isNull()) return false;
    clsDC().SavePictureAsFile(picture, path, QStringLiteral("jpg"));
    return albumFileExists(savePath, folder, name);
}

// Gives the photo a result picture name of its own: its text is read back with an empty
// name, and the next read of ResultPictureFileName makes a fresh one.
QString giveOwnResultName(clsPhoto& photo) {
    const QString element = QStringLiteral("<PTRF>%1</PTRF>").arg(photo.ResultPictureFileName());
    QString text = photo.ObjectString();
    const qsizetype at = text.indexOf(element);
    if (at >= 0) {
        text.replace(at, element.size(), QStringLiteral("<PTRF></PTRF>"));
        photo.setObjectString(text);
    }
    return photo.ResultPictureFileName();
}

// A photo copied into another category shares its original's result picture file (and an
// album from elsewhere may hold such pairs). One file cannot show two photos, so every name
// that several photos carry is remade for the first of them and replaced for the others.
QSet<QString> sharedResultNames(clsAlbum& album) {
    QHash<QString, int> uses;
    const clsOftenUseFunction helper;
    auto count = [&](const QString& text) {
        for (const QString& name :
             helper.SearchStringMiddle(text, QStringLiteral("<PTRF>"), QStringLiteral("</PTRF>"), -1, 0))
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

PhotoOutcome MakeOneResultPicture(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                                  const QImage& backGroundPicture, ResultPictureRun& run,
                                  const QString& where, const QImage* preparedFrame) {
    if (!album || !category || !photo) return PhotoOutcome::Failed;
    const QString savePath = album->SavePath();
    const QSize canvas = designSize(*album);
    if (savePath.isEmpty() || canvas.isEmpty()) {
        fail(run, where, QStringLiteral("the album has no folder or no design screen size"));
        return PhotoOutcome::Failed;
    }

    QString resultName = photo->ResultPictureFileName();
    bool stale = category->HadModifyDisplayAreaOrFrame();
    if (!albumfolder::isBareFileName(resultName)) {
        resultName = giveOwnResultName(*photo);
        stale = true;
    } else if (run.sharedResultNames.contains(resultName.toLower())) {
        if (run.claimedResultNames.contains(resultName.toLower())) resultName = giveOwnResultName(*photo);
        run.claimedResultNames.insert(resultName.toLower());
        stale = true;
    }
    if (!stale && albumFileExists(savePath, albumfolder::kResultPicture, resultName)) {
        ++run.report.upToDate;
        return PhotoOutcome::UpToDate;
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
            fail(run, where, QStringLiteral("its layers cannot be read: %1").arg(describe(error)));
            return PhotoOutcome::Failed;
        }
    }
    auto release = [&] {
        if (!loadedHere) return true;
        try {
            photo->SaveAndReleaseLayer();
            return true;
        } catch (const std::exception& error) {
            fail(run, where, QStringLiteral("its layers could not be saved: %1").arg(describe(error)));
            return false;
        }
    };

    if (!PhotoHoldsObjects(*photo)) {
        release();
        ++run.report.withoutObjects;
        return PhotoOutcome::WithoutObjects;
    }

    PhotoCompositor compositor;
    compositor.init(album, category, photo, backGroundPicture, canvas, preparedFrame);
    const QImage picture = compositor.PaintPhoto();
    if (!compositor.problems().isEmpty()) {
        release();
        removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
        fail(run, where, compositor.problems().join(QStringLiteral("; ")));
        return PhotoOutcome::Failed;
    }

    if (!writeJpeg(picture, savePath, albumfolder::kResultPicture, resultName)) {
        release();
        removeAlbumFile(savePath, albumfolder::kResultPicture, resultName);
        fail(run, where,
             QStringLiteral("its result picture %1 could not be written")
                 .arg(albumfolder::albumFilePath(savePath, albumfolder::kResultPicture, resultName)));
        return PhotoOutcome::Failed;
    }

    bool ok = true;
    const QString thumbnailName = photo->ThumbnailPictureFileName();
    if (albumfolder::isBareFileName(thumbnailName) &&
        !albumFileExists(savePath, albumfolder::kMainAlbum, thumbnailName)) {
        const QImage thumbnail =
            clsDC().GetScalePictureFromObj(picture, run.thumbnailSize.width(), run.thumbnailSize.height());
        if (writeJpeg(thumbnail, savePath, albumfolder::kMainAlbum, thumbnailName)) {
            ++run.report.thumbnails;
        } else {
            fail(run, where, QStringLiteral("its thumbnail could not be written"));
            ok = false;
        }
    }
    ok = release() && ok;
    ++run.report.made;
    return ok ? PhotoOutcome::Made : PhotoOutcome::Failed;
}

void MakeAllResultPictureInCategory(clsAlbum* album, clsCategory* category, const QImage& backGroundPicture,
                                    ResultPictureRun& run) {
    if (!album || !category) return;
    const QString name = QStringLiteral("category \"%1\"").arg(category->CategoryName());
    const bool loadedHere = !category->isPhotoLoaded();
    if (loadedHere) category->LoadPhoto();

    const QImage frame = PrepareFramePicture(*album, *category, designSize(*album));
    makeOrClearCover(*album, *category, *category->BackCover(), backGroundPicture, run, name + " back cover",
                     &frame);
    makeOrClearCover(*album, *category, *category->FrontCover(), backGroundPicture, run,
                     name + " front cover", &frame);

    const auto& photos = category->colPhoto();
    for (int position = 1; photos && position <= photos->Count(); ++position) {
        clsPhoto* photo = photos->Item(position).get();
        MakeOneResultPicture(album, category, photo, backGroundPicture, run,
                             photoPlace(*category, position, *photo), &frame);
        advanceProgress(run);
    }

    category->setHadModifyDisplayAreaOrFrame(false);
    if (loadedHere) {
        try {
            category->SaveAndReleasePhoto();
        } catch (const std::exception& error) {
            fail(run, name, QStringLiteral("its photos could not be saved: %1").arg(describe(error)));
        }
    }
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
        fail(run, QStringLiteral("album background"), describe(error));
        return run.report;
    }
    QDir().mkpath(resolvePathCase(savePath + albumfolder::kResultPicture));

    run.progressMaximum = album->CountPhoto();
    run.progressValue = 0;
    run.sharedResultNames = sharedResultNames(*album);
    run.claimedResultNames.clear();

    for (clsPhoto* cover : {album->BackCover().get(), album->FrontCover().get()}) {
        if (PhotoHoldsObjects(*cover)) {
            if (!albumFileExists(savePath, albumfolder::kResultPicture, cover->ResultPictureFileName()))
                album->setHadModifyBackground(true);
        } else {
            ClearCoverPicture(*album, *cover);
        }
    }

    if (!writeJpeg(background, savePath, albumfolder::kResultPicture, kAlbumBackgroundFile))
        fail(run, QStringLiteral("album background"),
             QStringLiteral("%1 could not be written").arg(kAlbumBackgroundFile));

    const auto& categories = album->colCategory();
    if (album->HadModifyBackground()) {
        // The album covers fill the whole screen and have no frame.
        clsCategory whole;
        whole.setDisplayArea_XPercent(0);
        whole.setDisplayArea_YPercent(0);
        whole.setDisplayArea_WPercent(1);
        whole.setDisplayArea_HPercent(1);
        const QImage noFrame;
        makeOrClearCover(*album, whole, *album->BackCover(), background, run,
                         QStringLiteral("album back cover"), &noFrame);
        makeOrClearCover(*album, whole, *album->FrontCover(), background, run,
                         QStringLiteral("album front cover"), &noFrame);
        for (int i = 1; categories && i <= categories->Count(); ++i) {
            categories->Item(i)->setHadModifyDisplayAreaOrFrame(true);
            MakeAllResultPictureInCategory(album, categories->Item(i).get(), background, run);
        }
        album->setHadModifyBackground(false);
    } else {
        for (int i = 1; categories && i <= categories->Count(); ++i)
            MakeAllResultPictureInCategory(album, categories->Item(i).get(), background, run);
    }

    try {
        if (run.saveAlbum)
            run.saveAlbum(*album);
        else
            albumfile::saveAlbumFile(*album, resolvePathCase(savePath + albumfolder::kAlbumFile));
        run.report.albumSaved = true;
    } catch (const std::exception& error) {
        run.report.albumSaveError = describe(error);
    }
    return run.report;
}
