#pragma once

#include <QString>
#include <cstdint>

// Kind of a music file; decides which device plays it. Values are those stored in album texts,
// and any other value (0 for an item that never had a type) is allowed.
enum class enumMusicType : std::int32_t { Mp3 = 1, MIDI = 2, WAV = 3 };

// What a music item reports to its caller, which polls it.
enum class enumStatus : std::int32_t { Wait = 1, Playing = 2, PausePlay = 3, EndPlay = 4 };

// Name written between <MT> and </MT>: "MP3", "MIDI", and "WAV" for every other value.
QString MusicTypeName(enumMusicType type);

// Type read from a <MT> value: "MP3" is MP3, "MID" or "MIDI" MIDI, anything else WAV (any case).
enumMusicType MusicTypeFromName(const QString& name);

// Type given by a file name's extension (MID, MIDI, WAV, MP3 in any case); `current` when the
// name has no dot or another extension.
enumMusicType MusicTypeFromExtension(const QString& fileName, enumMusicType current);
