// The picture toolkit against the plain JPEG decode of the same 4000 x 3000 photo: loading at
// full size and fitted into a thumbnail tile, painting one turned, half-transparent object
// with a border onto a 1024 x 768 area (preparing, then reusing), and a three-line text.
#include "picture/JpegCodec.h"
#include "picture/ObjectPainting.h"
#include "picture/clsDC.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <turbojpeg.h>
#include <vector>

namespace {

struct Files {
    QTemporaryDir dir;
    QString photo;  // 4000 x 3000
    QString object; // 800 x 600, the object's picture
    QString border; // 64 x 64 radial opacity map
    QByteArray photoBytes;
};

// A photo-like picture: smooth gradients with a little grain, about the size a 12-megapixel
// camera JPEG has at quality 90.
QImage syntheticPhoto(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 29) - 4;
            const double wave = 40 * std::sin(x / 97.0) * std::cos(y / 61.0);
            row[x] = qRgb(std::clamp(int(x * 200 / w + wave) + grain, 0, 255),
                          std::clamp(int(y * 180 / h + 40 - wave) + grain, 0, 255),
                          std::clamp(int((x + y) * 120 / (w + h) + 60 + wave / 2) + grain, 0, 255));
        }
    }
    return picture;
}

QImage radialBorder(int size) {
    QImage picture(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
            const int v = d >= 1 ? 0 : int(255 * (1 - d));
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

Files& files() {
    static Files* f = [] {
        auto* made = new Files;
        made->photo = made->dir.filePath(QStringLiteral("photo.jpg"));
        made->object = made->dir.filePath(QStringLiteral("object.jpg"));
        made->border = made->dir.filePath(QStringLiteral("border.bmp"));
        clsDC dc;
        dc.SavePictureAsFile(syntheticPhoto(4000, 3000), made->photo, QStringLiteral("JPG"));
        dc.SavePictureAsFile(syntheticPhoto(800, 600), made->object, QStringLiteral("JPG"));
        dc.SaveDCPicture(radialBorder(64), made->border);
        QFile file(made->photo);
        file.open(QIODevice::ReadOnly);
        made->photoBytes = file.readAll();
        return made;
    }();
    return *f;
}

// The reference: TurboJPEG decoding the file's bytes at full size into a ready buffer.
void BM_PlainJpegDecode(benchmark::State& state) {
    const QByteArray& bytes = files().photoBytes;
    tjhandle handle = tjInitDecompress();
    std::vector<unsigned char> buffer(std::size_t(4000) * 3000 * 4);
    for (auto _ : state) {
        tjDecompress2(handle, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                      buffer.data(), 4000, 4000 * 4, 3000, TJPF_BGRA, 0);
        benchmark::DoNotOptimize(buffer.data());
    }
    tjDestroy(handle);
}
BENCHMARK(BM_PlainJpegDecode)->Unit(benchmark::kMillisecond);

// The same decode into a buffer allocated for each picture, as every loaded picture needs:
// on this machine first touches of fresh pages cost as much as a large part of the decode.
void BM_PlainJpegDecodeFreshBuffer(benchmark::State& state) {
    const QByteArray& bytes = files().photoBytes;
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[std::size_t(4000) * 3000 * 4]);
        tjDecompress2(handle, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                      buffer.get(), 4000, 4000 * 4, 3000, TJPF_BGRA, 0);
        benchmark::DoNotOptimize(buffer.get());
    }
    tjDestroy(handle);
}
BENCHMARK(BM_PlainJpegDecodeFreshBuffer)->Unit(benchmark::kMillisecond);

void BM_LoadFullSize(benchmark::State& state) {
    clsDC dc;
    for (auto _ : state)
        benchmark::DoNotOptimize(dc.getOriginPictureFromPicFile(files().photo));
}
BENCHMARK(BM_LoadFullSize)->Unit(benchmark::kMillisecond);

void BM_LoadFittedInto147x114(benchmark::State& state) {
    clsDC dc;
    for (auto _ : state)
        benchmark::DoNotOptimize(dc.getFixed_Length_Ratio_Width_PictureFromPicFile(files().photo, 147, 114));
}
BENCHMARK(BM_LoadFittedInto147x114)->Unit(benchmark::kMillisecond);

ObjectPaintSettings turnedObject() {
    ObjectPaintSettings s;
    s.startX = 0.3f;
    s.startY = 0.2f;
    s.widthPercent = 0.4f;
    s.heightPercent = 0.4f;
    s.angle = 37;
    s.maskColor = 0xFF00FF;
    s.maskApproximateColor = 8;
    s.borderFile = files().border;
    return s;
}

// The first paint of an object: its picture loaded, scaled, turned, snapped, its border
// prepared, then painted at opacity 0.5.
void BM_PaintObjectPreparing(benchmark::State& state) {
    const ObjectPaintSettings settings = turnedObject();
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    clsDC dc;
    for (auto _ : state) {
        PreparedObjectFields fields;
        const ObjectPaintState prepared = prepareObjectPicture(dc.getOriginPictureFromPicFile(files().object),
                                                               settings, 1024, 768, 1024, 1024, fields);
        paintPreparedObject(picture, prepared, 0.5f, settings.maskColor);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_PaintObjectPreparing)->Unit(benchmark::kMillisecond);

void BM_PaintObjectReusing(benchmark::State& state) {
    const ObjectPaintSettings settings = turnedObject();
    PreparedObjectFields fields;
    const ObjectPaintState prepared = prepareObjectPicture(
        clsDC().getOriginPictureFromPicFile(files().object), settings, 1024, 768, 1024, 1024, fields);
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (auto _ : state) {
        paintPreparedObject(picture, prepared, 0.5f, settings.maskColor);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_PaintObjectReusing)->Unit(benchmark::kMillisecond);

void BM_ThreeLineText(benchmark::State& state) {
    clsDC dc;
    const QString text =
        QStringLiteral("Summer in the mountains\r\nLake Geneva, August 2026\r\nPhoto by the album's author");
    for (auto _ : state) {
        int height = 0;
        benchmark::DoNotOptimize(dc.GetTextPicture(text, QStringLiteral("DejaVu Sans"), 0xFFFFFF, 24, 0, true,
                                                   false, false, false, 700, 0, 600, height));
    }
}
BENCHMARK(BM_ThreeLineText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fprintf(stderr, "photo: 4000 x 3000 JPEG of %lld bytes\n",
            static_cast<long long>(files().photoBytes.size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
