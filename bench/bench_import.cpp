// Import into a growing album: the CPU a photo costs when the album holds 100 photos and when it
// holds 10 000 (by default), all made by real imports of small JPEGs in one category. The cost
// of one photo must not grow with the number of files in the picture store (aim: the later
// photos at most 1.5 x the early ones). The first argument sets the larger size.
// The whole import is then set against its floor: copying the same files with cp and decoding
// each one for its size (aim: within 2 x, wall time, the syncs of the import included).
#include "BenchRun.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "picture/JpegCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Photos timed at each size; their mean is the cost of one photo there.
constexpr int kSample = 50;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Small JPEGs of 160 x 120, each with pixels and a name of its own, so none is taken for a
// file the store already holds.
QStringList makeJpegs(const QDir& dir, int count) {
    QStringList paths;
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 3 + i) & 255, (y * 5 + i / 7) & 255, ((x ^ y) + i / 49) & 255);
        }
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpegcodec::encode(picture, 85)) <= 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(2);
        }
        paths << path;
    }
    return paths;
}

struct Cost {
    double cpuMs = 0;
    double wallMs = 0;
};

// Imports paths[from, to) in runs of 100, as a user's imports of folders would.
Cost import(clsAlbum& album, clsCategory& category, const QStringList& paths, int from, int to) {
    const double cpu = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int at = from; at < to; at += 100) {
        const int n = std::min(100, to - at);
        for (const ImportedPhoto& photo : ImportPhotos(album, category, paths.mid(at, n), kThumbnailCellSize))
            if (!photo.photo) {
                std::fprintf(stderr, "import failed: %s\n", qPrintable(photo.error));
                std::exit(2);
            }
    }
    const int n = std::max(1, to - from);
    return {1000 * (cpuSeconds() - cpu) / n, double(wall.nsecsElapsed()) / 1e6 / n};
}

// The floor of an import: cp of the files into a new folder, and each file read and decoded.
double floorSeconds(const QStringList& files, const QDir& into) {
    into.mkpath(QStringLiteral("."));
    QElapsedTimer wall;
    wall.start();
    for (qsizetype at = 0; at < files.size(); at += 1000) {
        QProcess cp;
        cp.start(QStringLiteral("cp"), files.mid(at, 1000) << into.path());
        if (!cp.waitForFinished(-1) || cp.exitCode() != 0) {
            std::fprintf(stderr, "cp failed\n");
            std::exit(2);
        }
    }
    qint64 pixels = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QImage picture = jpegcodec::decode(file.readAll());
            pixels += qint64(picture.width()) * picture.height();
        }
    }
    if (pixels == 0) std::exit(2);
    return double(wall.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int large = argc > 1 ? std::max(200, std::atoi(argv[1])) : 10000;
    const int small = 100;
    QTemporaryDir work;
    const QDir dir(work.path());
    dir.mkpath(QStringLiteral("sources"));
    const QStringList sources = makeJpegs(QDir(dir.filePath(QStringLiteral("sources"))), large + kSample);

    clsAlbum album;
    if (!NewAlbumInFolder(album, dir.filePath(QStringLiteral("album")), QStringLiteral("Growing"))) return 2;
    CreateCategory(album, QStringLiteral("All"));
    clsCategory& category = *album.colCategory()->Item(1);

    QElapsedTimer whole;
    whole.start();
    import(album, category, sources, 0, small - 1);
    const Cost early = import(album, category, sources, small - 1, small - 1 + kSample);
    const QElapsedTimer fill = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    import(album, category, sources, small - 1 + kSample, large - 1);
    const double fillSeconds = double(fill.elapsed()) / 1000;
    const Cost late = import(album, category, sources, large - 1, large - 1 + kSample);
    const double importSeconds = double(whole.nsecsElapsed()) / 1e9;
    const double floor =
        floorSeconds(sources.mid(0, large - 1 + kSample), QDir(dir.filePath(QStringLiteral("copied"))));

    const int stored =
        int(QDir(dir.filePath(QStringLiteral("album/MainAlbum"))).entryList(QDir::Files).size());
    const double ratio = late.cpuMs / early.cpuMs;
    std::printf("import of small JPEGs (160 x 120), one category, mean of %d photos:\n", kSample);
    std::printf("  photo %5d: %6.2f ms CPU  %6.2f ms wall\n", small, early.cpuMs, early.wallMs);
    std::printf("  photo %5d: %6.2f ms CPU  %6.2f ms wall  (%d files in MainAlbum)\n", large, late.cpuMs,
                late.wallMs, stored);
    std::printf("  ratio photo %d / photo %d: %.2f x CPU (aim <= 1.5), %.2f x wall\n", large, small, ratio,
                late.wallMs / early.wallMs);
    std::printf("  photos %d to %d: %.1f s wall\n", small + kSample, large - 1, fillSeconds);
    const double floorRatio = importSeconds / floor;
    std::printf("  all %d photos: %.1f s wall; cp of the files and a decode of each: %.1f s; ratio %.2f "
                "(aim <= 2)\n",
                large - 1 + kSample, importSeconds, floor, floorRatio);
    return ratio <= 1.5 && floorRatio <= 2 ? 0 : 1;
}
