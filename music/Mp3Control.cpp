/*
 * Wraps one MusicStream for the MP3 player. setFilename opens and keeps the stream, and the play
 * methods pass through to it; they do nothing until a file is set. A control that is fading out
 * already reads as not playing.
 */
#include "music/Mp3Control.h"

#include "music/MusicStream.h"
#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"

#include <QFileInfo>

Mp3Control::Mp3Control() = default;

Mp3Control::~Mp3Control() {
    if (IsPlaying()) PlayStop();
}

void Mp3Control::setFilename(const QString& value) {
    // The existence check comes first, so a missing file reports FileNotFound rather than the
    // stream's own reason.
    if (!QFileInfo(value).isFile())
        throw QuoralisError(errornumber::FileNotFound, QStringLiteral("clsMusic"),
                            QStringLiteral("File not found: ") + value);
    QString why;
    auto stream = MusicStream::open(value, &why);
    if (!stream)
        throw QuoralisError(errornumber::BadFileFormat, QStringLiteral("clsMusic"),
                            QStringLiteral("Cannot play ") + value + QStringLiteral(": ") + why);
    // The stream and name are replaced only after a successful open, so a throw keeps the previous
    // file.
    m_stream = std::move(stream);
    m_filename = value;
}

void Mp3Control::PlayStart() {
    if (!m_stream) return;
    if (m_stream->mode() == MusicStream::Mode::Paused)
        m_stream->resume();
    else if (!IsPlaying())
        m_stream->play();
}

void Mp3Control::PlayPause() {
    if (m_stream) m_stream->pause();
}

void Mp3Control::PlayStop() {
    if (m_stream) m_stream->stop();
}

void Mp3Control::PlayFadeOut(int decayTime) {
    // Example: decayTime 2 gives 2 × 250 = 500 ms. A value of 0 or below stops at once, as
    // MusicStream::fadeOut does for ms <= 0.
    if (m_stream) m_stream->fadeOut(decayTime * 250);
}

bool Mp3Control::IsPlaying() const {
    return m_stream && m_stream->mode() != MusicStream::Mode::Stopped && !m_stream->isFadingOut();
}

bool Mp3Control::IsPaused() const {
    return m_stream && m_stream->mode() == MusicStream::Mode::Paused;
}
