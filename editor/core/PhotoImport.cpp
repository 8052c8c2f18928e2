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
#include "util/QuoralisError.h"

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
        return albumfolder::TryAddFileToAlbum(path, albumFolder, storedName, &error);
    name.replace(QLatin1Char('<'), QLatin1Char('_')).replace(QLatin1Char('>'), QLatin1Char('_'));
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(name);
    if (!scratch.isValid() || !QFile::copy(path, copy)) {
        error = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    return albumfolder::TryAddFileToAlbum(copy, albumFolder, storedName, &error);
}

} // namespace

ImportedPhoto ImportOnePhoto(clsAlbum& album, clsCategory& category, const QString& path,
                             QSize thumbnailSize) {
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

    auto photo = std::make_shared<clsPhoto>();
    const QString thumbnailPath =
        albumfolder::albumFilePath(albumFolder, albumfolder::kMainAlbum, photo->ThumbnailPictureFileName());
    if (!thumbnailPath.isEmpty()) {
        dc.SavePictureAsFile(thumbnail, thumbnailPath, QStringLiteral("jpg"));
        // A thumbnail that was not written is not counted; the next result picture run makes it.
        if (QFileInfo(thumbnailPath).isFile()) albumfolder::AddFileToAlbum(thumbnailPath, albumFolder);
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
                                        const CancelFlag* cancel) {
    std::vector<ImportedPhoto> imported;
    category.LoadPhoto();
    const int count = int(paths.size());
    if (progress) progress(0, count, QStringLiteral("Import Photos ... (0%)"));
    for (int i = 0; i < count && !isCancelled(cancel); ++i) {
        try {
            imported.push_back(ImportOnePhoto(album, category, paths[i], thumbnailSize));
        } catch (const QuoralisError& error) {
            ImportedPhoto failed;
            failed.error = QStringLiteral("%1 (%2)").arg(error.description()).arg(error.number());
            imported.push_back(failed);
        }
        if (progress)
            progress(i + 1, count, QStringLiteral("Import Photos ... (%1%)").arg((i + 1) * 100 / count));
    }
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
