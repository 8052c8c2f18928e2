// The drawing cost of one transition step of each effect, without pacing, at full HD and at
// the VCD size of AVI export, beside memcpy of one frame of the same size measured in the
// same run. Aims: at 1920x1080 Blend under 50 ms, Drag under 5 ms, the others under 10 ms
// per step; at 352x288 every step under 1 ms.

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRun.h"
#include "player/effects/clsMovie.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

QImage noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (rng() & 0xFFFFFF);
    }
    return image;
}

// The seed whose first draw of wholePart(modes) is `mode`.
std::uint32_t seedFor(int modes, int mode) {
    for (std::uint32_t seed = 1;; ++seed) {
        EffectRandom r;
        r.seed(seed);
        if (r.wholePart(modes) == mode) return seed;
    }
}

void BM_FrameMemcpy(benchmark::State& state) {
    const QImage src = noise(int(state.range(0)), int(state.range(1)), 1);
    QImage dst(src.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(dst.bits(), src.constBits(), std::size_t(src.sizeInBytes()));
        benchmark::DoNotOptimize(dst.bits());
    }
}

// One step per iteration; a finished transition starts again outside the timing. The
// default settings of the shipped profile (no file: the defaults).
void BM_EffectStep(benchmark::State& state, const char* effect, int modes, int mode) {
    const int w = int(state.range(0)), h = int(state.range(1));
    QTemporaryDir dir;
    clsMovie M;
    M.ProfilePath = dir.filePath("playerprofile.ini");
    M.BackgroundPicture = noise(w, h, 3);
    const EffectPictures start{noise(w, h, 1), QImage(w, h, QImage::Format_RGB32), noise(w, h, 2),
                               noise(w, h, 2)};
    EffectPictures boxes;
    std::unique_ptr<EffectRun> run;
    const auto restart = [&] {
        boxes = start;
        for (QImage* p : {&boxes.objScr, &boxes.objTmp, &boxes.objTmp2, &boxes.objDest})
            p->detach();
        M.Random().seed(seedFor(modes, mode));
        run = std::make_unique<EffectRun>(M, QString::fromLatin1(effect), boxes);
    };
    restart();
    for (auto _ : state) {
        if (!run->step()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
            run->step();
        }
        benchmark::DoNotOptimize(boxes.objDest.constBits());
    }
}

struct Case {
    const char* effect;
    int modes;
    int mode;
    const char* what;
};

const Case kCases[] = {
    {"Blend", 5, 0, "whole"},           {"Blend", 5, 1, "columns"},
    {"Drag", 8, 7, "corner"},           {"Wipe", 22, 0, "edge"},
    {"Wipe", 22, 8, "shrink"},          {"Wipe", 22, 18, "circle"},
    {"Wipe", 22, 20, "clock"},          {"Mask", 12, 3, "corner"},
    {"Mask", 12, 8, "doors"},           {"Shutter", 4, 0, "blades"},
    {"Matrix", 4, 0, "cells"},          {"RndSquare", 1, 0, "squares"},
    {"LineTransform", 20, 0, "strips"}, {"LineTransform", 20, 14, "sliding"},
};

int registerAll() {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{352, 288}}) {
        benchmark::RegisterBenchmark("FrameMemcpy", BM_FrameMemcpy)
            ->Args({w, h})
            ->Unit(benchmark::kMicrosecond);
        for (const Case& c : kCases) {
            const std::string name = std::string(c.effect) + "_" + c.what;
            benchmark::RegisterBenchmark(name.c_str(), BM_EffectStep, c.effect, c.modes, c.mode)
                ->Args({w, h})
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}

const int registered = registerAll();

} // namespace

BENCHMARK_MAIN();
