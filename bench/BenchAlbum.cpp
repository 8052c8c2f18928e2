/*
 * Builds, or finds already built, the large benchmark albums by real imports of generated JPEGs.
 * importedAlbum returns the album file if it exists; otherwise it forks a child that runs
 * makeAlbum into a ".partial" folder, waits for a clean exit, and renames that folder to its final
 * name. makeAlbum fills categories of `perCategory` photos, writing and importing JPEGs in runs of
 * kImportRun, and saves the album file only at the end. Any failure ends the program through fail.
 */
#include "BenchAlbum.h"

#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "picture/JpegCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace benchalbum {

namespace {

// Exit status 2 in the forked child reaches waitpid in the parent as a failed import.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "cannot make the benchmark album: %s\n", qPrintable(what));
    std::exit(2);
}

// `count` JPEGs of 96 x 72 numbered from `first`, in `folder`.
QStringList writeJpegs(const QDir& folder, int first, int count) {
    QStringList paths;
    QImage picture(96, 72, QImage::Format_RGB32);
    for (int i = first; i < first + count; ++i) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // Each channel is offset by `i`, so no two photos share pixels: photo 7 differs from
            // photo 0 by 7 in red and 1 in green.
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 3 + i) & 255, (y * 5 + i / 7) & 255, ((x ^ y) + i / 49) & 255);
        }
        // Zero-padded to six digits (42 gives IMG_000042.jpg); numbering from `first` keeps names
        // unique across runs.
        const QString path = folder.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpegcodec::encode(picture, 85)) <= 0)
            fail(QStringLiteral("cannot write ") + path);
        paths << path;
    }
    return paths;
}

void makeAlbum(const QString& folder, int photos, int perCategory) {
    // Clears what a stopped earlier run left in the partial folder.
    QDir(folder).removeRecursively();
    clsAlbum album;
    if (!NewAlbumInFolder(album, folder, QStringLiteral("Bench")))
        fail(QStringLiteral("no album in ") + folder);
    const QString albumFile = album.SavePath() + QStringLiteral("album.vq2");
    QTemporaryDir sources;
    if (!sources.isValid()) fail(QStringLiteral("no temporary folder"));
    QElapsedTimer clock;
    clock.start();
    for (int done = 0; done < photos;) {
        // Numbered from the photos already done: with perCategory 100 and done 200 this makes
        // "Category 3".
        const int position = CreateCategory(album, QStringLiteral("Category %1").arg(done / perCategory + 1));
        clsCategory& category = *album.colCategory()->Item(position);
        // The last category takes the remainder: 250 photos by 100 leaves 50.
        const int inCategory = std::min(perCategory, photos - done);
        for (int run = 0; run < inCategory; run += kImportRun) {
            const QStringList files =
                writeJpegs(QDir(sources.path()), done + run, std::min(kImportRun, inCategory - run));
            for (const ImportedPhoto& photo : ImportPhotos(album, category, files, kThumbnailCellSize))
                if (!photo.photo) fail(photo.error);
            // Sources are deleted after each run, so the temporary folder holds at most kImportRun
            // files.
            for (const QString& file : files)
                QFile::remove(file);
            std::fprintf(stderr, "\rimporting the benchmark album: %d of %d photos, %.0f s",
                         done + run + int(files.size()), photos, clock.elapsed() / 1000.0);
        }
        category.SaveAndReleasePhoto();
        done += inCategory;
    }
    std::fprintf(stderr, "\n");
    albumfile::saveAlbumFile(album, albumFile);
}

} // namespace

QString albumsFolder() {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-albums")).absolutePath();
}

QString importedAlbum(int photos, int perCategory) {
    const QString name = QStringLiteral("imported-%1-by-%2").arg(photos).arg(perCategory);
    const QString folder = albumsFolder() + u'/' + name;
    const QString albumFile = folder + QStringLiteral("/album.vq2");
    if (QFile::exists(albumFile)) return albumFile;
    // Made under another name and renamed when whole: a run stopped halfway leaves no album
    // a later run would take for a finished one.
    const QString partial = folder + QStringLiteral(".partial");
    // Made in a child, so the benchmark's own process starts without the import's heap.
    std::fflush(nullptr);
    // stdio buffers are flushed just before, so the child does not print the parent's pending
    // output a second time.
    const pid_t child = fork();
    if (child < 0) fail(QStringLiteral("cannot start a process"));
    if (child == 0) {
        makeAlbum(partial, photos, perCategory);
        std::fflush(nullptr);
        // _exit skips the parent's atexit handlers and static destructors in the child; output was
        // flushed by hand because _exit does not flush.
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(QStringLiteral("the import stopped"));
    // Removes anything under the final name so the rename can succeed.
    QDir(folder).removeRecursively();
    if (!QDir().rename(partial, folder)) fail(QStringLiteral("cannot rename ") + partial);
    return albumFile;
}

int photosToRun(int fallback) {
    bool ok = false;
    const int photos = qEnvironmentVariableIntValue("QUORALIS_BENCH_PHOTOS", &ok);
    // An unset, unparsable, zero or negative value gives the fallback.
    return ok && photos > 0 ? photos : fallback;
}

} // namespace benchalbum
