#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// Playing time in milliseconds of a Standard MIDI File: the last event of any track, converted
// through the tempo changes found in all tracks (500000 us per quarter note until the first).
// FluidSynth does not report a length, so the music device reads it from the file itself.
// Damaged data is read up to the first byte that makes no sense; empty when the header is not
// that of a MIDI file, its time division is 0 or it has no track.
std::optional<std::int64_t> midiDurationMs(const QByteArray& data);
