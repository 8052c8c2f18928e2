/*
 * Computes the playing time of a Standard MIDI File in milliseconds from its bytes. midiDurationMs
 * checks the MThd header and walks the chunks. For each MTrk chunk, readTrack scans events with a
 * bounds-checked Reader, collecting tempo changes and the tick of the track's last complete event.
 * The latest track end is then converted to time: directly for SMPTE division, or by summing
 * segments between tempo changes for ticks-per-quarter division. Damaged data shortens the result,
 * while a bad header, zero division or no track gives no value.
 */
#include "music/MidiDuration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Tempo set at an absolute tick, in microseconds per quarter note.
struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

// Cursor over one chunk; every read checks the end, so damaged data only shortens the track.
struct Reader {
    const unsigned char* p;
    const unsigned char* end;

    bool has(std::size_t n) const { return static_cast<std::size_t>(end - p) >= n; }
    bool byte(std::uint32_t& out) {
        if (!has(1)) return false;
        out = *p++;
        return true;
    }
    // Variable-length quantity: at most four bytes of seven bits.
    bool varlen(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t b;
            if (!byte(b)) return false;
            // Big-endian seven-bit groups: 0x81 0x00 gives 128.
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        // Four bytes that all have the continue bit set are refused.
        return false;
    }
    bool skip(std::uint32_t n) {
        if (!has(n)) return false;
        p += n;
        return true;
    }
};

// Big-endian unsigned read of the given byte count; callers check the bytes are in range first.
std::uint32_t be(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Tick of the last complete event of the track; tempo changes are collected on the way.
std::uint64_t readTrack(Reader r, std::vector<TempoChange>& tempos) {
    std::uint64_t tick = 0;
    std::uint64_t lastTick = 0;
    std::uint32_t running = 0;
    while (r.has(1)) {
        std::uint32_t delta;
        if (!r.varlen(delta)) break;
        if (!r.has(1)) break;
        const std::uint64_t at = tick + delta;
        // Running status: a data byte here reuses the last channel status; without one, the track
        // stops.
        std::uint32_t status = *r.p;
        if (status & 0x80)
            ++r.p;
        else if (running)
            status = running;
        else
            break;

        if (status == 0xFF) {
            std::uint32_t type, length;
            if (!r.byte(type) || !r.varlen(length) || !r.has(length)) break;
            // The Set Tempo meta event (type 0x51) carries a three-byte tempo.
            if (type == 0x51 && length == 3) tempos.push_back({at, be(r.p, 3)});
            r.skip(length);
            // Meta and sysex events clear running status.
            running = 0;
            tick = lastTick = at;
            // The End of Track meta event ends the scan.
            if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length;
            if (!r.varlen(length) || !r.skip(length)) break;
            running = 0;
            tick = lastTick = at;
        } else if (status >= 0x80 && status <= 0xEF) {
            // Program change and channel pressure take one data byte; other channel messages take
            // two.
            const std::uint32_t dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (!r.skip(dataBytes)) break;
            running = status;
            tick = lastTick = at;
        } else {
            // Other system status bytes are not handled and end the track.
            break;
        }
    }
    return lastTick;
}

std::int64_t toMillis(double ms) {
    // Also catches NaN, since every comparison with it is false; such values, and those past the
    // int64 range, clamp to the maximum.
    if (!(ms < static_cast<double>(std::numeric_limits<std::int64_t>::max())))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::llround(ms));
}

} // namespace

std::optional<std::int64_t> midiDurationMs(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t size = static_cast<std::size_t>(data.size());
    if (size < 14 || data.left(4) != "MThd") return std::nullopt;
    const std::uint32_t headerLength = be(bytes + 4, 4);
    // The header may be longer than 6 bytes; the next chunk starts at 8 plus its length.
    if (headerLength < 6) return std::nullopt;
    const std::uint32_t trackCount = be(bytes + 10, 2);
    const std::uint32_t division = be(bytes + 12, 2);
    if (division == 0) return std::nullopt;

    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;
    std::size_t pos = 8 + static_cast<std::size_t>(headerLength);
    std::uint32_t tracksRead = 0;
    // Chunks are walked until trackCount tracks are read or no full chunk header fits; chunks of
    // other types are skipped.
    while (tracksRead < trackCount && pos + 8 <= size) {
        const std::size_t length = be(bytes + pos + 4, 4);
        const std::size_t body = pos + 8;
        // A chunk claiming more than is left is cut at the end of the data.
        const std::size_t bodyEnd = body + std::min(length, size - body);
        if (data.mid(static_cast<qsizetype>(pos), 4) == "MTrk") {
            // The duration follows the longest track; tempo changes from all tracks share one
            // list.
            endTick = std::max(endTick, readTrack({bytes + body, bytes + bodyEnd}, tempos));
            ++tracksRead;
        }
        pos = bodyEnd;
    }
    if (tracksRead == 0) return std::nullopt;

    if (division & 0x8000) {
        // SMPTE time: frames per second (stored negative) times ticks per frame.
        const int framesPerSecond = -static_cast<int>(static_cast<signed char>(division >> 8));
        const int ticksPerFrame = static_cast<int>(division & 0xFF);
        if (framesPerSecond <= 0 || ticksPerFrame == 0) return std::nullopt;
        return toMillis(static_cast<double>(endTick) * 1000.0 / (framesPerSecond * ticksPerFrame));
    }

    // The stable sort keeps same-tick changes in track order, so the later one sets the tempo.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    double micros = 0;
    std::uint64_t tick = 0;
    // Default tempo until the first change. With division 480, end tick 960 and no changes:
    // 960*500000/480 = 1000000 microseconds, which is 1000 ms.
    std::uint32_t tempo = 500000;
    for (const TempoChange& change : tempos) {
        // Changes at or after the end cannot affect the duration.
        if (change.tick >= endTick) break;
        micros += static_cast<double>(change.tick - tick) * tempo / division;
        tick = change.tick;
        tempo = change.microsPerQuarter;
    }
    micros += static_cast<double>(endTick - tick) * tempo / division;
    return toMillis(micros / 1000.0);
}
