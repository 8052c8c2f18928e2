// `quoralis render` on an album of 100 imported 4000 x 3000 JPEG photos at a 1024 x 768 design
// size, one text object each: the cold run (everything stale) and the warm run (nothing
// stale), against decoding and encoding the same JPEG files alone in the same run.
#include "editor/compose/ResultPictures.h"
#include "editor/demo/DemoPictures.h"
#include "editor/shell/PhotoImport.h"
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
#include "picture/JpegCodec.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kPhotos = 100;
constexpr int kDistinctPictures = 4;

struct Setup {
    QTemporaryDir dir;
    QStringList sources;   // the JPEG files imported
    QString albumFolder;   // the album after import, never rendered
    QString pristineAlbum; // a copy of its album.vq2
};

// Landscape drawings with a little grain, so the files compress like camera photos.
QByteArray photoJpeg(int index) {
    QImage picture = demo::makeLandscapePicture(index, QSize(4000, 3000));
    quint32 seed = 977u * quint32(index + 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int g = int(seed >> 29) - 4;
            const QRgb p = row[x];
            row[x] = qRgb(std::clamp(qRed(p) + g, 0, 255), std::clamp(qGreen(p) + g, 0, 255),
                          std::clamp(qBlue(p) + g, 0, 255));
        }
    }
    return jpegcodec::encode(picture, 90);
}

Setup& setup() {
    static Setup* s = [] {
        auto* made = new Setup;
        QDir(made->dir.path()).mkpath("sources");
        for (int i = 0; i < kDistinctPictures; ++i) {
            const QByteArray bytes = photoJpeg(i);
            for (int k = i; k < kPhotos; k += kDistinctPictures) {
                const QString path =
                    made->dir.filePath(QStringLiteral("sources/photo%1.jpg").arg(k, 3, 10, QChar('0')));
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(bytes);
                made->sources << path;
            }
        }
        made->sources.sort();

        made->albumFolder = albumfolder::withFinalSeparator(made->dir.filePath("album"));
        albumfolder::MakeAlbumFolders(made->albumFolder);
        clsAlbum album;
        album.setSavePath(made->albumFolder);
        album.setAlbumName("Bench");
        album.setDesignScreenWidth(1024);
        album.setDesignScreenHeight(768);
        standardfields::AddStandardFields(album);
        QString name = "Photos";
        album.CreateNewCategoryAndReturnKey(name);
        clsCategory& category = *album.colCategory()->Item(1);
        for (const auto& imported : ImportPhotos(album, category, made->sources, kThumbnailCellSize)) {
            clsPhoto& photo = *imported.photo;
            photo.LoadLayer();
            auto layer = std::make_shared<clsLayer>();
            layer->setLayerType(enumLayerType::Normal);
            layer->setlayerName("Caption");
            clsPoint at;
            at.setX(0.05f);
            at.setY(0.85f);
            layer->colObjectInLayer()->AddNewTextObject(1, 0, 0, false, false, 0.1f, 0.6f, 0xFFFFFF,
                                                        "DejaVu Sans", 18, true, 0, false, false, false, 700,
                                                        at, "[@Title@]", 0, 0);
            photo.colLayer()->AddByObject(layer);
            photo.SaveAndReleaseLayer();
        }
        category.SaveAndReleasePhoto();
        made->pristineAlbum = made->dir.filePath("pristine.vq2");
        albumfile::saveAlbumFile(album, made->pristineAlbum);
        return made;
    }();
    return *s;
}

double g_decodeEncodeSeconds = 0, g_coldSeconds = 0, g_warmSeconds = 0;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_DecodeEncodeAlone(benchmark::State& state) {
    const Setup& s = setup();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString& path : s.sources) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QImage picture = jpegcodec::decode(file.readAll());
            benchmark::DoNotOptimize(jpegcodec::encode(picture, 90).size());
        }
        g_decodeEncodeSeconds = seconds(start);
    }
    state.counters["photos_per_s"] = kPhotos / g_decodeEncodeSeconds;
}

RunReport renderOnce(const QString& albumFile) {
    clsAlbum album;
    albumfile::openAlbumFile(album, albumFile);
    ResultPictureRun run;
    run.saveAlbum = [&](clsAlbum& a) { albumfile::saveAlbumFile(a, albumFile); };
    return MakeAllResultPictureInAlbum(&album, std::move(run));
}

void BM_RenderCold(benchmark::State& state) {
    const Setup& s = setup();
    const QString albumFile = s.albumFolder + albumfolder::kAlbumFile;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(s.albumFolder + albumfolder::kResultPicture).removeRecursively();
        QFile::remove(albumFile);
        QFile::copy(s.pristineAlbum, albumFile);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const RunReport report = renderOnce(albumFile);
        g_coldSeconds = seconds(start);
        if (report.made != kPhotos || !report.ok())
            state.SkipWithError("the cold run did not make every picture");
    }
    state.counters["photos_per_s"] = kPhotos / g_coldSeconds;
}

void BM_RenderWarm(benchmark::State& state) {
    const Setup& s = setup();
    const QString albumFile = s.albumFolder + albumfolder::kAlbumFile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RunReport report = renderOnce(albumFile);
        g_warmSeconds = seconds(start);
        if (report.made != 0 || report.upToDate != kPhotos)
            state.SkipWithError("the warm run remade pictures");
    }
    state.counters["photos_per_s"] = kPhotos / g_warmSeconds;
}

BENCHMARK(BM_DecodeEncodeAlone)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCold)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderWarm)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_decodeEncodeSeconds > 0 && g_coldSeconds > 0 && g_warmSeconds > 0) {
        std::printf("\n%d photos of 4000 x 3000 at 1024 x 768:\n", kPhotos);
        std::printf("  decode + encode alone: %.1f photos/s\n", kPhotos / g_decodeEncodeSeconds);
        std::printf("  render, cold:          %.1f photos/s  (%.2f x the decode + encode time; aim < 2)\n",
                    kPhotos / g_coldSeconds, g_coldSeconds / g_decodeEncodeSeconds);
        std::printf("  render, warm:          %.3f s  (%.1f %% of the cold run; aim < 5 %%)\n", g_warmSeconds,
                    100 * g_warmSeconds / g_coldSeconds);
    }
    return 0;
}
