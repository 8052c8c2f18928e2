#include "model/AlbumFolder.h"

#include "util/CheckedWrite.h"
#include "util/IniWrite.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <sys/stat.h>

namespace albumfolder {

namespace {

// "" when "MainAlbum" or the usage file is a link: counts are never read or written elsewhere.
QString usageFilePath(const QString& folder) {
    return albumFilePath(folder, kMainAlbum, kUsageFile);
}

bool writeUsageCount(const QString& folder, const QString& name, int count, QString* error) {
    const QString path = usageFilePath(folder);
    if (path.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("%1%2/%3 is not a file inside the album").arg(folder, kMainAlbum, kUsageFile);
        return false;
    }
    return inifile::writeValue(kUsageSection, name, QString::number(count), path, error);
}

bool lstatOf(const QString& path, struct stat& st) {
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A real folder, not a link to one elsewhere: an album unpacked from someone else's archive
// may carry "MainAlbum" as a link to any folder of the user's.
bool isRealFolder(const QString& path) {
    struct stat st {};
    return lstatOf(path, st) && S_ISDIR(st.st_mode);
}

bool isLink(const QString& path) {
    struct stat st {};
    return lstatOf(path, st) && S_ISLNK(st.st_mode);
}

// Copies through the checked writer, so a full disk leaves no cut picture in the store.
bool copyIntoStore(const QString& sourcePath, const QString& target, QString* error) {
    QFile in(sourcePath);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
    if (!in.isOpen() || in.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("Cannot read %1: %2").arg(sourcePath, in.errorString());
        return false;
    }
    if (!checkedwrite::tryReplaceFile(target, bytes, error)) return false;
    // The copy keeps the source's modification time, so that importing the same file again is
    // recognised by isSameFile instead of storing a second copy.
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        copy.setFileTime(QFileInfo(sourcePath).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

// The file already in "MainAlbum" is the source itself: the same path, or the same name with
// the same size and modification times at most 10 seconds apart (either way round).
bool isSameFile(const QFileInfo& existing, const QFileInfo& source) {
    if (QString::compare(existing.absoluteFilePath(), source.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return true;
    if (existing.size() != source.size()) return false;
    const qint64 seconds = source.lastModified().secsTo(existing.lastModified());
    return std::llabs(seconds) <= 10;
}

QString numberedName(const QString& name, int number) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name + QString::number(number);
    return name.left(dot) + QString::number(number) + name.mid(dot);
}

// Removes the line "name=0" (blanks allowed, without case) and then, as the usage file has
// always been tidied, every doubled line break.
void dropZeroLine(const QString& folder, const QString& name) {
    const clsFileAndRegProcess files;
    const QString path = usageFilePath(folder);
    if (path.isEmpty()) return;
    QString text = files.getTxtFileContent(path);
    const QRegularExpression line(
        QStringLiteral("^[ \\t]*%1[ \\t]*=[ \\t]*0[ \\t]*\\r?$").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    QStringList lines = text.split(u'\n');
    lines.removeIf([&](const QString& l) { return line.match(l).hasMatch(); });
    text = lines.join(u'\n');
    text.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
    // writeTextFile adds the final line break itself.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n'))
        text.chop(1);
    files.writeTextFile(text, path);
}

} // namespace

QString withFinalSeparator(const QString& path) {
    QString out = path.trimmed();
    if (!out.isEmpty() && !out.endsWith(u'/')) out += u'/';
    return out;
}

QString albumSubfolder(const QString& albumFolder, const QString& folder) {
    const QString subfolder = resolvePathCase(withFinalSeparator(albumFolder) + folder);
    return isRealFolder(subfolder) ? subfolder : QString();
}

QString albumFilePath(const QString& albumFolder, const QString& folder, const QString& name) {
    if (!isBareFileName(name)) return {};
    const QString subfolder = albumSubfolder(albumFolder, folder);
    if (subfolder.isEmpty()) return {};
    const QString path = resolvePathCase(subfolder + u'/' + name);
    return isLink(path) ? QString() : path;
}

void MakeAlbumFolders(const QString& albumFolder) {
    const QString folder = withFinalSeparator(albumFolder);
    QDir().mkpath(folder + kMainAlbum);
    QDir().mkpath(folder + kResultPicture);
}

int UsageCount(const QString& fileName, const QString& albumFolder) {
    const QString folder = withFinalSeparator(albumFolder);
    return clsFileAndRegProcess()
        .GetInfoFromIniFileDirectly(kUsageSection, fileName, QStringLiteral("0"), usageFilePath(folder))
        .toInt();
}

bool TryStoreFileInAlbum(const QString& sourcePath, const QString& albumFolder, QString& storedName,
                         QString* error) {
    const QString folder = withFinalSeparator(albumFolder);
    const QFileInfo source(sourcePath);
    storedName = source.fileName();
    const auto refuse = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!isBareFileName(storedName)) return refuse(QStringLiteral("%1 is not a file name").arg(sourcePath));
    const QString probe = albumFilePath(folder, kMainAlbum, storedName);
    if (probe.isEmpty())
        return refuse(QStringLiteral("%1%2 is not a folder inside the album, or %3 is a link there")
                          .arg(folder, kMainAlbum, storedName));
    const QString mainFolder = folderOfPath(probe);
    QFileInfo existing(probe);
    if (!existing.exists()) return copyIntoStore(sourcePath, mainFolder + storedName, error);
    if (isSameFile(existing, source)) return true;
    for (int i = 0;; ++i) {
        storedName = numberedName(source.fileName(), i);
        const QString candidate = albumFilePath(folder, kMainAlbum, storedName);
        if (!candidate.isEmpty() && !QFileInfo::exists(candidate) && !isLink(candidate)) break;
    }
    return copyIntoStore(sourcePath, mainFolder + storedName, error);
}

bool TryCountAlbumFiles(const QStringList& names, const QString& albumFolder, QString* error) {
    if (names.isEmpty()) return true;
    const QString folder = withFinalSeparator(albumFolder);
    const QString path = usageFilePath(folder);
    if (path.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("%1%2/%3 is not a file inside the album").arg(folder, kMainAlbum, kUsageFile);
        return false;
    }
    return inifile::updateValues(
        kUsageSection, names, [](const QString& count) { return QString::number(count.toInt() + 1); }, path,
        error);
}

bool TryAddFileToAlbum(const QString& sourcePath, const QString& albumFolder, QString& storedName,
                       QString* error) {
    return TryStoreFileInAlbum(sourcePath, albumFolder, storedName, error) &&
           TryCountAlbumFiles({storedName}, albumFolder, error);
}

QString AddFileToAlbum(const QString& sourcePath, const QString& albumFolder) {
    QString name;
    TryAddFileToAlbum(sourcePath, albumFolder, name, nullptr);
    return name;
}

bool TryReleaseAlbumFile(const QString& fileName, const QString& albumFolder, QString* error) {
    const QString folder = withFinalSeparator(albumFolder);
    const QString path = albumFilePath(folder, kMainAlbum, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return true;
    const int count = std::max(0, UsageCount(fileName, folder) - 1);
    // The file goes only once its lower count is safely written: a usage file that could not
    // be written must not leave a picture deleted that photos still use.
    if (!writeUsageCount(folder, fileName, count, error)) return false;
    if (count > 0) return true;
    QFile::remove(path);
    try {
        dropZeroLine(folder, fileName);
    } catch (const QuoralisError& e) {
        // The line "name=0" stays; it counts nothing.
        if (error) *error = e.description();
        return false;
    }
    return true;
}

void ReleaseAlbumFile(const QString& fileName, const QString& albumFolder) {
    TryReleaseAlbumFile(fileName, albumFolder, nullptr);
}

bool albumFileExists(const QString& albumFolder, const QString& folder, const QString& name) {
    if (albumFolder.isEmpty()) return false;
    const QString path = albumFilePath(albumFolder, folder, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool removeAlbumFile(const QString& albumFolder, const QString& folder, const QString& name) {
    if (albumFolder.isEmpty()) return true;
    const QString path = albumFilePath(albumFolder, folder, name);
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (info.isDir()) return false;
    return QFile::remove(path);
}

} // namespace albumfolder
