// The editor on a large album: opening an album of 10 000 photos in one category (the window,
// the album file, the category's photo list and its first thumbnail page) and showing
// thumbnail page 300, each against opening an album of 100 photos. Both albums are made by
// real imports and kept in the build folder (BenchAlbum.h); QUORALIS_BENCH_PHOTOS=100000 sets
// the size of the large one. Only one page of
// thumbnails may ever be read, so the page time must not grow with the album.
// Then an import of 200 camera-sized JPEGs through the window: its event loop must never wait
// longer than 100 ms (the largest gap between the ticks of a 10 ms timer), and the import must
// take no more than 10 % longer than `quoralis import` of the same files.
#include "BenchAlbum.h"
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
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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

// `count` JPEGs of 1600 x 1200 with some detail, as a camera would give; made once per folder.
QStringList makeJpegs(const QDir& dir, int count) {
    dir.mkpath(QStringLiteral("jpegs"));
    QStringList paths;
    QImage picture(1600, 1200, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        const QString path =
            dir.filePath(QStringLiteral("jpegs/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        paths << path;
        if (QFile::exists(path)) continue;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 7 + i * 13) & 255, (y * 5 + x / 3) & 255, ((x ^ y) + i) & 255);
        }
        picture.save(path, "JPG", 90);
    }
    return paths;
}

// A new album with one empty category "All"; returns its file.
QString makeEmptyAlbum(const QDir& dir, const QString& name) {
    QDir(dir.filePath(name)).removeRecursively();
    clsAlbum album;
    NewAlbumInFolder(album, dir.filePath(name), name);
    CreateCategory(album, QStringLiteral("All"));
    const QString path = album.SavePath() + QStringLiteral("album.vq2");
    albumfile::saveAlbumFile(album, path);
    return path;
}

double cliImportMs(const QString& albumFile, const QStringList& files) {
    QProcess tool;
    tool.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/quoralis"));
    tool.setArguments(QStringList{QStringLiteral("import"), albumFile, QStringLiteral("All")} + files);
    tool.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    tool.start();
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
        std::fprintf(stderr, "quoralis import failed: %s\n", qPrintable(tool.errorString()));
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

struct WindowImport {
    double ms = 0;
    double largestGapMs = 0;
    int ticks = 0;
};

// The window's Import Photos with the files chosen, from the command to the end of the run
// (list bound, album saved), while a 10 ms timer notes how long the event loop kept it waiting.
WindowImport windowImport(const QString& albumFile, const QStringList& files) {
    Prompts prompts = Prompts::dialogs();
    prompts.choosePictureFiles = [&](QWidget*, const QString&) { return files; };
    prompts.showMessage = [](QWidget*, const QString&, const QString&) {};
    frmMain window(albumFile, prompts);
    window.show();
    window.ClickNode(QStringLiteral("CAT1"));
    QApplication::processEvents();
    WindowImport result;
    QElapsedTimer clock, sinceTick;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        result.largestGapMs = std::max(result.largestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        ++result.ticks;
    });
    clock.start();
    sinceTick.start();
    timer.start();
    window.ImportPhotos();
    // The gap of the command itself counts too: a first tick comes only once it has returned.
    while (window.busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    result.ms = clock.nsecsElapsed() / 1e6;
    result.largestGapMs = std::max(result.largestGapMs, sinceTick.nsecsElapsed() / 1e6);
    timer.stop();
    if (window.mCategory() && window.mCategory()->colPhoto()->Count() != files.size())
        std::fprintf(stderr, "the window imported %d of %d photos\n", window.mCategory()->colPhoto()->Count(),
                     int(files.size()));
    window.setmActiveCategoryIndex(0);
    return result;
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
    const int photos = benchalbum::photosToRun(10000);
    const QString small = benchalbum::importedAlbum(100, 100);
    const QString large = benchalbum::importedAlbum(photos, photos);
    const Timing s = measure(small, 100);
    const Timing l = measure(large, photos);
    std::printf("open album of    100 photos: %8.1f ms  (thumbnails read: %d)\n", s.openMs,
                s.totalLoads - s.pageLoads);
    std::printf("open album of %6d photos: %8.1f ms  ratio to 100: %.1f  (thumbnails read: %d)\n", photos,
                l.openMs, l.openMs / s.openMs, l.totalLoads - l.pageLoads);
    std::printf("show page 300 of %6d:     %8.1f ms  ratio to opening 100: %.2f  (thumbnails read: %d)\n",
                photos, l.pageMs, l.pageMs / s.openMs, l.pageLoads);
    std::printf("show last page of 100:      %8.1f ms  (thumbnails read: %d)\n", s.pageMs, s.pageLoads);

    // Import: the tool and the window take turns on fresh albums, twice, each keeping its best.
    const QStringList jpegs = makeJpegs(dir, 200);
    double cli = 1e30;
    WindowImport best{1e30, 0, 0};
    double largestGap = 0;
    for (int round = 0; round < 2; ++round) {
        cli = std::min(cli, cliImportMs(makeEmptyAlbum(dir, QStringLiteral("import-cli")), jpegs));
        const WindowImport w = windowImport(makeEmptyAlbum(dir, QStringLiteral("import-window")), jpegs);
        largestGap = std::max(largestGap, w.largestGapMs);
        if (w.ms < best.ms) best = w;
    }
    const double ratio = best.ms / cli;
    std::printf("import 200 JPEGs, quoralis import: %8.1f ms\n", cli);
    std::printf("import 200 JPEGs, the window:      %8.1f ms  ratio to quoralis: %.3f (limit 1.10)\n",
                best.ms, ratio);
    std::printf("largest wait of the window's event loop during the imports: %.1f ms  ratio to 100 ms: %.2f "
                "(limit 1.00; %d ticks of 10 ms)\n",
                largestGap, largestGap / 100, best.ticks);
    return l.pageLoads <= 30 && cli > 0 && ratio <= 1.10 && largestGap <= 100 ? 0 : 1;
}
