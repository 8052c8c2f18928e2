/*
 * Checks an album folder on disk against the files the album model refers to, and repairs what the
 * check found. collect walks the album's music, covers, categories and every photo's layers,
 * recording each main-folder file with its use count and first place of use, plus the
 * result-picture names. CheckAlbumFolder compares these with the main folder, its usage file, the
 * result-picture folder and temporary siblings of the album file. RepairAlbumFolder then rewrites
 * the usage file from a fresh collect and removes what the report lists.
 */
#include "model/AlbumCheck.h"

#include "model/AlbumFolder.h"
#include "model/ModelError.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colMusic.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "util/CheckedWrite.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace albumcheck {

namespace {

const QString kBackground = QStringLiteral("Backgroundpicture.jpg");

// One main-folder file's uses, merged over every reference: the first reference fixes spelling and
// where, and each flag stays true only while every use keeps it.
struct Use {
    QString name; // as the album spells it
    int count = 0;
    bool onlyThumbnail = true;
    // Every use is the thumbnail of a cover without objects: the render clears those files,
    // and a cover whose file is absent is simply not shown.
    bool optional = true;
    QString where;
};

// References keyed by lower-case name: file names compare without case.
struct References {
    // A std::map, so iteration runs sorted by lower-case name; the report's count mismatches and
    // the rewritten usage file follow that order.
    std::map<QString, Use> main;
    QHash<QString, QString> result;
    QStringList unreadable;

    void addMain(const QString& name, const QString& where, bool thumbnail = false, bool optional = false) {
        // Names that albumfolder::isBareFileName rejects are not recorded. Example: thumbnail
        // "A.jpg" of an empty cover, then picture object "a.jpg", gives count 2, name "A.jpg",
        // both flags false.
        if (!albumfolder::isBareFileName(name)) return;
        Use& use = main[name.toLower()];
        if (use.name.isEmpty()) {
            use.name = name;
            use.where = where;
        }
        ++use.count;
        use.onlyThumbnail = use.onlyThumbnail && thumbnail;
        use.optional = use.optional && optional;
    }
    void addResult(const QString& name) {
        if (albumfolder::isBareFileName(name)) result.insert(name.toLower(), name);
    }

    void addPhoto(clsPhoto& photo, const QString& where, bool cover = false) {
        addResult(photo.HeldResultName());
        bool holdsObjects = false;
        // Layers are loaded only when the photo lacks them and are dropped again at the end, so
        // the photo's loaded state is left as found.
        const bool loadedHere = !photo.isLayerLoaded();
        try {
            if (loadedHere) photo.LoadLayer();
        } catch (const QuoralisError& e) {
            // A failed load is recorded and the walk goes on with whatever layers the photo has,
            // possibly none.
            unreadable << where + ": " + e.description();
        }
        if (const auto& layers = photo.colLayer()) {
            for (const auto& layer : *layers) {
                if (!layer->colObjectInLayer()) continue;
                // Any object counts, not only pictures: one object of any kind makes a cover's
                // thumbnail required.
                holdsObjects = holdsObjects || layer->colObjectInLayer()->Count() > 0;
                for (const auto& object : *layer->colObjectInLayer()) {
                    if (object->ObjectType() == enumObjectType::enumPicture && object->PictureContent())
                        addMain(object->PictureFilename(), where + " picture object");
                    addMain(object->AlphaBorderFile(), where + " alpha border");
                }
            }
        }
        if (loadedHere) photo.setcolLayer(nullptr);
        addMain(photo.HeldThumbnailName(), where + " thumbnail", true, cover && !holdsObjects);
    }
};

References collect(clsAlbum& album) {
    References refs;
    refs.addMain(album.BackPicturePhotoName(), "album background");
    // The fixed background result picture is always treated as referenced, so it is never reported
    // as unreferenced.
    refs.addResult(kBackground);
    for (const auto& music : *album.colMusic())
        refs.addMain(music->MusicFileName(), "album music");
    refs.addPhoto(*album.FrontCover(), "album front cover", true);
    refs.addPhoto(*album.BackCover(), "album back cover", true);
    for (const auto& category : *album.colCategory()) {
        const QString name = QStringLiteral("category \"%1\"").arg(category->CategoryName());
        refs.addMain(category->FramePictureName(), name + " frame");
        refs.addPhoto(*category->FrontCover(), name + " front cover", true);
        refs.addPhoto(*category->BackCover(), name + " back cover", true);
        // An unloaded category is only looked at: it stays unloaded, its text as it was.
        const auto photos = category->isPhotoLoaded() ? category->colPhoto() : category->readPhotos();
        // Item is one-based while the labels count from zero: Item(1) is reported as "photo 0".
        for (int i = 1; i <= photos->Count(); ++i)
            refs.addPhoto(*photos->Item(i), name + QStringLiteral(" photo %1").arg(i - 1));
    }
    return refs;
}

// Bare names of the regular files in an album subfolder; empty when it is no real folder.
QStringList filesIn(const QString& savePath, const QString& folder) {
    const QString subfolder = albumfolder::albumSubfolder(savePath, folder);
    if (subfolder.isEmpty()) return {};
    return QDir(subfolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The counts of "picture.ini", keyed by lower-case name.
QHash<QString, int> usageCounts(const QString& savePath) {
    QHash<QString, int> counts;
    const QString path =
        albumfolder::albumFilePath(savePath, albumfolder::kMainAlbum, albumfolder::kUsageFile);
    if (path.isEmpty()) return counts;
    const QString text = clsFileAndRegProcess().getTxtFileContent(path);
    bool inSection = false;
    // Keys count only inside the section named albumfolder::kUsageSection, matched without case;
    // lines before any header are ignored.
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.mid(1, line.indexOf(u']') - 1)
                            .trimmed()
                            .compare(albumfolder::kUsageSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 skips lines without '=' or with an empty key; a later duplicate overwrites, and a
        // non-number reads as 0. Example: "Pic.JPG = 3" gives "pic.jpg" -> 3.
        if (inSection && eq > 0)
            counts.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed().toInt());
    }
    return counts;
}

} // namespace

AlbumCheckReport CheckAlbumFolder(clsAlbum& album) {
    AlbumCheckReport report;
    const QString savePath = album.SavePath();
    References refs = collect(album);
    report.unreadable = refs.unreadable;
    const QHash<QString, int> counts = usageCounts(savePath);

    QHash<QString, QString> onDisk; // lower-case name -> name on disk
    for (const QString& file : filesIn(savePath, albumfolder::kMainAlbum)) {
        // The usage file itself is neither matched against references nor reported as
        // unreferenced.
        if (file.compare(albumfolder::kUsageFile, Qt::CaseInsensitive) == 0) continue;
        onDisk.insert(file.toLower(), file);
        if (!refs.main.count(file.toLower())) report.unreferencedMain << file;
    }
    for (const auto& [key, use] : refs.main) {
        if (!onDisk.contains(key)) {
            // Only a reference that is not optional is reported missing; optional ones are skipped
            // silently.
            if (!use.optional)
                report.missing
                    << QStringLiteral("%1/%2 (%3)").arg(albumfolder::kMainAlbum, use.name, use.where);
            continue;
        }
        const int counted = counts.value(key, 0);
        // The result picture run writes thumbnails it finds missing without counting them.
        const bool uncountedThumbnail = use.onlyThumbnail && use.count == 1 && counted == 0;
        // Example: a thumbnail used once with no entry passes, while the same thumbnail counted 2
        // is reported with counted 2, used 1, under its name on disk.
        if (counted != use.count && !uncountedThumbnail)
            report.counts.push_back({onDisk.value(key), counted, use.count});
    }
    for (const QString& file : filesIn(savePath, albumfolder::kResultPicture))
        if (!refs.result.contains(file.toLower())) report.unreferencedResult << file;
    // Only the pattern of the album file's own siblings: any other file is the user's.
    static const QRegularExpression kSibling(QStringLiteral("^\\.%1\\.[0-9a-z]{1,13}\\.tmp$")
                                                 .arg(QRegularExpression::escape(albumfolder::kAlbumFile)),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& file :
         QDir(savePath).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!file.isSymLink() && kSibling.match(file.fileName()).hasMatch())
            report.leftovers << file.fileName();
    return report;
}

QStringList RepairAlbumFolder(clsAlbum& album, const AlbumCheckReport& report) {
    // This check comes before anything is collected or written, and names only the first
    // unreadable entry.
    if (!report.unreadable.isEmpty())
        modelerror::refuse(
            QStringLiteral("albumcheck"),
            QStringLiteral("Repair: the layers of %1 cannot be read, so the files they use are "
                           "unknown; nothing was changed")
                .arg(report.unreadable.front()));
    const QString savePath = album.SavePath();
    QStringList done;
    // References are collected afresh rather than taken from the report, so the counts match the
    // album as it is now.
    const References refs = collect(album);
    const QString usagePath =
        albumfolder::albumFilePath(savePath, albumfolder::kMainAlbum, albumfolder::kUsageFile);
    if (usagePath.isEmpty())
        throw QuoralisError(
            75, QStringLiteral("albumcheck"),
            QStringLiteral("%1%2 is not a folder inside the album").arg(savePath, albumfolder::kMainAlbum));

    // The counts first: should the usage file fail, no file has been removed yet.
    QByteArray usage = "[" + albumfolder::kUsageSection.toUtf8() + "]\r\n";
    QSet<QString> present;
    for (const QString& file : filesIn(savePath, albumfolder::kMainAlbum))
        present.insert(file.toLower());
    // Only referenced files present on disk get a line, each as the album spells it with its use
    // count and CRLF, such as "A.jpg=2"; unreferenced files never appear, not being in refs.main.
    for (const auto& [key, use] : refs.main)
        if (present.contains(key)) usage += use.name.toUtf8() + '=' + QByteArray::number(use.count) + "\r\n";
    checkedwrite::replaceFile(usagePath, usage);
    // These entries restate the report's mismatches; they are not recomputed from the fresh
    // collect.
    for (const CountMismatch& c : report.counts)
        done << QStringLiteral("count of %1/%2: %3 -> %4")
                    .arg(albumfolder::kMainAlbum, c.name)
                    .arg(c.counted)
                    .arg(c.used);

    const auto removeAll = [&](const QString& folder, const QStringList& names) {
        for (const QString& name : names) {
            const QString path = albumfolder::albumFilePath(savePath, folder, name);
            // A name that albumFilePath rejects, or a file that fails to be removed, is skipped
            // and left out of the returned list.
            if (!path.isEmpty() && QFile::remove(path))
                done << QStringLiteral("removed %1/%2").arg(folder, name);
        }
    };
    removeAll(albumfolder::kMainAlbum, report.unreferencedMain);
    removeAll(albumfolder::kResultPicture, report.unreferencedResult);
    for (const QString& name : report.leftovers)
        if (QFile::remove(QDir(savePath).filePath(name))) done << QStringLiteral("removed %1").arg(name);
    return done;
}

} // namespace albumcheck
