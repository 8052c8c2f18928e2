#include "player/core/PlayerSession.h"

#include "model/AlbumText.h"
#include "model/OpenAlbum.h"
#include "model/clsPhoto.h"
#include "player/core/Captions.h"
#include "util/CheckedWrite.h"
#include "util/LeadingNumber.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"
#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool isExeMode(PlayMode mode) {
    return mode == PlayMode::ExeAlbum || mode == PlayMode::ScreenSaver || mode == PlayMode::Preview;
}

bool isPackagedFolder(const QString& playerFolder) {
    return QDir(playerFolder).dirName() == QLatin1String(playpackage::kPlayerFolder);
}

// A packaged player lives in a folder of one run; its settings are kept between runs in the
// per-user system folder, where the bootstrapper put the package's copy.
QString defaultProfile(const QString& playerFolder) {
    if (isPackagedFolder(playerFolder)) {
        const QString system = clsFileAndRegProcess().getSystemDir();
        if (!system.isEmpty()) return system + QStringLiteral("/playerprofile.ini");
    }
    return settingsFileIn(playerFolder, QStringLiteral("playerprofile.ini"));
}

// The album text inside an exe album's index, checked as the album file of an editor album is:
// a text cut short or damaged in the package plays as a smaller album, but not silently.
void reportAlbumTextOfIndex(const QString& index, const QString& dataFile) {
    const QLatin1String marker("SplitterNoUsed=------Splitter------");
    const qsizetype at = index.indexOf(marker);
    if (at < 0) return;
    try {
        const albumtext::AlbumTextReport report =
            albumtext::inspectAlbumText(index.mid(at + marker.size()).trimmed().toUtf8(), dataFile);
        if (!report.whole)
            QTextStream(stderr) << "vistaro: " << albumfile::notReadWholeText(dataFile, report) << '\n';
    } catch (const QuoralisError& e) {
        QTextStream(stderr) << "vistaro: " << dataFile << ": " << e.description() << '\n';
    }
}

// Writes a file that must be new in the folder: whatever has its name (a link included) is
// removed, not followed, and the new file is created exclusively relative to the folder.
bool writeNewFileIn(const QString& folder, const char* name, const QByteArray& bytes, QString& why) {
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        why = checkedwrite::writeFailure(folder + QLatin1String(name), errno);
        return false;
    }
    ::unlinkat(dirFd, name, 0);
    const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    ::close(dirFd);
    if (!ok) why = checkedwrite::writeFailure(folder + QLatin1String(name), error);
    return ok;
}

} // namespace

PlayerSession::PlayerSession(const QString& playerFolder, const QString& profilePath)
    : m_playerFolder(withSlash(playerFolder)),
      m_profilePath(profilePath.isEmpty() ? defaultProfile(m_playerFolder) : profilePath) {}

PlayerSession::~PlayerSession() = default;

QString PlayerSession::profileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return {};
    return QStringLiteral("%1: the settings file is not a regular file").arg(path);
}

bool PlayerSession::readAlbumFile(const QString& albumFile) {
    albumfile::OpenOptions options;
    options.use = albumfile::AlbumUse::Read;
    options.program = QStringLiteral("vistaro");
    options.wait = true;
    options.waiting = [](const QString& busy) {
        QTextStream(stderr) << "vistaro: " << busy << "; waiting for it to finish\n";
    };
    options.takeLentLock = true;
    try {
        const albumtext::AlbumTextReport report =
            albumfile::openAlbum(gAlbum, albumFile, options, m_albumLock);
        // The show plays what was read, but says that it is not the whole album.
        if (!report.whole)
            QTextStream(stderr) << "vistaro: " << albumfile::notReadWholeText(albumFile, report) << '\n';
        return true;
    } catch (const QuoralisError& e) {
        // The show still runs, with nothing but the background of the album folder.
        QTextStream(stderr) << "vistaro: " << albumFile << ": " << e.description() << '\n';
        gAlbum.setSavePath(folderOfPath(albumFile));
        return false;
    }
}

bool PlayerSession::readExeAlbum(const QString& dataFile, std::int64_t dataStart) {
    QString index;
    const QString indexPath = m_playerFolder + "MainPicFileInfo.ini";
    try {
        index = clsFileAndRegProcess().getTxtFileContent(indexPath);
        // The album element in it is the album; the index around it is not the album's.
        gAlbum.setObjectString(index);
    } catch (const QuoralisError& e) {
        QTextStream(stderr) << "vistaro: " << dataFile << ": the album index cannot be read ("
                            << e.description() << ")\n";
        gAlbum.setObjectString(QString());
    }
    reportAlbumTextOfIndex(index, dataFile);
    gAlbum.setSavePath(m_playerFolder);
    const qsizetype begin = index.indexOf(QLatin1String("[PicResultFile]"));
    const qsizetype end = begin < 0 ? -1 : index.indexOf(QLatin1String("[Splitter]"), begin);
    const QString extractionIndex =
        end < 0 ? QString() : index.mid(begin, end - begin + qsizetype(std::strlen("[Splitter]")));
    QString why;
    if (!writeNewFileIn(m_playerFolder, "MainFile.ini", extractionIndex.toUtf8() + "\r\n", why))
        // Without the index nothing is extracted; the show has only its background colour.
        QTextStream(stderr) << "vistaro: " << why << '\n';
    if (extractionIndex.isEmpty())
        QTextStream(stderr) << "vistaro: " << dataFile
                            << ": the album index is damaged (no [PicResultFile] ... [Splitter] list); "
                               "no picture can be shown\n";
    if (dataStart < 0 || dataStart > INT32_MAX) {
        QTextStream(stderr) << "vistaro: " << dataFile << ": the album data starts at " << dataStart
                            << ", outside the file\n";
        return false;
    }
    gDataStart = dataStart;
    try {
        auto file = std::make_unique<clsFileReadAndWrite>();
        file->OpenFileForReadBinary(dataFile);
        gDataFile = std::move(file);
    } catch (const QuoralisError& e) {
        QTextStream(stderr) << "vistaro: " << dataFile << ": " << e.description() << '\n';
        return false;
    }
    return !extractionIndex.isEmpty();
}

void PlayerSession::ExtractAlbumFile(const QString& name, const QString& folder) {
    if (!isExeMode(gPlayMode) || !gDataFile || !isBareFileName(name)) return;
    const QString savePath = gAlbum.SavePath();
    for (const char* sub : {"ResultPicture", "MainAlbum"}) {
        const QString path = savePath + QLatin1String(sub);
        // Pictures go only into real folders of the player's own folder, never through a link.
        if (QFileInfo(path).isSymLink()) return;
        QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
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

QString PlayerSession::fetchAlbumFile(const QString& name, const QString& folder) {
    if (!isBareFileName(name)) return {};
    ExtractAlbumFile(name, folder);
    const QString path = resolvePathCase(gAlbum.SavePath() + folder + u'/' + name);
    const QFileInfo info(path);
    // Files are used only from the album's real subfolders.
    if (!info.isFile() || QFileInfo(info.path()).isSymLink()) return {};
    return path;
}

QString PlayerSession::fetchResultPicture(clsPhoto* photo) {
    if (!photo) return {};
    return fetchAlbumFile(photo->ResultPictureFileName(), QStringLiteral("ResultPicture"));
}

QString PlayerSession::fetchThumbnail(clsPhoto* photo) {
    if (!photo) return {};
    return fetchAlbumFile(photo->ThumbnailPictureFileName(), QStringLiteral("MainAlbum"));
}

QString PlayerSession::ReadProfileValue(const QString& section, const QString& key,
                                        const QString& defaultValue) const {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, defaultValue, m_profilePath);
}

QString PlayerSession::EffectText(const QString& key, int i) const {
    const QString number = QString::number(i);
    const QString local = localCaptionsText(QLocale());
    if (!local.isEmpty()) {
        const QString name = ReadProfileValue("Effect", "Effect_" + number, "");
        const QString text = captionValue(local, "Effect", key + number);
        if (!name.isEmpty() &&
            captionValue(local, "Effect", "Effect_" + number).compare(name, Qt::CaseInsensitive) == 0 &&
            !text.trimmed().isEmpty())
            return text;
    }
    return ReadProfileValue("Effect", key + number, "");
}

void PlayerSession::WriteProfileValue(const QString& section, const QString& key,
                                      const QString& value) const {
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(section, key, value, m_profilePath);
}

void PlayerSession::WriteProfileValueIfSet(const QString& section, const QString& key,
                                           const QString& value) const {
    if (value.isEmpty() || value == QLatin1String("-")) return;
    WriteProfileValue(section, key, value);
}

int PlayerSession::stopTimeSeconds(int defaultSeconds) const {
    const std::int64_t seconds =
        leadingNumber(ReadProfileValue(stoptime::kSection, stoptime::kKey, QString::number(defaultSeconds)));
    return int(std::clamp<std::int64_t>(seconds, stoptime::kMinSeconds, stoptime::kMaxSeconds));
}

void PlayerSession::DeleteExtractedFiles() {
    const PlayMode mode = gPlayMode;
    // Only what this run extracted: a same-named file of someone else's stays.
    for (const QString& file : std::exchange(m_extracted, {}))
        QFile::remove(file);
    // Only beside the package's own player folder: a player installed elsewhere and started
    // with /C or /A has neighbours that are not the launcher's.
    const bool packaged = isPackagedFolder(m_playerFolder);
    if (packaged && (isExeMode(mode) || mode == PlayMode::Configure || mode == PlayMode::ChangePassword)) {
        QDir parent(m_playerFolder);
        if (!parent.cdUp()) return;
        // The launcher's copies of the runtime, the bootstrapper and the utility library.
        for (const auto place :
             {playpackage::Runtime, playpackage::Bootstrapper, playpackage::UtilityLibrary}) {
            const QString name = QString::fromLatin1(playpackage::kProgramFileNames[place]);
            if (QFileInfo(parent.filePath(name)).isFile()) parent.remove(name);
        }
    }
}
