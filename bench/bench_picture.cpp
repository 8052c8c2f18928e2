// The picture toolkit against the plain JPEG decode of the same 4000 x 3000 photo: loading at
// full size and fitted into a thumbnail tile, painting one turned, half-transparent object
// with a border onto a 1024 x 768 area (preparing, then reusing), and a three-line text.
#include "BenchRun.h"
#include "model/clsObjectInLayer.h"
#include "model/clsText.h"
#include "picture/JpegCodec.h"
#include "picture/TextLayout.h"
#include "picture/clsDC.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <turbojpeg.h>
#include <vector>

namespace {

struct Files {
    QTemporaryDir dir;
    QString photo;  // 4000 x 3000
    QString object; // 800 x 600, the object's picture in the album store
    QString border; // 64 x 64 radial opacity map, in the store too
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
        QDir(made->dir.path()).mkpath(QStringLiteral("MainAlbum"));
        made->photo = made->dir.filePath(QStringLiteral("photo.jpg"));
        made->object = made->dir.filePath(QStringLiteral("MainAlbum/object.jpg"));
        made->border = made->dir.filePath(QStringLiteral("MainAlbum/border.bmp"));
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

// A picture object of the album, turned by 37 degrees, half transparent, with a soft border
// and a mask colour with some tolerance, on 40 % of a 1024 x 768 area.
void setUpObject(clsObjectInLayer& object) {
    object.setObjectType(enumObjectType::enumPicture);
    object.setmAlbumPath(files().dir.path());
    object.setPictureFilename(QStringLiteral("object.jpg"));
    object.setAlphaBorderFile(QStringLiteral("border.bmp"));
    object.OriginStartPoint().setX(0.3f);
    object.OriginStartPoint().setY(0.2f);
    object.setWidthPercent(0.4f);
    object.setHeightPercent(0.4f);
    object.setAngle(37);
    object.setMaskColor(0xFF00FF);
    object.setMaskApproximateColor(8);
    object.setAlpha(0.5f);
}

// The first paint: the picture loaded from the album, scaled, turned, snapped and its border
// prepared, then painted.
void BM_PaintObjectPreparing(benchmark::State& state) {
    clsObjectInLayer object;
    setUpObject(object);
    QImage area(1024, 768, QImage::Format_RGB32);
    area.fill(Qt::darkCyan);
    for (auto _ : state) {
        object.setPicture(QImage());
        object.getPaintPicture(area, 1024, 768, 1024, 1024);
        benchmark::DoNotOptimize(area.constBits());
    }
}
BENCHMARK(BM_PaintObjectPreparing)->Unit(benchmark::kMillisecond);

// Later paints reuse the prepared picture: cut, border, opacity, mask, paste.
void BM_PaintObjectReusing(benchmark::State& state) {
    clsObjectInLayer object;
    setUpObject(object);
    QImage area(1024, 768, QImage::Format_RGB32);
    area.fill(Qt::darkCyan);
    object.getPaintPicture(area, 1024, 768, 1024, 1024);
    for (auto _ : state) {
        object.getPaintPicture(area, 1024, 768, 1024, 1024);
        benchmark::DoNotOptimize(area.constBits());
    }
}
BENCHMARK(BM_PaintObjectReusing)->Unit(benchmark::kMillisecond);

void BM_ThreeLineText(benchmark::State& state) {
    clsText text;
    text.setTextContentString(
        QStringLiteral("Summer in the mountains\r\nLake Geneva, August 2026\r\nPhoto by the album's author"));
    text.setFontName(QStringLiteral("DejaVu Sans"));
    text.setFontOriginSize(24);
    text.setFontColor(0xFFFFFF);
    text.setFontBold(true);
    text.setFontWeight(700);
    text.setTextOriginWidth(600);
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Picture());
}
BENCHMARK(BM_ThreeLineText)->Unit(benchmark::kMillisecond);

// One line of the given number of KB in a 300-pixel column: the layout time per KB should
// stay flat as the text grows (linear layout).
void BM_LongTextLayout(benchmark::State& state) {
    QString line;
    while (line.size() < state.range(0) * 1024)
        line += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    line.truncate(state.range(0) * 1024);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const QFontMetrics metrics(font);
    for (auto _ : state)
        benchmark::DoNotOptimize(wrapTextIntoRows(line, metrics, 300));
}
BENCHMARK(BM_LongTextLayout)->Arg(18)->Arg(72)->Arg(288)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    fprintf(stderr, "photo: 4000 x 3000 JPEG of %lld bytes\n",
            static_cast<long long>(files().photoBytes.size()));
    return runBenchmarks(&argc, argv);
}
