#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

// Small music files the tests write themselves.

// A 16-bit mono PCM WAV of a 440 Hz tone lasting `ms` at 22050 Hz.
QByteArray wavBytes(int ms);

// One "MTrk" chunk around the given event bytes (delta times included).
QByteArray midiTrack(std::initializer_list<int> events);
// "MThd" with the format, the number of tracks and the time division, then the tracks.
QByteArray midiFile(int format, int division, std::initializer_list<QByteArray> tracks);
// One piano note of a quarter second at 96 ticks per quarter and the default tempo.
QByteArray shortMidi();

bool writeFile(const QString& path, const QByteArray& bytes);
// Encodes a WAV file as MP3 with ffmpeg; false when ffmpeg is missing or fails.
bool encodeMp3(const QString& wavPath, const QString& mp3Path);
