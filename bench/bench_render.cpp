// `quoralis render` on an album of 100 imported 4000 x 3000 JPEG photos at a 1024 x 768 design
// size, one text object each: the cold run (everything stale) with one worker and with one
// per core, and the warm run (nothing stale), against the floor of decoding the same files at
// the DCT scale that covers the design size and encoding one design-size picture each.
#include "BenchRun.h"
#include "editor/compose/RenderPipeline.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/PhotoImport.h"
#include "editor/demo/DemoPictures.h"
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
#include "picture/PictureBufferPool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Only four pictures are made, and each is written to 25 files: file k holds picture k % 4, so
// file 7 holds picture 3.
constexpr int kPhotos = 100;
constexpr int kDistinctPictures = 4;

// The temporary folder, the photo files and the imported album are shared by every benchmark in
// the process.
struct Setup {
    QTemporaryDir dir;
    QStringList sources;   // the JPEG files imported
    QString albumFolder;   // the album after import, never rendered
    QString pristineAlbum; // a copy of its album.vq2
};

// Landscape drawings with a little grain, so the files compress like camera photos.
QByteArray photoJpeg(int index) {
    QImage picture = demo::makeLandscapePicture(index, QSize(4000, 3000));
    // The grain comes from a 32-bit linear congruential sequence started from the picture index.
    // Its top three bits, 0 to 7, less 4, give a change of -4 to 3, added to each channel and
    // clamped to 0..255. For example, seed >> 29 = 6 darkens nothing and adds 2 to each channel.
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
    // The static initialiser runs once, on the first call. The setup work falls outside the
    // measured code, because each benchmark calls this before its timed loop.
    static Setup* s = [] {
        auto* made = new Setup;
        QDir(made->dir.path()).mkpath("sources");
        for (int i = 0; i < kDistinctPictures; ++i) {
            const QByteArray bytes = photoJpeg(i);
            // File names carry the index padded to three digits: photo000 to photo099.
            for (int k = i; k < kPhotos; k += kDistinctPictures) {
                const QString path =
                    made->dir.filePath(QStringLiteral("sources/photo%1.jpg").arg(k, 3, 10, QChar('0')));
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(bytes);
                made->sources << path;
            }
        }
        // Sorting puts the files in index order rather than grouped by picture, and the zero
        // padding makes text order match number order.
        made->sources.sort();

        // The folder path ends in a separator because the album file and result-picture folder
        // names are appended to it directly.
        made->albumFolder = albumfolder::withFinalSeparator(made->dir.filePath("album"));
        albumfolder::MakeAlbumFolders(made->albumFolder);
        clsAlbum album;
        album.setSavePath(made->albumFolder);
        album.setAlbumName("Bench");
        // The design size matches kDesign, which the floor decodes and crops to.
        album.setDesignScreenWidth(1024);
        album.setDesignScreenHeight(768);
        standardfields::AddStandardFields(album);
        QString name = "Photos";
        album.CreateNewCategoryAndReturnKey(name);
        // The category just made is taken back as Item(1) of the new album's collection.
        clsCategory& category = *album.colCategory()->Item(1);
        for (const auto& imported : ImportPhotos(album, category, made->sources, kThumbnailCellSize)) {
            clsPhoto& photo = *imported.photo;
            // Each photo's layer list is loaded before a layer is added to it, then saved and
            // released before the next photo.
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
        // The import state is then copied out of the album folder. resetAlbum copies this copy
        // back, so every cold run starts with all pictures stale.
        category.SaveAndReleasePhoto();
        made->pristineAlbum = made->dir.filePath("pristine.vq2");
        albumfile::saveAlbumFile(album, made->pristineAlbum);
        return made;
    }();
    return *s;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// These globals carry each benchmark's last result to the summary in main. A zero means the
// benchmark did not run.
Timing g_floor, g_cold, g_coldOneWorker;
double g_warmSeconds = 0;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// CPU time of the whole process, all threads summed. The run with one worker per core therefore
// reports the CPU of every core.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Returns the wall-clock seconds and the process CPU seconds spent in run.
template <class F> Timing timed(const F& run) {
    const double cpu = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    run();
    return {seconds(start), processCpuSeconds() - cpu};
}

constexpr QSize kDesign(1024, 768);

// The least any render must do per photo: decode at the DCT scale that still covers the
// design size and encode one design-size picture, decode memory reused from photo to photo.
void BM_Floor(benchmark::State& state) {
    const Setup& s = setup();
    PictureBufferPool pool(1);
    for (auto _ : state) {
        g_floor = timed([&] {
            for (const QString& path : s.sources) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                // A quarter of 4000 x 3000 is 1000 x 750, narrower than 1024 x 768, so the decoded
                // picture must be at least half size. The single pool buffer is reused by every
                // decode.
                const QImage picture = jpegcodec::decode(file.readAll(), kDesign, &pool);
                // The top-left design-size region stands in for the one picture a render encodes
                // per photo.
                const QImage design = picture.copy(QRect(QPoint(0, 0), kDesign));
                // Taking the size through DoNotOptimize keeps the encode from being dropped.
                benchmark::DoNotOptimize(jpegcodec::encode(design, 90).size());
            }
        });
    }
    // With one iteration, g_floor is that single run. For example, 100 photos in 8 s gives 12.5
    // photos per second.
    state.counters["photos_per_s"] = kPhotos / g_floor.wall;
}

// The album is opened fresh from its file on every run. saveAlbum writes it back to that same
// file, so a later run sees what this one recorded.
RunReport renderOnce(const QString& albumFile, int jobs) {
    clsAlbum album;
    albumfile::openAlbumFile(album, albumFile);
    ResultPictureRun run;
    run.jobs = jobs;
    run.saveAlbum = [&](clsAlbum& a) { albumfile::saveAlbumFile(a, albumFile); };
    return MakeAllResultPictureInAlbum(&album, std::move(run));
}

// The old file is removed first because QFile::copy does not overwrite an existing file. Removing
// the result folder makes every picture stale again.
void resetAlbum(const Setup& s) {
    const QString albumFile = s.albumFolder + albumfolder::kAlbumFile;
    QDir(s.albumFolder + albumfolder::kResultPicture).removeRecursively();
    QFile::remove(albumFile);
    QFile::copy(s.pristineAlbum, albumFile);
}

// Argument: workers (0 for one per core).
void BM_RenderCold(benchmark::State& state) {
    const Setup& s = setup();
    const QString albumFile = s.albumFolder + albumfolder::kAlbumFile;
    const int jobs = int(state.range(0));
    Timing timing;
    for (auto _ : state) {
        // Pausing keeps the reset out of the time the benchmark library reports. timed() measures
        // only the render.
        state.PauseTiming();
        resetAlbum(s);
        state.ResumeTiming();
        RunReport report;
        timing = timed([&] { report = renderOnce(albumFile, jobs); });
        // Jobs of 0 means one worker per core. A run that makes fewer than 100 pictures, or
        // reports failure, is marked as an error.
        if (report.made != kPhotos || !report.ok())
            state.SkipWithError("the cold run did not make every picture");
    }
    (jobs == 1 ? g_coldOneWorker : g_cold) = timing;
    state.counters["photos_per_s"] = kPhotos / timing.wall;
    state.counters["cpu_ms_per_photo"] = 1000 * timing.cpu / kPhotos;
}

// This depends on a cold run earlier in the same process having made every picture and saved the
// album. The library runs benchmarks in registration order, which puts BM_RenderCold first.
void BM_RenderWarm(benchmark::State& state) {
    const Setup& s = setup();
    const QString albumFile = s.albumFolder + albumfolder::kAlbumFile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RunReport report = renderOnce(albumFile, 0);
        g_warmSeconds = seconds(start);
        // A warm run must make nothing and find all 100 photos up to date.
        if (report.made != 0 || report.upToDate != kPhotos)
            state.SkipWithError("the warm run remade pictures");
    }
    state.counters["photos_per_s"] = kPhotos / g_warmSeconds;
}

BENCHMARK(BM_Floor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time is reported because the every-core run spreads its CPU over several threads.
BENCHMARK(BM_RenderCold)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderWarm)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // This is called before QGuiApplication is built, since the platform is chosen when it is
    // constructed.
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    if (const int status = runBenchmarks(&argc, argv)) return status;
    // The summary needs all four results. A filter or a failed run leaves a zero and skips it.
    if (g_floor.cpu > 0 && g_cold.cpu > 0 && g_coldOneWorker.cpu > 0 && g_warmSeconds > 0) {
        const int cores = defaultRenderWorkers();
        // Floor CPU per photo in ms: for example, 12 s of CPU over 100 photos is 120 ms.
        const double floorPerPhoto = 1000 * g_floor.cpu / kPhotos;
        std::printf("\n%d photos of 4000 x 3000 at %d x %d, %d core(s):\n", kPhotos, kDesign.width(),
                    kDesign.height(), cores);
        std::printf("  floor (DCT-scaled decode + design-size encode): %.1f ms CPU per photo\n",
                    floorPerPhoto);
        // On a shared machine the single-threaded floor itself takes longer than its CPU time.
        std::printf("  floor wall %.2f s for %.2f s CPU (%.2f x: how busy the machine is)\n", g_floor.wall,
                    g_floor.cpu, g_floor.wall / g_floor.cpu);
        for (const auto& [name, t] :
             {std::pair{"one worker", g_coldOneWorker}, std::pair{"every core", g_cold}})
            std::printf("  render, cold, %-10s: %.1f ms CPU per photo (%.2f x the floor; aim <= 1.5)\n", name,
                        1000 * t.cpu / kPhotos, 1000 * t.cpu / kPhotos / floorPerPhoto);
        // A perfect spread of the floor's CPU over all cores is the wall-time target. For example,
        // 12 s over 4 cores is 3 s, and a cold wall time of 3.6 s gives 1.2 x.
        std::printf("  render, cold, wall: %.2f s against floor CPU / cores %.2f s (%.2f x; aim <= 1.3)\n",
                    g_cold.wall, g_floor.cpu / cores, g_cold.wall / (g_floor.cpu / cores));
        std::printf("  render, one worker, wall: %.2f s (%.2f x the run on every core)\n",
                    g_coldOneWorker.wall, g_coldOneWorker.wall / g_cold.wall);
        // The warm run as a percentage of the cold run's wall time: 0.1 s against 3 s is 3.3 %.
        std::printf("  render, warm: %.3f s (%.1f %% of the cold run; aim < 5 %%)\n", g_warmSeconds,
                    100 * g_warmSeconds / g_cold.wall);
    }
    return 0;
}
