#include "music/clsMusic.h"

#include "music/Mp3Control.h"
#include "music/MusicStream.h"
#include "util/ElementText.h"
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <algorithm>
#include <limits>

namespace {

// Decay time the MP3 control fades out over when an item is stopped.
constexpr int kStopDecayTime = 2;

std::int32_t toInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

clsMusic::clsMusic() {
    const QString name = clsFileAndRegProcess().getTempFileNameWithoutPath(QStringLiteral("TMP"));
    m_musicAlias = QStringLiteral("openFile") + name.left(name.size() - 4);
}

clsMusic::~clsMusic() {
    m_mp3.reset();
    closeDevice();
}

void clsMusic::setMusicFileName(const QString& value) {
    m_musicFileName = value;
    m_musicType = MusicTypeFromExtension(value, m_musicType);
}

QString clsMusic::ObjectString() const {
    QString out;
    elementtext::appendElement(out, QStringLiteral("MT"), MusicTypeName(m_musicType));
    elementtext::appendElement(out, QStringLiteral("MFP"), m_musicFileName);
    return out;
}

void clsMusic::setObjectString(const QString& value) {
    // The stored type stands even when the name's extension says otherwise; MusicPlay decides
    // by the extension.
    m_musicType = MusicTypeFromName(elementtext::firstValue(value, QStringLiteral("MT")));
    m_musicFileName = elementtext::firstValue(value, QStringLiteral("MFP"));
}

QString clsMusic::FullPath() const {
    return m_albumPath + QStringLiteral("MainAlbum/") + m_musicFileName;
}

void clsMusic::closeDevice() {
    m_device.reset();
}

enumStatus clsMusic::Status() {
    if (m_musicType == enumMusicType::Mp3) {
        if (!m_mp3)
            m_status = enumStatus::Wait;
        else if (!m_mp3->IsPlaying())
            m_status = enumStatus::EndPlay;
        else
            m_status = m_mp3->IsPaused() ? enumStatus::PausePlay : enumStatus::Playing;
        return m_status;
    }
    if (!m_device) {
        m_status = enumStatus::Wait;
        return m_status;
    }
    switch (m_device->mode()) {
    case MusicStream::Mode::Stopped:
        m_status = enumStatus::EndPlay;
        closeDevice();
        break;
    case MusicStream::Mode::Paused: {
        // A device that cannot tell its length is never taken as paused at its end.
        const std::int32_t length = GetMusicLength();
        if (length > 0 && length == GetMusicPos()) {
            m_status = enumStatus::EndPlay;
            closeDevice();
        } else {
            m_status = enumStatus::PausePlay;
        }
        break;
    }
    case MusicStream::Mode::Playing:
        m_status = enumStatus::Playing;
        break;
    }
    return m_status;
}

void clsMusic::MusicPause() {
    if (m_musicType == enumMusicType::Mp3) {
        if (m_mp3) m_mp3->PlayPause();
    } else if (m_device) {
        m_device->pause();
    }
    m_status = enumStatus::PausePlay;
}

void clsMusic::MusicResume() {
    if (m_musicType == enumMusicType::Mp3) {
        if (m_mp3) m_mp3->PlayStart();
    } else if (m_device && !m_device->resume()) {
        m_device->play();
    }
    m_status = enumStatus::Playing;
}

void clsMusic::MusicStop() {
    if (m_musicType == enumMusicType::Mp3) {
        if (m_mp3) {
            if (m_mp3->IsPlaying())
                m_mp3->PlayFadeOut(kStopDecayTime);
            else
                m_mp3->PlayStop();
        }
    } else if (m_device) {
        m_device->stop();
        closeDevice();
    }
    m_status = enumStatus::EndPlay;
}

void clsMusic::MusicPlay() {
    // Asked afresh: a piece that ran out since the last poll may start again.
    const enumStatus now = Status();
    if (now != enumStatus::Wait && now != enumStatus::EndPlay) return;

    const QString fullPath = FullPath();
    if (fullPath.contains(u'.')) m_musicType = MusicTypeFromExtension(fullPath, m_musicType);
    // A name from an album text never reaches outside "MainAlbum": one that is not a bare file
    // name plays as a missing file.
    const QString path = isBareFileName(m_musicFileName) ? fullPath : QString();

    if (m_musicType == enumMusicType::Mp3) {
        m_mp3.reset();
        auto control = std::make_unique<Mp3Control>();
        control->setDeviceName(m_musicAlias);
        control->setFilename(path);
        control->PlayStart();
        m_mp3 = std::move(control);
    } else {
        // Opened afresh under the same alias, so a second play starts from the beginning.
        closeDevice();
        m_device = MusicStream::open(getShortFileName(path));
        if (m_device) m_device->play();
    }
    m_status = enumStatus::Playing;
}

QString clsMusic::getShortFileName(const QString& filePathName) const {
    return ::getShortFileName(filePathName);
}

std::int32_t clsMusic::GetMusicLength() {
    return m_device ? toInt32(std::max<std::int64_t>(m_device->lengthMs(), 0)) : 0;
}

std::int32_t clsMusic::GetMusicPos() {
    return m_device ? toInt32(m_device->positionMs()) : 0;
}

bool clsMusic::SetVolume(std::int32_t Volume) {
    return m_device && m_device->setVolume(Volume);
}
