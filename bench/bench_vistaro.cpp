// Recording the demo album into a VCD-size AVI file with the player's recorder (the shipped
// effect mix, 5 s stills), against writing the same number of 352 x 288 frames with the bare
// AVI writer in the same run. Aim: the recording within 2 x the bare writer's time.
#include "BenchRun.h"
#include "editor/compose/ResultPictures.h"
#include "editor/demo/DemoAlbum.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "native/WRDIAN.h"
#include "player/core/AlbumRecording.h"
#include "player/core/PlayerSession.h"
#include "util/ProgramFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

// The folder, demo album and profile copy are made once and shared by both benchmarks.
struct Setup {
    QTemporaryDir dir;
    QString album;
    QString profile;
};

Setup& setup() {
    static Setup* s = [] {
        auto* made = new Setup;
        made->album = demo::BuildDemoAlbum(made->dir.path() + "/demo");
        clsAlbum album;
        albumfile::openAlbumFile(album, made->album);
        ResultPictureRun run;
        run.saveAlbum = [&](clsAlbum& a) { albumfile::saveAlbumFile(a, made->album); };
        // Result pictures are made during setup so the timed recording does not include making
        // them.
        MakeAllResultPictureInAlbum(&album, std::move(run));
        // The shipped effect mix, so the recording draws what a user's recording draws.
        made->profile = made->dir.path() + "/playerprofile.ini";
        QFile::copy(programFolder() + "playerprofile.ini", made->profile);
        return made;
    }();
    return *s;
}

// The recording's frame count, which the bare writer reuses so both write the same number of
// frames.
std::int64_t g_frames = 0;
double g_recordSeconds = 0;
double g_bareSeconds = 0;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_RecordDemoAlbum(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        // Each iteration builds its own session and opens the album afresh.
        PlayerSession session(s.dir.path(), s.profile);
        session.gPlayMode = PlayMode::AviExport;
        albumfile::openAlbumFile(session.gAlbum, s.album);
        RecordingSettings settings;
        settings.stillSeconds = stoptime::kShowDefaultSeconds;
        AlbumRecording recording(session, s.dir.path() + "/demo.avi", settings);
        // The clock starts after the session and recorder are built, so only recordAll is timed.
        const auto start = std::chrono::steady_clock::now();
        if (!recording.recordAll()) state.SkipWithError(recording.error().toUtf8().constData());
        g_recordSeconds = seconds(start);
        g_frames = recording.framesWritten();
    }
    state.counters["frames"] = double(g_frames);
    state.counters["frames_per_s"] = double(g_frames) / g_recordSeconds;
}

// Every frame a picture of its own, handed to the writer one by one.
void BM_BareWriter(benchmark::State& state) {
    // This depends on BM_RecordDemoAlbum having set g_frames first. The library runs benchmarks in
    // registration order; if the recording never ran, g_frames is 0 and nothing is written.
    Setup& s = setup();
    QImage frame(352, 288, QImage::Format_RGB32);
    for (auto _ : state) {
        WRDIAN writer;
        writer.setFileName(QFile::encodeName(s.dir.path() + "/bare.avi").toStdString());
        const auto start = std::chrono::steady_clock::now();
        for (std::int64_t i = 0; i < g_frames; ++i) {
            // Each frame gets a different colour from i: frame 40 is (24, 8, 120).
            frame.fill(QColor::fromRgb(int(i * 7 % 256), int(i * 13 % 256), int(i * 3 % 256)));
            // The row stride is bytesPerLine, in case rows are padded beyond 352 * 4 bytes.
            writer.WRDIANSHI(ConstPixelView{frame.constBits(), 352, 288, int(frame.bytesPerLine())}, 352, 288,
                             1);
        }
        // Finish falls inside the timed span, so closing the file counts toward the bare time.
        if (!writer.Finish()) state.SkipWithError("the bare writer failed");
        g_bareSeconds = seconds(start);
    }
    state.counters["frames_per_s"] = double(g_frames) / g_bareSeconds;
}

BENCHMARK(BM_RecordDemoAlbum)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareWriter)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    if (const int status = runBenchmarks(&argc, argv)) return status;
    // The summary prints only when both benchmarks produced a time.
    if (g_recordSeconds > 0 && g_bareSeconds > 0) {
        std::printf("\nDemo album recorded at 352 x 288: %lld frames\n", static_cast<long long>(g_frames));
        std::printf("  recorder:    %.0f frames/s\n", double(g_frames) / g_recordSeconds);
        std::printf("  bare writer: %.0f frames/s\n", double(g_frames) / g_bareSeconds);
        // For example, 6 s recording against 4 s bare is 1.50 x.
        std::printf("  ratio:       %.2f x the bare writer's time (aim < 2)\n",
                    g_recordSeconds / g_bareSeconds);
    }
    return 0;
}
