#pragma once

#include "music/MusicTypes.h"

#include <QString>
#include <cstdint>
#include <memory>

class MusicStream;
class Mp3Control;

// One background music item of an album: names a file of the album's "MainAlbum" folder and
// plays it. MP3 files go through the MP3 control (Mp3Control), MIDI, WAV and any other type
// through a multimedia device opened under the item's alias (MusicStream). Nothing signals the
// end of a piece: callers poll Status().
//
// Text form (ObjectString): "<MT>" type name "</MT><MFP>" file name "</MFP>".
class clsMusic {
public:
    clsMusic();
    // Ends the item: an MP3 control is unloaded (stopping it), a device is stopped and closed.
    ~clsMusic();
    clsMusic(const clsMusic&) = delete;
    clsMusic& operator=(const clsMusic&) = delete;

    // The album folder, ending with "/"; set by the caller before playing.
    QString AlbumPath() const { return m_albumPath; }
    void setAlbumPath(const QString& value) { m_albumPath = value; }

    // File name inside the album's "MainAlbum" folder; setting it also sets the type from a
    // MID, MIDI, WAV or MP3 extension and keeps the type for any other name.
    QString MusicFileName() const { return m_musicFileName; }
    void setMusicFileName(const QString& value);

    // Reading never checks the file and never fails.
    QString ObjectString() const;
    void setObjectString(const QString& value);

    // Asks the playing device and stores what it finds; a MIDI or WAV device found stopped (or
    // paused at its very end) reads EndPlay once and is closed.
    enumStatus Status();

    enumMusicType MusicType() const { return m_musicType; }
    void setMusicType(enumMusicType value) { m_musicType = value; }

    void MusicPause();
    void MusicResume();
    // MP3 items fade out briefly; other types stop at once and close their device.
    void MusicStop();
    // Does nothing unless Status is Wait or EndPlay. The type is taken afresh from the file's
    // extension. A file name with a folder part plays as a missing file. Throws QuoralisError when the MP3
    // control refuses the file (Status unchanged); a MIDI or WAV file that cannot be opened still reads
    // Playing until the next Status().
    void MusicPlay();

    // The existing path itself, matched without regard to case; "" when there is no such file.
    QString getShortFileName(const QString& filePathName) const;
    // Length and position of the multimedia device in milliseconds; 0 when no device is open,
    // so always 0 for MP3 items.
    std::int32_t GetMusicLength();
    std::int32_t GetMusicPos();
    // Volume 0..1000 of the multimedia device; false when no device is open (MP3 items) or the
    // value is out of range.
    bool SetVolume(std::int32_t Volume);

    // "openFile" + digits, unique per item; the name the device is opened under.
    QString MusicAlias() const { return m_musicAlias; }
    // AlbumPath + "MainAlbum/" + MusicFileName.
    QString FullPath() const;

private:
    void closeDevice();

    QString m_albumPath;
    QString m_musicFileName;
    enumMusicType m_musicType{0};
    enumStatus m_status = enumStatus::Wait;
    QString m_musicAlias;
    std::unique_ptr<MusicStream> m_device; // open multimedia device (MIDI, WAV, other)
    std::unique_ptr<Mp3Control> m_mp3;     // the player form with its MP3 control
};
