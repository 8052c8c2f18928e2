#pragma once

#include <QString>
#include <memory>

class MusicStream;

// The MP3 player a music item loads for each MP3 it plays (the hidden player form with its
// control): one file, started, paused, stopped or faded out, and asked whether it is playing.
class Mp3Control {
public:
    Mp3Control();
    // Unloading stops a control that is still playing.
    ~Mp3Control();
    Mp3Control(const Mp3Control&) = delete;
    Mp3Control& operator=(const Mp3Control&) = delete;

    QString DeviceName() const { return m_deviceName; }
    void setDeviceName(const QString& value) { m_deviceName = value; }
    QString Filename() const { return m_filename; }
    // Opens the file; throws QuoralisError (source "clsMusic") when it is missing (53) or
    // cannot be played (321: undecodable, or no audio device), keeping the file it had.
    void setFilename(const QString& value);

    // Starts the file from the beginning, or continues it when paused.
    void PlayStart();
    void PlayPause();
    void PlayStop();
    // Fades out over `decayTime` quarter seconds, then stops.
    void PlayFadeOut(int decayTime);

    // True from PlayStart until the file has run out, is stopped or fades out, or another
    // music took the sound; a paused control is still playing.
    bool IsPlaying() const;
    bool IsPaused() const;

private:
    QString m_deviceName;
    QString m_filename;
    std::unique_ptr<MusicStream> m_stream;
};
