#include "editor/demo/DemoMusic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace demo {

namespace {

struct Event {
    std::uint32_t tick;
    int order; // note-offs before note-ons at the same tick
    QByteArray bytes;
};

void appendVarLength(QByteArray& out, std::uint32_t value) {
    std::array<char, 5> bytes{};
    int n = 0;
    bytes[n++] = char(value & 0x7F);
    while (value >>= 7) bytes[n++] = char(0x80 | (value & 0x7F));
    while (n) out.append(bytes[--n]);
}

void appendBigEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(char((value >> (8 * i)) & 0xFF));
}

void note(std::vector<Event>& events, int channel, std::uint32_t at, std::uint32_t length, int key, int velocity) {
    const char on[] = {char(0x90 | channel), char(key), char(velocity)};
    const char off[] = {char(0x80 | channel), char(key), char(0)};
    events.push_back({at, 1, QByteArray(on, 3)});
    events.push_back({at + length, 0, QByteArray(off, 3)});
}

} // namespace

QByteArray demoWaltzMidi() {
    constexpr std::uint32_t kQuarter = 480;
    constexpr std::uint32_t kBar = 3 * kQuarter;
    // Root, third and fifth of each bar's chord (C, A minor, F, G, ...), two phrases of eight bars.
    constexpr int kChords[16][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50},
                                    {48, 52, 55}, {40, 43, 47}, {41, 45, 48}, {43, 47, 50},
                                    {45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                                    {45, 48, 52}, {41, 45, 48}, {43, 47, 50}, {48, 52, 55}};

    std::vector<Event> events;
    events.push_back({0, 1, QByteArray::fromHex("ff5103") + QByteArray::fromHex("07a120")}); // 120 quarters a minute
    events.push_back({0, 1, QByteArray::fromHex("c000")});                                // piano
    events.push_back({0, 1, QByteArray::fromHex("c130")});                                // strings
    events.push_back({0, 1, QByteArray::fromHex("b10746")});                              // strings kept soft
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        for (int bar = 0; bar < 16; ++bar) {
            const auto& chord = kChords[bar];
            const std::uint32_t start = (std::uint32_t(round) * 16 + std::uint32_t(bar)) * kBar;
            note(events, 0, start, kBar - 20, chord[0] - 12, 70); // the bass on one
            for (int beat = 1; beat < 3; ++beat)                  // the chord on two and three
                for (int k = 1; k < 3; ++k)
                    note(events, 0, start + beat * kQuarter, kQuarter - 40, chord[k], 50);
            for (int k = 0; k < 3; ++k) note(events, 1, start, kBar, chord[k] + 12, 45);
            for (int eighth = 0; eighth < 6; ++eighth) {
                // The tune walks the chord two octaves up, rising then falling, shifted bar by bar.
                const int step = (eighth + bar + round) % 6;
                const int key = chord[step < 3 ? step : 6 - step - 1] + (step < 3 ? 24 : 36);
                note(events, 0, start + std::uint32_t(eighth) * kQuarter / 2, kQuarter / 2 - 30,
                     std::clamp(key, 60, 88), eighth == 0 ? 82 : 64);
            }
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    std::uint32_t now = 0;
    for (const Event& event : events) {
        appendVarLength(track, event.tick - now);
        now = event.tick;
        track += event.bytes;
    }
    // A bar of rest, then the end of the track.
    appendVarLength(track, kBar);
    track += QByteArray::fromHex("ff2f00");

    QByteArray file("MThd");
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2); // one track
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, kQuarter, 2);
    file += "MTrk";
    appendBigEndian(file, std::uint32_t(track.size()), 4);
    return file + track;
}

} // namespace demo
