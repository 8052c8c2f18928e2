/*
 * Layer and object commands for the photo editor, working on a photo whose layers are loaded.
 * Deletions use StoreFilesOf to collect the store files the removed objects used, and hand them
 * back instead of releasing them. The caller feeds them to PendingReleases, which nets additions
 * against undone deletions per file and releases the balance in releaseAll. Picture objects added
 * here are sized by ApplyNaturalSize, and LayerTexts with RestoreLayers give undo a text snapshot
 * of all layers.
 */
#include "editor/core/PhotoLayers.h"

#include "editor/compose/CanvasGeometry.h"
#include "editor/compose/PhotoCompositor.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "picture/Rounding.h"
#include "util/QuoralisError.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QString upperTrimmed(const QString& name) {
    return name.trimmed().toUpper();
}

// The mask colour a picture added from a file gets: one no photo is likely to contain.
constexpr qint32 kAddedPictureMaskColor = 7735061;

} // namespace

QStringList LayerListNames(clsPhoto& photo) {
    // A top layer is made before listing, so the list always ends with it; for example layers
    // MAIN, Top Layer, A list as MAIN, A, Top Layer.
    if (!photo.isExistsLayer(QString::fromLatin1(kTopLayerName))) {
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerType(enumLayerType::Normal);
        layer->setlayerName(QString::fromLatin1(kTopLayerName));
        photo.colLayer()->AddByObject(layer);
    }
    QStringList names;
    QString top;
    for (const auto& layer : *photo.colLayer()) {
        if (isTopLayer(*layer))
            top = layer->layerName();
        else
            names << layer->layerName();
    }
    names << top;
    return names;
}

QString AddLayer(clsPhoto& photo, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    if (photo.isExistsLayer(trimmed)) return QStringLiteral("The layer name is exists!");
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerType(enumLayerType::Normal);
    layer->setlayerName(trimmed);
    photo.colLayer()->AddByObject(layer);
    return {};
}

bool MoveLayerInList(clsPhoto& photo, const QString& name, bool up) {
    const QStringList before = LayerListNames(photo);
    // At most the top layer lies between a layer and its neighbour in the list.
    for (int step = 0; step < 2; ++step) {
        photo.MoveLayer(name, up);
        if (LayerListNames(photo) != before) return true;
    }
    return false;
}

bool CanDeleteLayer(const QString& name) {
    // Names are compared trimmed and in upper case, so "main " and "top layer" are kept too.
    const QString n = upperTrimmed(name);
    return n != QLatin1String("MAIN") && n != QLatin1String("TOP LAYER");
}

bool CanMoveLayer(const QString& name) {
    return upperTrimmed(name) != QLatin1String("TOP LAYER");
}

QStringList StoreFilesOf(const clsAlbum& album, const clsObjectInLayer& object) {
    QStringList files;
    const QString folder = album.SavePath();
    // A picture file counts only for a picture object with content whose file exists in the main
    // album store; the alpha border is checked for any object type.
    if (object.ObjectType() == enumObjectType::enumPicture && object.PictureContent()) {
        const QString picture = object.PictureFilename();
        if (!picture.isEmpty() && albumfolder::albumFileExists(folder, albumfolder::kMainAlbum, picture))
            files << picture;
    }
    const QString border = object.AlphaBorderFile();
    if (!border.isEmpty() && albumfolder::albumFileExists(folder, albumfolder::kMainAlbum, border))
        files << border;
    return files;
}

QStringList StoreFilesOf(const clsAlbum& album, const clsLayer& layer) {
    QStringList files;
    if (layer.colObjectInLayer())
        for (const auto& object : *layer.colObjectInLayer())
            files << StoreFilesOf(album, *object);
    return files;
}

QStringList DeleteLayer(const clsAlbum& album, clsPhoto& photo, const QString& name) {
    const auto& layers = *photo.colLayer();
    // Indices are 1-based; only the first layer with this exact untrimmed, case-sensitive name is
    // removed, and its files are gathered before the removal.
    for (int i = 1; i <= layers.Count(); ++i) {
        if (layers.Item(i)->layerName() != name) continue;
        const QStringList files = StoreFilesOf(album, *layers.Item(i));
        photo.colLayer()->Remove(i);
        return files;
    }
    return {};
}

QStringList DeleteObject(const clsAlbum& album, clsLayer& layer, const clsObjectInLayer& object) {
    auto& objects = *layer.colObjectInLayer();
    for (int i = 1; i <= objects.Count(); ++i) {
        if (objects.Item(i).get() != &object) continue;
        const QStringList files = StoreFilesOf(album, object);
        const auto kept = objects.Item(i); // the object outlives its removal until we return
        objects.Remove(i);
        kept->setPicture(QImage());
        return files;
    }
    return {};
}

void ApplyNaturalSize(clsAlbum& album, clsCategory& category, clsLayer& layer, clsObjectInLayer& object,
                      QSize canvas) {
    const QRectF area = ObjectArea(canvas, category, isTopLayer(layer));
    // Both sides are at least 1, so the paint call never gets a zero-sized area.
    const int areaWidth = std::max(1, roundHalfEven(area.width()));
    const int areaHeight = std::max(1, roundHalfEven(area.height()));
    QImage nothing;
    try {
        // The painted image is discarded; the call is made for the OriginWidth and OriginHeight it
        // leaves on the object.
        object.getPaintPicture(nothing, areaWidth, areaHeight, roundHalfEven(album.DesignScreenWidth()),
                               canvas.width());
    } catch (const QuoralisError&) {
        // An object that cannot be painted keeps the size it was given.
    }
    object.setPicture(QImage());
    // Without a positive origin size, the fractions given at creation stay.
    if (object.OriginWidth <= 0 || object.OriginHeight <= 0) return;
    const QSizeF fractions =
        NaturalSizeFractions(QSize(object.OriginWidth, object.OriginHeight), area.size());
    object.setWidthPercent(toSingle(fractions.width()));
    object.setHeightPercent(toSingle(fractions.height()));
}

std::shared_ptr<clsObjectInLayer> AddPictureFromFile(clsAlbum& album, clsCategory& category, clsLayer& layer,
                                                     const QString& file, QSize canvas, QString* error) {
    // Readability is checked before storing, so an unreadable file adds nothing to the store.
    if (!QImageReader(file).canRead()) {
        if (error) *error = QStringLiteral("%1 is not a picture that can be read.").arg(file);
        return nullptr;
    }
    QString stored;
    if (!albumfolder::TryAddFileToAlbum(file, album.SavePath(), stored, error)) return nullptr;
    // The 0.5 by 0.5 size is replaced by ApplyNaturalSize once the object's origin size is
    // learned.
    auto object = layer.colObjectInLayer()->AddNewPictureObject(
        stored, 0.5f, 0.5f, 1, 0, kAddedPictureMaskColor, 0, false, false, clsPoint());
    object->setmAlbumPath(album.SavePath());
    ApplyNaturalSize(album, category, layer, *object, canvas);
    return object;
}

std::shared_ptr<clsObjectInLayer> AddStoredPictureObject(clsAlbum& album, clsCategory& category,
                                                         clsLayer& layer, const QString& storedName,
                                                         qint32 maskColor, qint32 approximateColor,
                                                         QSize canvas) {
    clsPoint start;
    start.setX(0.1f);
    start.setY(0.1f);
    auto object = layer.colObjectInLayer()->AddNewPictureObject(storedName, 0.4f, 0.4f, 1, 0, maskColor,
                                                                approximateColor, false, false, start);
    object->setmAlbumPath(album.SavePath());
    ApplyNaturalSize(album, category, layer, *object, canvas);
    return object;
}

void MarkResultStale(const clsAlbum& album, clsPhoto& photo) {
    if (!photo.HeldResultName().isEmpty())
        albumfolder::removeAlbumFile(album.SavePath(), albumfolder::kResultPicture, photo.HeldResultName());
}

QStringList LayerTexts(const clsPhoto& photo) {
    QStringList texts;
    if (photo.colLayer())
        for (const auto& layer : *photo.colLayer())
            texts << layer->LayerString();
    return texts;
}

void RestoreLayers(clsPhoto& photo, const QStringList& texts) {
    // The whole layer collection is replaced by one rebuilt from the texts, in their order.
    auto layers = std::make_shared<colClsLayer>();
    for (const QString& text : texts)
        layers->Add(text);
    photo.setcolLayer(std::move(layers));
}

void PendingReleases::add(const QStringList& files, int times) {
    for (const QString& file : files) {
        // Counts are net: a negative `times` takes releases back, and an entry that reaches zero
        // or below is dropped, so add({"a"}) then add({"a"}, -1) leaves nothing waiting.
        const int n = m_counts.value(file) + times;
        if (n > 0)
            m_counts.insert(file, n);
        else
            m_counts.remove(file);
    }
}

QStringList PendingReleases::releaseAll(const QString& albumFolder) {
    QStringList problems;
    // Each file is released as many times as its count; a failed release is recorded and the rest
    // go on, and the counts are cleared even when some failed.
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        for (int i = 0; i < it.value(); ++i) {
            QString error;
            if (!albumfolder::TryReleaseAlbumFile(it.key(), albumFolder, &error)) problems << error;
        }
    m_counts.clear();
    return problems;
}
