// The photo editor's repaint after an edit: moving one of 20 picture objects on a
// 1024 x 768 canvas re-prepares that object only; a full repaint prepares all 20 again.
// Prints the ratio of the two, measured in the same run (aim: under 10 %).
#include "BenchRun.h"
#include "editor/compose/AlbumBackground.h"
#include "editor/compose/PhotoCompositor.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "editor/demo/DemoPictures.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

// The objects are laid out in a grid of 5 columns by 4 rows. For example, object 13 starts at
// (0.12, 0.10).
constexpr int kObjects = 20;
constexpr QSize kDesign{1024, 768};

// Members are built in declaration order. The temporary directory comes first, so the album's
// folder exists before the album is created in it, and the directory is removed only after
// everything else is destroyed.
struct Editing {
    QTemporaryDir dir;
    clsAlbum album;
    clsCategory* category = nullptr;
    clsPhoto* photo = nullptr;
    std::vector<clsObjectInLayer*> objects;
    PhotoCompositor compositor;

    // The layer is added only after LoadLayer, and the compositor is set up only once all 20
    // objects exist. The final PaintPhoto prepares every object, so later repaints start from
    // prepared pictures.
    Editing() {
        NewAlbumInFolder(album, dir.filePath("album"), "bench", kDesign.width(), kDesign.height());
        category = album.colCategory()->Item(CreateCategory(album, "One")).get();
        const QString photoFile = dir.filePath("photo.jpg");
        demo::makeLandscapePicture(1, QSize(3000, 2000)).save(photoFile, "JPEG", 90);
        ImportPhotos(album, *category, {photoFile}, kThumbnailCellSize);
        photo = category->colPhoto()->Item(1).get();
        photo->LoadLayer();
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerType(enumLayerType::Normal);
        layer->setlayerName("Deco");
        for (int i = 0; i < kObjects; ++i) {
            const QString file = dir.filePath(QStringLiteral("deco%1.jpg").arg(i));
            demo::makeLandscapePicture(i + 2, QSize(600, 400)).save(file, "JPEG", 90);
            const QString stored = albumfolder::AddFileToAlbum(file, album.SavePath());
            clsPoint start;
            start.setX(0.04f * float(i % 5));
            start.setY(0.05f * float(i / 5));
            auto object = layer->colObjectInLayer()->AddNewPictureObject(stored, 0.3f, 0.3f, 0.8f, 10 * i,
                                                                         7735061, 0, false, false, start);
            object->setmAlbumPath(album.SavePath());
            objects.push_back(object.get());
        }
        photo->colLayer()->AddByObject(layer);
        compositor.init(&album, category, photo, GetAlbumBackgroundPicture(album, kDesign.width(), kDesign.height()),
                        kDesign);
        compositor.PaintPhoto();
    }

    // What the editor does after a drag of one object: the model moves it, and the
    // repaint draws its prepared picture at the new place.
    void moveOne(int n) {
        // Because 20 is even, each visit to one object has the same parity. Even-indexed objects
        // drift 0.01 to the left on every cycle, and odd-indexed ones drift to the right.
        clsObjectInLayer& o = *objects[std::size_t(n % kObjects)];
        o.OriginStartPoint().setX(o.OriginStartPoint().X() + (n % 2 ? 0.01f : -0.01f));
        compositor.PaintPhoto();
    }
    // After a turn: that object is prepared again.
    void turnOne(int n) {
        clsObjectInLayer& o = *objects[std::size_t(n % kObjects)];
        o.setAngle(o.Angle() + 1);
        // Clearing the prepared picture is what makes PaintPhoto prepare this object again, at its
        // new angle.
        o.setPicture(QImage());
        compositor.PaintPhoto();
    }
    // A repaint with every object prepared again (as after a zoom).
    void full() {
        for (clsObjectInLayer* o : objects)
            o->setPicture(QImage());
        compositor.PaintPhoto();
    }
};

// One Editing is shared by every benchmark and by the summary. Moves and turns therefore carry
// over from one to the next. It is built on first use, after main has created the QGuiApplication.
Editing& editing() {
    static Editing e;
    return e;
}

// This is the mean wall time per step. For example, 20 rounds taking 0.1 s give 5 ms.
double secondsPer(const std::function<void(int)>& step, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        step(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_RepaintAfterMovingOne(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        editing().moveOne(n++);
}
BENCHMARK(BM_RepaintAfterMovingOne)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterTurningOne(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        editing().turnOne(n++);
}
BENCHMARK(BM_RepaintAfterTurningOne)->Unit(benchmark::kMillisecond);

// Nothing is changed or cleared here, so this times drawing the prepared pictures alone.
void BM_RepaintUnchanged(benchmark::State& state) {
    for (auto _ : state)
        editing().compositor.PaintPhoto();
}
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMillisecond);

void BM_RepaintPreparingAll(benchmark::State& state) {
    for (auto _ : state)
        editing().full();
}
BENCHMARK(BM_RepaintPreparingAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    if (const int status = runBenchmarks(&argc, argv)) return status;
    // Twenty rounds touch each of the 20 objects once, while each full repaint already prepares
    // all of them. For example, 2 ms against 50 ms prints 4.0 %.
    const double moved = secondsPer([](int n) { editing().moveOne(n); }, 20);
    const double turned = secondsPer([](int n) { editing().turnOne(n); }, 20);
    const double all = secondsPer([](int) { editing().full(); }, 5);
    std::printf("\n%d objects at %d x %d, repaint preparing all %.1f ms; after moving one %.1f ms (%.1f %%), "
                "after turning one %.1f ms (%.1f %%); aim < 10 %%\n",
                kObjects, kDesign.width(), kDesign.height(), 1000 * all, 1000 * moved, 100 * moved / all,
                1000 * turned, 100 * turned / all);
    return 0;
}
