/*
 * Checks midiDurationMs against hand-built MIDI files with known playing times. Damaged and
 * non-MIDI input must yield empty, and a file of very large deltas must not overflow.
 */
#include "music/MidiDuration.h"
#include "music/tests/MusicFiles.h"

#include <gtest/gtest.h>

namespace {

struct DurationCase {
    const char* what;
    QByteArray file;
    std::optional<std::int64_t> expected;
};

// Each expected time follows from ticks, division and tempo. At the default 500000 us per quarter
// and 96 ticks per quarter, 96 ticks are 500 ms.
std::vector<DurationCase> durationCases() {
    // Tempo 0x03D090 is 250000 us, so 96 ticks after the change add 250 ms, giving 750. Delta 0x81
    // 0x00 is 128 ticks: 128 × 500 / 96 = 666.7, giving 667. Division 0xE728 is 25 frames of 40
    // ticks, 1000 ticks a second, so delta 0x83 0x74 = 500 ticks is 500 ms.
    return {
        {"one quarter second note", shortMidi(), 250},
        {"tempo of one second per quarter",
         midiFile(
             0, 96,
             {midiTrack({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x60, 0x90, 60, 1, 0x00, 0xFF, 0x2F, 0})}),
         1000},
        {"tempo change half way",
         midiFile(
             0, 96,
             {midiTrack({0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x60, 0x90, 60, 1, 0x00, 0xFF, 0x2F, 0})}),
         750},
        {"format 1 takes the longest track and the tempo of the first",
         midiFile(1, 96,
                  {midiTrack({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0}),
                   midiTrack({0x30, 0x90, 60, 1, 0x30, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0})}),
         1000},
        {"running status and a two-byte variable length delta",
         midiFile(0, 96, {midiTrack({0x00, 0x90, 60, 100, 0x81, 0x00, 60, 0, 0x00, 0xFF, 0x2F, 0})}), 667},
        {"SMPTE 25 frames of 40 ticks",
         midiFile(0, 0xE728, {midiTrack({0x83, 0x74, 0xC0, 5, 0x00, 0xFF, 0x2F, 0})}), 500},
        {"sysex is skipped",
         midiFile(0, 96, {midiTrack({0x60, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x2F, 0})}), 500},
        {"track cut short keeps its complete events",
         midiFile(0, 96, {midiTrack({0x60, 0x90, 60, 100, 0x60, 0x80, 60})}), 500},
        {"data byte without a running status ends the track",
         midiFile(0, 96, {midiTrack({0x60, 0xFF, 0x01, 0x00, 0x60, 0x10, 0x10})}), 500},
        {"no track", midiFile(0, 96, {}), std::nullopt},
        {"header naming a track that is not there", midiFile(0, 96, {QByteArray("MTrk")}), std::nullopt},
        {"not a MIDI file", QByteArray("RIFF....WAVEfmt "), std::nullopt},
        {"division of zero", midiFile(0, 0, {midiTrack({0x60, 0xC0, 1})}), std::nullopt},
        {"header only", QByteArray("MThd"), std::nullopt},
    };
}

TEST(MidiDuration, ReadsPlayingTime) {
    for (const DurationCase& c : durationCases())
        EXPECT_EQ(midiDurationMs(c.file), c.expected) << c.what;
}

TEST(MidiDuration, HugeDeltasDoNotOverflow) {
    QByteArray track;
    // Each group is the largest four-byte delta, 0xFFFFFF7F (0x0FFFFFFF ticks), plus a three-byte
    // note-on. At division 1, a thousand of them sum far past 32 bits.
    for (int i = 0; i < 1000; ++i)
        track += QByteArray::fromHex("FFFFFF7F90400A");
    // The track header is written by hand; its length 0x1B58 = 7000 is seven bytes per group.
    const auto ms = midiDurationMs(midiFile(0, 1, {"MTrk" + QByteArray::fromHex("00001B58") + track}));
    ASSERT_TRUE(ms.has_value());
    // Only a positive result is required, not an exact value.
    EXPECT_GT(*ms, 0);
}

} // namespace
