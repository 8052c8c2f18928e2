/*
 * Builds small WAV and MIDI files byte by byte for the tests, and an MP3 through an external
 * ffmpeg. RIFF fields are little-endian and Standard MIDI File fields big-endian, so each writer
 * uses the matching helper.
 */
#include "music/tests/MusicFiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {

// Writes the low `bytes` bytes of value, least significant first; 0x1234 over 2 bytes gives 34 12.
void appendLE(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes the low `bytes` bytes of value, most significant first; 0x1234 over 2 bytes gives 12 34.
void appendBE(QByteArray& out, quint32 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray wavBytes(int ms) {
    constexpr int rate = 22050;
    // Example: 250 ms gives 22050 × 250 / 1000 = 5512 samples, truncated.
    const int samples = rate * ms / 1000;
    QByteArray out("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus 2
    // bytes per sample.
    appendLE(out, 36 + samples * 2, 4);
    out.append("WAVEfmt ");
    appendLE(out, 16, 4);
    appendLE(out, 1, 2); // PCM
    appendLE(out, 1, 2); // mono
    appendLE(out, rate, 4);
    // Byte rate and block align follow from mono 16-bit audio: 2 bytes per frame.
    appendLE(out, rate * 2, 4);
    appendLE(out, 2, 2);
    appendLE(out, 16, 2);
    out.append("data");
    appendLE(out, samples * 2, 4);
    for (int i = 0; i < samples; ++i) {
        const double v = std::sin(2 * std::numbers::pi * 440.0 * i / rate);
        // Amplitude 8000 stays inside the 16-bit range. Casting to qint16 and then quint16 keeps
        // the two's-complement bits of negative samples.
        appendLE(out, static_cast<quint16>(static_cast<qint16>(v * 8000)), 2);
    }
    return out;
}

QByteArray midiTrack(std::initializer_list<int> events) {
    QByteArray body;
    for (int b : events)
        body.append(static_cast<char>(b));
    QByteArray out("MTrk");
    // The chunk length counts the event bytes only, not the 8-byte "MTrk" header.
    appendBE(out, body.size(), 4);
    return out + body;
}

QByteArray midiFile(int format, int division, std::initializer_list<QByteArray> tracks) {
    QByteArray out("MThd");
    appendBE(out, 6, 4);
    appendBE(out, format, 2);
    appendBE(out, static_cast<quint32>(tracks.size()), 2);
    appendBE(out, division, 2);
    for (const QByteArray& track : tracks)
        out += track;
    return out;
}

QByteArray shortMidi() {
    return midiFile(
        0, 96,
        {midiTrack({0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00})});
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool encodeMp3(const QString& wavPath, const QString& mp3Path) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return false;
    QProcess process;
    process.start(ffmpeg, {"-loglevel", "error", "-y", "-i", wavPath, "-c:a", "libmp3lame", mp3Path});
    // A timeout after 30 s, a crash, a non-zero exit or a missing output file all count as
    // failure.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0 && QFile::exists(mp3Path);
}
