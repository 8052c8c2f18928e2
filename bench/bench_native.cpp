// Pixwright kernels and the AVI writer, in megapixels per second of the picture produced.
// Reference points: memcpy of the same picture (memory bandwidth) and Qt's area-averaging
// smooth scale, the fastest area resampler on this machine.

#include "BenchRun.h"
#include "native/VexAlbumPicture.h"
#include "native/WRDIAN.h"
#include "native/kernels/Pixel.h"
#include "native/kernels/Rotate.h"

#include <QImage>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

using pixwright::WorkBuffer;

namespace {

// Alpha is forced to FF and only the low 24 bits come from the generator, so every pixel is
// opaque, and one seed always gives the same picture. That is why both scalers pass seed 2 and
// both rotations pass seed 3: each pair works on identical input.
WorkBuffer noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    WorkBuffer b(w, h);
    for (auto& p : b.pixels)
        p = 0xFF000000u | (rng() & 0xFFFFFF);
    return b;
}

// A picture of a few flat colours, so that mask colours and near colours occur.
WorkBuffer patches(int w, int h, unsigned seed) {
    // Each pixel takes one of the four colours, picked by its 37 x 23 cell index XORed with a
    // fresh random number. The last colour differs from the magenta mask by at most 3 in each
    // channel, so the mask tests meet both exact and near matches.
    std::mt19937 rng(seed);
    WorkBuffer b(w, h);
    const std::uint32_t colors[4] = {0xFFFF00FFu, 0xFF808080u, 0xFF20C040u, 0xFFFC02FDu};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.pixels[std::size_t(y) * w + x] = colors[((x / 37) ^ (y / 23) ^ rng()) & 3];
    return b;
}

// kIsRate makes the library divide the total by the measured time. For example, 1024 x 768 over
// 100 iterations gives 78.6 megapixels before that division.
void reportPixels(benchmark::State& state, double pixelsPerIteration) {
    state.counters["Mpix/s"] = benchmark::Counter(pixelsPerIteration * double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
}

// The pixels are 32-bit, so size() * 4 is the byte count. No processing is done, so this is the
// upper bound for the other per-pixel rates.
void BM_Memcpy(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    WorkBuffer src = noise(w, h, 1), dst(w, h);
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

// CPU milliseconds per picture of the enlargement a slide show does (1024 x 768 full screen
// at 1920 x 1080), ours and Qt's, for the summary printed after the run.
double g_enlargeOurs = 0, g_enlargeQt = 0;

// This is the CPU time of every thread in the process, in milliseconds. Qt's pool threads are
// counted too, which wall time on a shared machine would not show fairly.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The source width and the destination width are enough to pick the 1024 x 768 to 1920 x 1080 row.
// The only other scale row has a source width of 4000.
bool isEnlargement(const benchmark::State& state) {
    return state.range(0) == 1024 && state.range(2) == 1920;
}

void BM_ScaleArea(benchmark::State& state) {
    const int sw = int(state.range(0)), sh = int(state.range(1)), dw = int(state.range(2)),
              dh = int(state.range(3));
    WorkBuffer src = noise(sw, sh, 2), dst(dw, dh);
    const double start = processCpuMs();
    for (auto _ : state) {
        VexAlbumPicture().ScalePicture(src.view(), 0, 0, sw, sh, dst.view(), 0, 0, dw, dh, 0, 0);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    // The library may call this function several times with growing iteration counts. Each call
    // overwrites the global, so the summary gets the last call's average.
    if (isEnlargement(state)) g_enlargeOurs = (processCpuMs() - start) / double(state.iterations());
    reportPixels(state, double(dw) * dh);
}

// Qt's smooth scale averages areas when shrinking (and interpolates when enlarging).
// Argument 4 is the thread count of Qt's pool; 1 compares like with like.
void BM_QtSmoothScale(benchmark::State& state) {
    const int sw = int(state.range(0)), sh = int(state.range(1)), dw = int(state.range(2)),
              dh = int(state.range(3));
    // This sets argument 4 as the size of Qt's global pool. It is reset at the end so that later
    // benchmarks see the machine's default again.
    QThreadPool::globalInstance()->setMaxThreadCount(int(state.range(4)));
    WorkBuffer src = noise(sw, sh, 2);
    // The image wraps src's pixels without copying them, so src must outlive it. Format_RGB32
    // ignores the alpha byte that noise sets.
    const QImage image(reinterpret_cast<const uchar*>(src.pixels.data()), sw, sh, sw * 4,
                       QImage::Format_RGB32);
    const double start = processCpuMs();
    for (auto _ : state) {
        QImage out = image.scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(out.constBits());
    }
    // Only the one-thread run feeds the summary, so the comparison with our single-threaded scaler
    // stays like with like.
    if (isEnlargement(state) && state.range(4) == 1)
        g_enlargeQt = (processCpuMs() - start) / double(state.iterations());
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    reportPixels(state, double(dw) * dh);
}

// For 1024 x 768 this gives x0 = 399 and y0 = 49. The region is 512 x 384 pixels.
void rotateArgs(int w, int h, int& x0, int& y0) {
    x0 = int(w * 0.39); // the turned region (half the picture each way) stays inside
    y0 = int(h * 0.065);
}

// This uses the same seed and region as BM_Rotate37Polar, so the two rates can be compared
// directly.
void BM_Rotate37(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    WorkBuffer src = noise(w, h, 3), dst(w, h);
    int x0, y0;
    rotateArgs(w, h, x0, y0);
    for (auto _ : state) {
        VexAlbumPicture().RotateImage(src.view(), dst.view(), 37, x0, y0, w / 2, h / 2, 0xFF00FF);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

// The polar mapping pixel by pixel, as the fast rotation would be without its hoisting.
void BM_Rotate37Polar(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    WorkBuffer src = noise(w, h, 3), dst(w, h);
    int x0, y0;
    rotateArgs(w, h, x0, y0);
    for (auto _ : state) {
        pixwright::rotateReference(src.view(), dst.view(), 37, x0, y0, w / 2, h / 2, 0xFFFF00FF);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

void BM_AlphaByPercent(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    WorkBuffer src = patches(w, h, 4), dst = noise(w, h, 5);
    for (auto _ : state) {
        VexAlbumPicture().AlphaProcessByPercent(dst.view(), src.view(), 0, 0, 0xFF00FF, 0.37f);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

void BM_AlphaByBorder(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    // The border map is noise, so its values change from pixel to pixel rather than being flat.
    WorkBuffer src = patches(w, h, 4), dst = noise(w, h, 5), border = noise(w, h, 6);
    for (auto _ : state) {
        VexAlbumPicture().AlphaProcessByBorderBitmap(dst.view(), src.view(), border.view(), 0, 0, 0xFF00FF);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

void BM_IgnoreColor(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    // Both magenta and its near colour fall within 8 of 0xFF00FF in each channel. The colours are
    // changed in place, across all iterations.
    WorkBuffer pic = patches(w, h, 7);
    for (auto _ : state) {
        VexAlbumPicture().IgnoreColor(pic.view(), 0xFF00FF, 8, 8, 8);
        benchmark::DoNotOptimize(pic.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

void BM_DrawTransparent(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    WorkBuffer bmp = patches(w, h, 8), dst = noise(w, h, 9);
    for (auto _ : state) {
        VexAlbumPicture().DrawTransparentBitmap(dst.view(), bmp.view(), 0xFF00FF, 0, 0, w, h);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    reportPixels(state, double(w) * h);
}

void BM_WriteAviFrames(benchmark::State& state) {
    // Frames are 352 x 288 whatever the benchmark arguments are. They alternate between two noise
    // pictures, so consecutive frames always differ.
    const auto path = std::filesystem::temp_directory_path() / "bench_native_frames.avi";
    WorkBuffer a = noise(352, 288, 10), b = noise(352, 288, 11);
    {
        WRDIAN writer;
        writer.setFileName(path.string());
        bool flip = false;
        for (auto _ : state) {
            writer.WRDIANSHI((flip ? a : b).view(), 352, 288, 1);
            flip = !flip;
        }
    }
    // The writer's scope has ended by now, so its destructor has run before the file is removed.
    std::filesystem::remove(path);
    reportPixels(state, 352.0 * 288.0);
}

// Process CPU time: Qt spreads its scaling over pool threads, and the machine is shared.
void sizes(benchmark::internal::Benchmark* b) {
    // This registers 1024 x 768 and 4000 x 3000, reported in milliseconds of process CPU time.
    b->Args({1024, 768})->Args({4000, 3000})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_ScaleArea)
    ->Args({4000, 3000, 1024, 768})
    ->Args({1024, 768, 1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
// The shrink is timed with pools of 1 and 2 threads. The enlargement is timed with 1 thread only,
// as that is what the summary compares.
BENCHMARK(BM_QtSmoothScale)
    ->Args({4000, 3000, 1024, 768, 1})
    ->Args({4000, 3000, 1024, 768, 2})
    ->Args({1024, 768, 1920, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Rotate37)->Apply(sizes);
BENCHMARK(BM_Rotate37Polar)->Args({1024, 768})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AlphaByPercent)->Apply(sizes);
BENCHMARK(BM_AlphaByBorder)->Apply(sizes);
BENCHMARK(BM_IgnoreColor)->Apply(sizes);
BENCHMARK(BM_DrawTransparent)->Apply(sizes);
BENCHMARK(BM_WriteAviFrames)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    // A failed run returns its status before any summary. If a filter left out either enlargement,
    // its global is still 0 and no summary is printed. For example, 4.0 ms against 5.0 ms prints
    // 0.80 x.
    if (const int status = runBenchmarks(&argc, argv)) return status;
    if (g_enlargeOurs > 0 && g_enlargeQt > 0)
        std::printf("\nenlarging 1024 x 768 to 1920 x 1080: %.2f ms CPU, Qt's smooth scale %.2f ms (%.2f x; "
                    "aim < 1)\n",
                    g_enlargeOurs, g_enlargeQt, g_enlargeOurs / g_enlargeQt);
    return 0;
}
