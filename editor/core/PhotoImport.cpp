#include "editor/core/PhotoImport.h"

#include "editor/core/NameProtection.h"
#include "model/AlbumFolder.h"
#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "picture/clsDC.h"
#include "util/CheckedWrite.h"
#include "util/QuoralisError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The mask colour a new photo's picture object gets: one no photo is likely to contain.
constexpr qint32 kImportMaskColor = 7735061;

QStringList userFieldNames(const clsAlbum& album) {
    QStringList names;
    album.getAllFieldName(names);
    names.removeAll(QString());
    return names;
}

QString fileDateText(const QFileInfo& info) {
    const QDateTime local = info.lastModified();
    const QTime t = local.time();
    return valuetext::formatDate(AlbumDate(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC));
}

// The value import gives a standard field (names compared in upper case); others are empty.
QString standardFieldValue(const QString& field, const QFileInfo& info, int width, int height) {
    const QString name = field.trimmed().toUpper();
    // Outside file names go into the album text unescaped: keep them from opening a tag.
    if (name == QLatin1String("PHOTOID")) return ProtectName(info.absoluteFilePath());
    if (name == QLatin1String("TITLE")) return ProtectName(info.fileName());
    if (name == QLatin1String("FILE LENGTH (KB)")) return valuetext::formatDouble(double(info.size()) / 1000);
    if (name == QLatin1String("FILE DATE")) return fileDateText(info);
    if (name == QLatin1String("WIDTH")) return QString::number(width);
    if (name == QLatin1String("HEIGHT")) return QString::number(height);
    return {};
}

std::shared_ptr<clsLayer> newMainLayer() {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerType(enumLayerType::Normal);
    layer->setlayerName(QStringLiteral("MAIN"));
    return layer;
}

void appendPhoto(clsCategory& category, const std::shared_ptr<clsPhoto>& photo) {
    category.colPhoto()->AddByObject(photo);
    photo->setID(category.colPhoto()->Count() - 1);
}

// The stored file name ends up inside "<PFN>" elements; a name with "<" or ">" would break
// the album text, so such a file is copied in under a name with those characters replaced.
bool storeSourceFile(const QString& path, const QString& albumFolder, QString& storedName, QString& error) {
    const QFileInfo info(path);
    QString name = info.fileName();
    if (!name.contains(QLatin1Char('<')) && !name.contains(QLatin1Char('>')))
        return albumfolder::TryStoreFileInAlbum(path, albumFolder, storedName, &error);
    name.replace(QLatin1Char('<'), QLatin1Char('_')).replace(QLatin1Char('>'), QLatin1Char('_'));
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(name);
    if (!scratch.isValid() || !QFile::copy(path, copy)) {
        error = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    return albumfolder::TryStoreFileInAlbum(copy, albumFolder, storedName, &error);
}

// Imports the file with its stored names left to count: `uncounted` gets the source's stored
// name and, when the thumbnail was written, the thumbnail's.
ImportedPhoto importUncounted(clsAlbum& album, clsCategory& category, const QString& path,
                              QSize thumbnailSize, QStringList& uncounted) {
    ImportedPhoto result;
    // Before anything is stored: photos that cannot be read take no new file's use count.
    category.LoadPhoto();
    const QString albumFolder = album.SavePath();
    const QFileInfo info(path);
    // The picture is read first: a file that is no picture this editor reads (a text named
    // .jpg, an empty or damaged file) becomes no photo and leaves nothing in the store.
    float originWidth = 0, originHeight = 0;
    clsDC dc;
    const QImage thumbnail =
        dc.getScalePictureFromPicFile(info.absoluteFilePath(), float(thumbnailSize.width()),
                                      float(thumbnailSize.height()), &originWidth, &originHeight);
    if (thumbnail.isNull() || originWidth < 1 || originHeight < 1) {
        result.error =
            info.isFile() ? QStringLiteral("not a picture that can be read") : QStringLiteral("no such file");
        return result;
    }
    QString storedName;
    if (!storeSourceFile(info.absoluteFilePath(), albumFolder, storedName, result.error)) return result;
    uncounted << storedName;

    auto photo = std::make_shared<clsPhoto>();
    const QString thumbnailPath =
        albumfolder::albumFilePath(albumFolder, albumfolder::kMainAlbum, photo->ThumbnailPictureFileName());
    if (!thumbnailPath.isEmpty()) {
        dc.SavePictureAsFile(thumbnail, thumbnailPath, QStringLiteral("jpg"));
        // A thumbnail that was not written is not counted; the next result picture run makes it.
        if (QFileInfo(thumbnailPath).isFile()) uncounted << fileNameOfPath(thumbnailPath);
    }

    photo->LoadLayer();
    for (const QString& field : userFieldNames(album))
        photo->AddNewDesc(field, standardFieldValue(field, info, int(originWidth), int(originHeight)));

    auto layer = newMainLayer();
    layer->colObjectInLayer()->AddNewPictureObject(storedName, 1, 1, 1, 0, kImportMaskColor, 0, false, false,
                                                   clsPoint());
    photo->colLayer()->AddByObject(layer);
    photo->SaveAndReleaseLayer();

    appendPhoto(category, photo);
    result.photo = photo;
    return result;
}

// Takes back the last photos of the category, when their stored files could not be counted:
// the album never shows a photo whose files "picture.ini" does not count.
void takeBack(clsCategory& category, std::vector<ImportedPhoto>& imported,
              const std::vector<std::size_t>& batch, const QString& error) {
    for (auto at = batch.rbegin(); at != batch.rend(); ++at) {
        category.colPhoto()->Remove(category.colPhoto()->Count());
        imported[*at].photo.reset();
        imported[*at].error = error;
    }
}

// A batch is counted once it holds this many photos or is this old: an interruption loses at
// most the photos of one batch, and their files are left for `quoralis check --repair`.
constexpr std::size_t kBatchPhotos = 100;
constexpr qint64 kBatchMilliseconds = 2000;

} // namespace

ImportedPhoto ImportOnePhoto(clsAlbum& album, clsCategory& category, const QString& path,
                             QSize thumbnailSize) {
    QStringList uncounted;
    checkedwrite::DeferredSync stored;
    ImportedPhoto result;
    {
        const checkedwrite::DeferredSync::Scope deferring(stored);
        result = importUncounted(album, category, path, thumbnailSize, uncounted);
    }
    QString error;
    if (!stored.sync(&error) && result.photo) {
        std::vector<ImportedPhoto> one{result};
        takeBack(category, one, {0}, error);
        return one.front();
    }
    if (!result.photo) return result;
    if (!albumfolder::TryCountAlbumFiles(uncounted, album.SavePath(), &error)) {
        std::vector<ImportedPhoto> one{result};
        takeBack(category, one, {0}, error);
        return one.front();
    }
    return result;
}

std::shared_ptr<clsPhoto> ImportBlankPhoto(clsAlbum& album, clsCategory& category) {
    auto photo = std::make_shared<clsPhoto>();
    photo->LoadLayer();
    for (const QString& field : userFieldNames(album))
        photo->AddNewDesc(field, QString());
    photo->colLayer()->AddByObject(newMainLayer());
    photo->SaveAndReleaseLayer();
    appendPhoto(category, photo);
    return photo;
}

std::vector<ImportedPhoto> ImportPhotos(clsAlbum& album, clsCategory& category, const QStringList& paths,
                                        QSize thumbnailSize, const ProgressCallback& progress,
                                        const CancelFlag* cancel, const std::function<bool()>& saveBatch) {
    std::vector<ImportedPhoto> imported;
    category.LoadPhoto();
    QStringList uncounted;
    std::vector<std::size_t> batch; // entries of `imported` whose files are not counted yet
    // The batch's copies and thumbnails are synced together, once, before they are counted:
    // one durable step per batch instead of a sync of each file and of the folder after it.
    checkedwrite::DeferredSync stored;
    QElapsedTimer batchAge;
    bool saved = true; // false once the album could not be saved with a batch
    const auto countBatch = [&] {
        QString error;
        if (!stored.sync(&error) || !albumfolder::TryCountAlbumFiles(uncounted, album.SavePath(), &error))
            takeBack(category, imported, batch, error);
        else if (!batch.empty() && saveBatch)
            saved = saveBatch();
        uncounted.clear();
        batch.clear();
    };
    const int count = int(paths.size());
    if (progress) progress(0, count, QStringLiteral("Import Photos ... (0%)"));
    for (int i = 0; i < count && saved && !isCancelled(cancel); ++i) {
        if (batch.empty()) batchAge.start();
        try {
            const checkedwrite::DeferredSync::Scope deferring(stored);
            imported.push_back(importUncounted(album, category, paths[i], thumbnailSize, uncounted));
            if (imported.back().photo) batch.push_back(imported.size() - 1);
        } catch (const QuoralisError& error) {
            ImportedPhoto failed;
            failed.error = QStringLiteral("%1 (%2)").arg(error.description()).arg(error.number());
            imported.push_back(failed);
        }
        if (batch.size() >= kBatchPhotos || batchAge.elapsed() >= kBatchMilliseconds) countBatch();
        if (progress)
            progress(i + 1, count, QStringLiteral("Import Photos ... (%1%)").arg((i + 1) * 100 / count));
    }
    countBatch();
    return imported;
}

QString ImportSummaryText(const QStringList& paths, const std::vector<ImportedPhoto>& imported) {
    int added = 0;
    QStringList skipped;
    for (std::size_t i = 0; i < imported.size(); ++i) {
        if (imported[i].photo)
            ++added;
        else
            skipped << QStringLiteral("%1: %2").arg(QFileInfo(paths.value(int(i))).fileName(),
                                                    imported[i].error);
    }
    QString text = QStringLiteral("Imported %1 of %2 file(s).").arg(added).arg(paths.size());
    if (imported.size() < std::size_t(paths.size()))
        text += QStringLiteral("\nCancelled: %1 file(s) were not tried.")
                    .arg(paths.size() - qsizetype(imported.size()));
    if (!skipped.isEmpty()) text += QStringLiteral("\nSkipped:\n") + skipped.join(u'\n');
    return text;
}
