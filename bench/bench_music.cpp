// Music: what starting a piece costs the caller's thread, and reading a MIDI file's length.
#include "BenchRun.h"
#include "music/MidiDuration.h"
#include "music/clsMusic.h"
#include "music/tests/MusicFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A MIDI track of `notes` short notes with a tempo change every 100 notes.
QByteArray longMidi(int notes) {
    QByteArray body;
    for (int i = 0; i < notes; ++i) {
        if (i % 100 == 0) body += QByteArray::fromHex("00FF510307A120");
        body += QByteArray::fromHex("00903C64");
        body += QByteArray::fromHex("18803C00");
    }
    body += QByteArray::fromHex("00FF2F00");
    QByteArray track("MTrk");
    for (int shift = 24; shift >= 0; shift -= 8)
        track.append(static_cast<char>((body.size() >> shift) & 0xFF));
    return midiFile(0, 96, {track + body});
}

void BM_MidiDuration(benchmark::State& state) {
    const QByteArray file = longMidi(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(midiDurationMs(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_MidiDuration)->Arg(1000)->Arg(100000);

// MusicPlay until Playing, then the end of the item: the time the player's music timer and
// the music dialog's Run button spend. MIDI loads its sound font on every open.
void BM_PlayAndEnd(benchmark::State& state, const char* fileName, const QByteArray& bytes) {
    QTemporaryDir album;
    QDir(album.path()).mkdir("MainAlbum");
    writeFile(album.path() + "/MainAlbum/" + fileName, bytes);
    for (auto _ : state) {
        clsMusic music;
        music.setAlbumPath(album.path() + "/");
        music.setMusicFileName(fileName);
        music.MusicPlay();
        if (music.Status() != enumStatus::Playing) state.SkipWithError("the music did not start");
    }
}
BENCHMARK_CAPTURE(BM_PlayAndEnd, wav, "a.wav", wavBytes(400))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayAndEnd, midi, "a.mid", shortMidi())->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No sound card needed: the dummy driver plays in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return runBenchmarks(&argc, argv);
}
