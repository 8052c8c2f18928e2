/*
 * Builds the demo album from start to finish. Pictures and music are drawn or written into a
 * temporary folder, taken into the album folder, and referred to by the names the album returns.
 * Library pictures are stored once, and countUse re-adds a stored file for each later object that
 * shows it. Each category's photos are loaded before its cover and imports and released after
 * them. Each photo's layers are loaded and saved around a single edit. The album file is written
 * last, after every category has been released.
 */
#include "editor/demo/DemoAlbum.h"

#include "editor/compose/ResultPictures.h"
#include "editor/core/Decorate.h"
#include "editor/core/PhotoImport.h"
#include "editor/demo/DemoMusic.h"
#include "editor/demo/DemoPictures.h"
#include "editor/core/MusicList.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/StandardFields.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace demo {

namespace {

constexpr std::uint32_t kStickerMask = 0x00FF00; // green, as the picture object library's
constexpr std::uint32_t kTextBack = 0x000000;    // black: transparent behind text
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGold = 0x40C8FF; // 0x00BBGGRR

// Every drawn photo and cover picture, landscape or abstract, is made at this size.
const QSize kPhotoSize(1600, 1200);

// The decorations come from the libraries the editor ships.
QString libraryPicture(library::Kind kind, const QString& name) {
    // A picture missing from the shipped libraries stops the build with the library's own error
    // text, before anything in the album refers to it.
    QString error;
    const QString path = library::LibraryPicturePath(kind, name, &error);
    if (path.isEmpty()) throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"), error);
    return path;
}

// QTemporaryDir deletes its folder and all that was written to it when Sources is destroyed, which
// happens when BuildDemoAlbum returns or throws.
struct Sources {
    QTemporaryDir dir;

    QString write(const QString& name, const QImage& picture) {
        const QString path = dir.filePath(name);
        // The name's ending picks the format: ".jpg" gives JPEG at quality 92, and any other name
        // gives BMP.
        const char* format = name.endsWith(QLatin1String(".jpg")) ? "JPEG" : "BMP";
        if (!picture.save(path, format, 92))
            throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"),
                                QStringLiteral("cannot write %1").arg(path));
        return path;
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // A failed open, a short write and a failed flush each stop the build.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"),
                                QStringLiteral("cannot write %1").arg(path));
        return path;
    }
};

clsPoint point(float x, float y) {
    clsPoint p;
    p.setX(x);
    p.setY(y);
    return p;
}

// Each call appends a Normal layer to the photo's collection, so layers keep the order of the
// calls. The collection shares ownership of the layer with the returned pointer.
std::shared_ptr<clsLayer> addLayer(clsPhoto& photo, const QString& name) {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerType(enumLayerType::Normal);
    layer->setlayerName(name);
    photo.colLayer()->AddByObject(layer);
    return layer;
}

void addText(clsLayer& layer, const QString& text, clsPoint at, float widthPercent, qint16 size,
             std::uint32_t colour, bool bold = true) {
    // The bold flag drives both the bold argument and the weight (700 or 400), so the two always
    // agree. The back colour is always kTextBack.
    layer.colObjectInLayer()->AddNewTextObject(1, 0, qint32(kTextBack), false, false, 0.1f, widthPercent,
                                               qint32(colour), QStringLiteral("DejaVu Sans"), size, bold, 0,
                                               false, false, false, bold ? 700 : 400, at, text, 0, 0);
}

// A star, turned and half transparent, over the photo's corner.
void addSticker(clsLayer& layer, const QString& stickerName, int index) {
    // The value 15 + 25 * index is 15 on a category's first photo and 65 on its third. Those are
    // the only photos that get a star.
    layer.colObjectInLayer()->AddNewPictureObject(stickerName, 0.28f, 0.21f, 0.55f, 15 + 25 * index,
                                                  qint32(kStickerMask), 24, false, index % 2 == 1,
                                                  point(0.74f, 0.04f));
}

// Works on the photo's layers, loaded for the edit and written back after it.
template <typename Edit> void editLayers(clsPhoto& photo, Edit edit) {
    // colLayer() holds the layers only between LoadLayer and SaveAndReleaseLayer, so the edit must
    // run inside that pair. In this file only one photo's layers are held at a time.
    photo.LoadLayer();
    edit(photo);
    photo.SaveAndReleaseLayer();
}

// The cover's picture fades into the album background through a mask picture.
void makeCover(clsPhoto& cover, const QString& pictureName, const QString& borderName, const QString& title,
               const QString& subtitle) {
    // Every cover has two layers. MAIN holds the whole picture at (0, 0) with width and height 1,
    // faded by the mask picture. "Top Layer" holds a bold white 36-point title and a plain gold
    // 18-point subtitle, stored exactly as given, placeholders included.
    editLayers(cover, [&](clsPhoto& p) {
        auto main = addLayer(p, QStringLiteral("MAIN"));
        main->colObjectInLayer()
            ->AddNewPictureObject(pictureName, 1, 1, 1, 0, 7735061, 0, false, false, point(0, 0))
            ->setAlphaBorderFile(borderName);
        auto top = addLayer(p, QStringLiteral("Top Layer"));
        addText(*top, title, point(0.08f, 0.38f), 0.84f, 36, kWhite);
        addText(*top, subtitle, point(0.08f, 0.55f), 0.84f, 18, kGold, false);
    });
}

// area holds the display area's x, y, width and height as fractions, set in that order. landscapes
// chooses the drawing. framed applies the wooden frame.
struct CategoryPlan {
    const char* name;
    const char* description;
    bool landscapes;
    bool framed;
    float area[4];
};

const CategoryPlan kCategories[] = {
    {"Landscapes", "Hills at every hour, in a wooden frame.", true, true, {0.1f, 0.1f, 0.8f, 0.8f}},
    {"Shapes", "Circles, bars and triangles.", false, false, {0.04f, 0.04f, 0.92f, 0.92f}},
    {"Evenings", "Dusk and night, with stars.", true, false, {0.06f, 0.08f, 0.88f, 0.84f}},
};

} // namespace

QString BuildDemoAlbum(const QString& folder, const ProgressCallback& progress) {
    // The folder ends with a separator, so the album file name can be appended directly.
    const QString albumFolder = albumfolder::withFinalSeparator(QFileInfo(folder).absoluteFilePath());
    const QString albumPath = albumFolder + albumfolder::kAlbumFile;
    // An existing album stops the build; an existing folder without one is used as it is.
    if (QFileInfo::exists(albumPath))
        throw QuoralisError(errornumber::FileAlreadyExists, QStringLiteral("demo"),
                            QStringLiteral("%1 exists already").arg(albumPath));
    if (!QDir().mkpath(albumFolder))
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"),
                            QStringLiteral("cannot make %1").arg(albumFolder));
    albumfolder::MakeAlbumFolders(albumFolder);

    Sources sources;
    if (!sources.dir.isValid())
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"),
                            QStringLiteral("no temporary folder"));

    // The album is filled in memory and only written by saveAlbumFile at the end.
    clsAlbum album;
    album.setSavePath(albumFolder);
    album.setAlbumName(QStringLiteral("Quoralis Demo"));
    album.setAuthor(QStringLiteral("The Quoralis project"));
    album.setDescription(QStringLiteral("Made by quoralis demo from pictures the project draws itself."));
    album.setCreateDate(currentAlbumDate());
    album.setLastModifiedDate(currentAlbumDate());
    album.setDesignScreenWidth(1024);
    album.setDesignScreenHeight(768);
    library::BackgroundRequest background;
    background.picture = libraryPicture(library::Kind::Background, QStringLiteral("General/Parchment.jpg"));
    background.color = 0x402418;
    background.style = 0;
    background.alpha = 0.85f;
    QString error;
    if (!library::ApplyBackground(album, background, &error))
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"), error);
    standardfields::AddStandardFields(album);

    // The sticker and the mask picture are stored once each. Every object after that refers to
    // them by the returned names.
    const QString stickerName = albumfolder::AddFileToAlbum(
        libraryPicture(library::Kind::PictureObject, QStringLiteral("General/Gold Star.bmp")), albumFolder);
    const QString borderName = albumfolder::AddFileToAlbum(
        libraryPicture(library::Kind::MaskPicture, QStringLiteral("General/Vignette.jpg")), albumFolder);

    // Every use of a stored file is counted, so removing one photo never deletes a picture
    // that other photos still show. Adding the stored file again only counts one more use.
    int stickerUses = 0, borderUses = 0;
    // The first use is already counted by the AddFileToAlbum call that stored the file. Each later
    // use adds the stored copy again. Example: the mask picture serves two album covers and three
    // category covers, so borderUses ends at 5, and the file was added once plus four more times.
    const auto countUse = [&](const QString& name, int& uses) {
        if (uses++ > 0)
            albumfolder::AddFileToAlbum(
                albumfolder::albumFilePath(albumFolder, albumfolder::kMainAlbum, name), albumFolder);
    };

    // The front cover draws landscape 1 (noon palette) and the back cover draws landscape 3 (night
    // palette).
    makeCover(*album.FrontCover(),
              albumfolder::AddFileToAlbum(sources.write("front.jpg", makeLandscapePicture(1, kPhotoSize)),
                                          albumFolder),
              borderName, QStringLiteral("[@AlbumName@]"), QStringLiteral("by [@Author@]"));
    countUse(borderName, borderUses);
    makeCover(*album.BackCover(),
              albumfolder::AddFileToAlbum(sources.write("back.jpg", makeLandscapePicture(3, kPhotoSize)),
                                          albumFolder),
              borderName, QStringLiteral("The End"), QStringLiteral("[@AlbumName@]"));
    countUse(borderName, borderUses);

    const int photosPerCategory = 4;
    // total is 3 × 4 = 12 and only feeds the progress percentage.
    const int total = int(std::size(kCategories)) * photosPerCategory;
    int done = 0;
    // pictureIndex runs 0 to 11 across all categories, so every photo gets its own picture. Each
    // category's cover uses pictureIndex + 2, taken at the category's start. The second category's
    // cover is therefore "cover4.jpg", drawn as picture 6.
    int pictureIndex = 0;
    for (const CategoryPlan& plan : kCategories) {
        QString name = QString::fromUtf8(plan.name);
        album.CreateNewCategoryAndReturnKey(name);
        // The category just created is fetched as Item(Count()), the last one in the collection.
        clsCategory& category = *album.colCategory()->Item(album.colCategory()->Count());
        category.setDescription(QString::fromUtf8(plan.description));
        category.setDisplayArea_XPercent(plan.area[0]);
        category.setDisplayArea_YPercent(plan.area[1]);
        category.setDisplayArea_WPercent(plan.area[2]);
        category.setDisplayArea_HPercent(plan.area[3]);
        // The frame starts as the whole picture. For framed categories ApplyFrame then receives
        // its own rectangle.
        category.setFrame_XPercent(0);
        category.setFrame_YPercent(0);
        category.setFrame_WPercent(1);
        category.setFrame_HPercent(1);
        if (plan.framed) {
            library::FrameRequest frame;
            frame.picture = libraryPicture(library::Kind::Frame, QStringLiteral("General/Wood.bmp"));
            frame.frame = std::array<float, 4>{0.06f, 0.06f, 0.88f, 0.88f};
            if (!library::ApplyFrame(album, category, frame, &error))
                throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"), error);
        }
        // The photo collection must be loaded before the cover and the imports touch it.
        // SaveAndReleasePhoto at the category's end pairs with this call.
        category.LoadPhoto();

        const QString coverPicture = albumfolder::AddFileToAlbum(
            sources.write(QStringLiteral("cover%1.jpg").arg(pictureIndex),
                          plan.landscapes ? makeLandscapePicture(pictureIndex + 2, kPhotoSize)
                                          : makeAbstractPicture(pictureIndex + 2, kPhotoSize)),
            albumFolder);
        // "Description" names a photo field, which a cover does not carry: the subtitle is literal.
        makeCover(*category.FrontCover(), coverPicture, borderName, QStringLiteral("[@CategoryName@]"),
                  QString::fromUtf8(plan.description));
        countUse(borderName, borderUses);

        for (int i = 0; i < photosPerCategory; ++i, ++pictureIndex) {
            // Names like "Landscapes 1.jpg" end in ".jpg", so write() saves them as JPEG.
            const QString file = QStringLiteral("%1 %2.jpg").arg(name).arg(i + 1);
            const QImage picture = plan.landscapes ? makeLandscapePicture(pictureIndex, kPhotoSize)
                                                   : makeAbstractPicture(pictureIndex, kPhotoSize);
            const ImportedPhoto imported =
                ImportOnePhoto(album, category, sources.write(file, picture), kThumbnailCellSize);
            // A failed import stops the build with the importer's error text.
            if (!imported.photo)
                throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"), imported.error);
            clsPhoto& photo = *imported.photo;
            // The field value reads, for example, "Photo 2 of Shapes".
            photo.ModifyDescValue(QStringLiteral("Description"),
                                  QStringLiteral("Photo %1 of %2").arg(i + 1).arg(name));
            editLayers(photo, [&](clsPhoto& p) {
                // Photos 1 and 3 of each category get a "Decoration" layer. It is added before
                // "Top Layer", so it comes first in the collection.
                if (i % 2 == 0) {
                    addSticker(*addLayer(p, QStringLiteral("Decoration")), stickerName, i);
                    countUse(stickerName, stickerUses);
                }
                auto top = addLayer(p, QStringLiteral("Top Layer"));
                addText(*top, QStringLiteral("[@Title@]"), point(0.03f, 0.9f), 0.5f, 20, kWhite);
            });
            ++done;
            // The percentage is integer division: 1 of 12 gives 8, 6 gives 50, 12 gives 100.
            if (progress)
                progress(done, total, QStringLiteral("Import Photos ... (%1%)").arg(done * 100 / total));
        }
        // Photos are written back and released before the next category is made.
        category.SaveAndReleasePhoto();
    }

    // A waltz the project writes itself, so the show and the video have music.
    const QString music = sources.write(QStringLiteral("Demo Waltz.mid"), demoWaltzMidi());
    // Exactly one file must be added. Otherwise the collected problems, one per line, become the
    // error.
    if (QStringList problems; AddMusicFiles(album, {music}, &problems) != 1)
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("demo"), problems.join(u'\n'));

    // The album file is written only after every photo and every category has been saved.
    albumfile::saveAlbumFile(album, albumPath);
    return albumPath;
}

} // namespace demo
