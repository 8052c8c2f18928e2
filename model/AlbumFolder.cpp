#include "model/AlbumFolder.h"

#include "util/PathResolver.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

namespace albumfolder {

namespace {

QString usageFilePath(const QString& folder) {
    return folder + kMainAlbum + u'/' + kUsageFile;
}

void writeUsageCount(const QString& folder, const QString& name, int count) {
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(kUsageSection, name, QString::number(count),
                                                      usageFilePath(folder));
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
    const QString path = resolvePathCase(usageFilePath(folder));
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

QString albumFilePath(const QString& albumFolder, const QString& folder, const QString& name) {
    if (!isBareFileName(name)) return {};
    return resolvePathCase(withFinalSeparator(albumFolder) + folder + u'/' + name);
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

QString AddFileToAlbum(const QString& sourcePath, const QString& albumFolder) {
    const QString folder = withFinalSeparator(albumFolder);
    const QFileInfo source(sourcePath);
    QString name = source.fileName();
    if (!isBareFileName(name)) return name;
    try {
        const QString mainFolder = resolvePathCase(folder + kMainAlbum) + u'/';
        QFileInfo existing(albumFilePath(folder, kMainAlbum, name));
        if (!existing.exists()) {
            if (!QFile::copy(sourcePath, mainFolder + name)) return name;
        } else if (!isSameFile(existing, source)) {
            for (int i = 0;; ++i) {
                name = numberedName(source.fileName(), i);
                if (!QFileInfo::exists(albumFilePath(folder, kMainAlbum, name))) break;
            }
            if (!QFile::copy(sourcePath, mainFolder + name)) return name;
        }
        writeUsageCount(folder, name, UsageCount(name, folder) + 1);
    } catch (const QuoralisError&) {
    }
    return name;
}

void ReleaseAlbumFile(const QString& fileName, const QString& albumFolder) {
    const QString folder = withFinalSeparator(albumFolder);
    const QString path = albumFilePath(folder, kMainAlbum, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    try {
        const int count = std::max(0, UsageCount(fileName, folder) - 1);
        writeUsageCount(folder, fileName, count);
        if (count > 0) return;
        QFile::remove(path);
        dropZeroLine(folder, fileName);
    } catch (const QuoralisError&) {
    }
}

} // namespace albumfolder
