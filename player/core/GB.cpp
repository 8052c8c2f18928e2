#include "player/core/GB.h"

#include "model/AlbumFile.h"
#include "model/clsPhoto.h"
#include "util/CheckedWrite.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace {

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool isExeMode(PlayMode mode) {
    return mode == PlayMode::ExeAlbum || mode == PlayMode::ScreenSaver || mode == PlayMode::Preview;
}

} // namespace

GB::GB(const QString& playerFolder, const QString& profilePath)
    : m_playerFolder(withSlash(playerFolder)),
      m_profilePath(profilePath.isEmpty()
                        ? settingsFileIn(m_playerFolder, QStringLiteral("playerprofile.ini"))
                        : profilePath) {}

GB::~GB() = default;

bool GB::readAlbumFile(const QString& albumFile) {
    // No album lock here: the player never writes the album, every writer replaces the file
    // by a rename so a read always sees a whole text, and the editor that starts the player
    // holds its exclusive lock for as long as it has the album open.
    try {
        albumfile::openAlbumFile(gAlbum, albumFile);
        return true;
    } catch (const QuoralisError&) {
        // The show still runs, with nothing but the background of the album folder.
        gAlbum.setSavePath(folderOfPath(albumFile));
        return false;
    }
}

void GB::ExtractAlbumFile(const QString& name, const QString& folder) {
    if (!isExeMode(gPlayMode) || !gDataFile || !isBareFileName(name)) return;
    const QString savePath = gAlbum.SavePath();
    for (const char* sub : {"ResultPicture", "MainAlbum"})
        QDir().mkpath(savePath + QLatin1String(sub));
    const QString target = resolvePathCase(savePath + folder + u'/' + name);
    if (QFileInfo(target).isFile()) return;
    const bool result = folder.compare(QLatin1String("ResultPicture"), Qt::CaseInsensitive) == 0;
    const QString value = clsFileAndRegProcess()
                              .GetInfoFromIniFileDirectly(result ? QStringLiteral("PicResultFile")
                                                                 : QStringLiteral("PicThumbnailFile"),
                                                          name, QString(), m_playerFolder + "MainFile.ini")
                              .trimmed();
    if (value.isEmpty()) return;
    const QStringList numbers = value.split(u',');
    const std::int64_t offset = leadingNumber(numbers.value(0));
    const std::int64_t length = leadingNumber(numbers.value(1));
    const std::int64_t start = gDataStart + offset + 1;
    if (offset < 0 || length <= 0 || start > INT32_MAX || length > INT32_MAX) return;
    // Reading past the end gives zeros: an entry a cut package cannot hold is not extracted.
    try {
        if (start - 1 + length > gDataFile->FileLength()) return;
    } catch (const QuoralisError&) {
        return;
    }
    // The copy goes to a sibling that takes the name only when whole: a file cut short by a
    // damaged package or a full disk would otherwise stay and be taken as extracted.
    const QString sibling = checkedwrite::createSibling(target);
    if (sibling.isEmpty()) return;
    bool whole = false;
    try {
        clsFileReadAndWrite out;
        out.OpenFileForWriteBinary(sibling);
        gDataFile->CopySomeByteAndInsertToAnotherFile(std::int32_t(start), out, 1, std::int32_t(length));
        out.CloseFile();
        whole = QFileInfo(sibling).size() == length;
    } catch (const QuoralisError&) {
    }
    if (whole && checkedwrite::replaceWithSibling(sibling, target))
        m_extracted << target;
    else
        QFile::remove(sibling);
}

QString GB::albumFile(const QString& name, const QString& folder) {
    if (!isBareFileName(name)) return {};
    ExtractAlbumFile(name, folder);
    const QString path = resolvePathCase(gAlbum.SavePath() + folder + u'/' + name);
    const QFileInfo info(path);
    // Files are used only from the album's real subfolders.
    if (!info.isFile() || QFileInfo(info.path()).isSymLink()) return {};
    return path;
}

QString GB::resultPicturePath(clsPhoto* photo) {
    if (!photo) return {};
    return albumFile(photo->ResultPictureFileName(), QStringLiteral("ResultPicture"));
}

QString GB::thumbnailPath(clsPhoto* photo) {
    if (!photo) return {};
    return albumFile(photo->ThumbnailPictureFileName(), QStringLiteral("MainAlbum"));
}

QString GB::ReadProfileValue(const QString& section, const QString& key, const QString& defaultValue) const {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, defaultValue, m_profilePath);
}

void GB::WriteProfileValue(const QString& section, const QString& key, const QString& value) const {
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(section, key, value, m_profilePath);
}

void GB::WriteProfileValueIfSet(const QString& section, const QString& key, const QString& value) const {
    if (value.isEmpty() || value == QLatin1String("-")) return;
    WriteProfileValue(section, key, value);
}

int GB::stopTimeSeconds(const QString& defaultValue) const {
    const std::int64_t seconds = leadingNumber(ReadProfileValue("Effect", "StopTime", defaultValue));
    return int(std::clamp<std::int64_t>(seconds, 0, 32767));
}

void GB::DeleteExtractedFiles() {
    const PlayMode mode = gPlayMode;
    // Only what this run extracted: a same-named file of someone else's stays.
    for (const QString& file : std::exchange(m_extracted, {}))
        QFile::remove(file);
    if (isExeMode(mode) || mode == PlayMode::Configure || mode == PlayMode::ChangePassword) {
        QDir parent(m_playerFolder);
        if (!parent.cdUp()) return;
        for (const QString& name : parent.entryList(QDir::Files)) {
            // The installer's copies of the utility library and of itself.
            if (name.startsWith(QLatin1String("libtessaly.so"), Qt::CaseInsensitive) ||
                name.compare(QLatin1String("unfurl"), Qt::CaseInsensitive) == 0)
                parent.remove(name);
        }
    }
}
