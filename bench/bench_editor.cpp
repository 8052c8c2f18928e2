// The editor on a large album: opening an album of 10 000 photos in one category (the window,
// the album file, the category's photo list and its first thumbnail page) and showing
// thumbnail page 300, each against opening an album of 100 photos. Only one page of
// thumbnails may ever be read, so the page time must not grow with the album.
#include "BenchRun.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/ThumbnailPane.h"
#include "editor/windows/frmMain.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An album of `count` photos in one category, each with a thumbnail file of its own; one made
// before in the work folder is used again.
QString makeAlbum(const QDir& dir, const QString& name, int count) {
    if (QFile::exists(dir.filePath(name + QStringLiteral("/album.vq2"))))
        return dir.filePath(name + QStringLiteral("/album.vq2"));
    clsAlbum album;
    NewAlbumInFolder(album, dir.filePath(name), name);
    CreateCategory(album, QStringLiteral("All"));
    clsCategory& category = *album.colCategory()->Item(1);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString source = dir.filePath(name + QStringLiteral(".bmp"));
    picture.save(source, "BMP");
    ImportPhotos(album, category, {source}, kThumbnailCellSize);
    const std::shared_ptr<clsPhoto> model = category.colPhoto()->Item(1);
    const QString thumbnail =
        album.SavePath() + QStringLiteral("MainAlbum/") + model->ThumbnailPictureFileName();
    const QString text = model->ObjectString();
    for (int i = 1; i < count; ++i) {
        auto photo = std::make_shared<clsPhoto>();
        photo->setObjectString(
            QString(text).replace(model->ThumbnailPictureFileName(), QStringLiteral("T%1.JPG").arg(i)));
        photo->ModifyDescValue(QStringLiteral("Title"), QStringLiteral("photo %1").arg(i));
        QFile::copy(thumbnail, album.SavePath() + QStringLiteral("MainAlbum/T%1.JPG").arg(i));
        category.colPhoto()->AddByObject(photo);
    }
    const QString path = album.SavePath() + QStringLiteral("album.vq2");
    albumfile::saveAlbumFile(album, path);
    return path;
}

struct Timing {
    double openMs = 0;
    double pageMs = 0;
    int pageLoads = 0;
    int totalLoads = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Timing measure(const QString& albumFile, int photos) {
    std::vector<double> opens, pages;
    Timing t;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        frmMain window(albumFile);
        window.ClickNode(QStringLiteral("CAT1"));
        QApplication::processEvents();
        opens.push_back(clock.nsecsElapsed() / 1e6);
        const int loads = window.WB()->pictureLoads();
        clock.restart();
        window.setmActivePhotoIndex(std::min(photos, 299 * 30 + 1));
        QApplication::processEvents();
        pages.push_back(clock.nsecsElapsed() / 1e6);
        t.pageLoads = window.WB()->pictureLoads() - loads;
        t.totalLoads = window.WB()->pictureLoads();
        window.setmActiveCategoryIndex(0);
    }
    t.openMs = median(opens);
    t.pageMs = median(pages);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    // An optional folder keeps the albums between runs (they take a while to make).
    QTemporaryDir scratch;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path());
    dir.mkpath(QStringLiteral("."));
    GB::setProfilePath(dir.filePath(QStringLiteral("profile.ini")));
    setLanguageFilePath(dir.filePath(QStringLiteral("language.ini")));
    const QString small = makeAlbum(dir, QStringLiteral("small"), 100);
    const QString large = makeAlbum(dir, QStringLiteral("large"), 10000);
    const Timing s = measure(small, 100);
    const Timing l = measure(large, 10000);
    std::printf("open album of   100 photos: %8.1f ms  (thumbnails read: %d)\n", s.openMs,
                s.totalLoads - s.pageLoads);
    std::printf("open album of 10000 photos: %8.1f ms  ratio to 100: %.1f  (thumbnails read: %d)\n", l.openMs,
                l.openMs / s.openMs, l.totalLoads - l.pageLoads);
    std::printf("show page 300 of 10000:     %8.1f ms  ratio to opening 100: %.2f  (thumbnails read: %d)\n",
                l.pageMs, l.pageMs / s.openMs, l.pageLoads);
    std::printf("show last page of 100:      %8.1f ms  (thumbnails read: %d)\n", s.pageMs, s.pageLoads);
    return l.pageLoads <= 30 ? 0 : 1;
}
