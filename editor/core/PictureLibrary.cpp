/*
 * Finds and maintains the decoration picture libraries on disk. PictureProgramRoot searches once
 * and keeps the result unless setPictureProgramRoot has set an override. A shipped tree this user
 * cannot write is copied to a user folder and later brought up to date against a manifest of the
 * shipped files' names, sizes and times. The category, picture, settings and thumbnail functions
 * build paths from a root with a final "/" and read or write category.ini and frame.ini through
 * the ini helpers. Symbolic links are left out when listing or copying.
 */
#include "editor/core/PictureLibrary.h"

#include "editor/core/Profile.h"
#include "picture/clsDC.h"
#include "util/CheckedWrite.h"
#include "util/IniWrite.h"
#include "util/LeadingNumber.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>

namespace library {

namespace {

// The root set by setPictureProgramRoot; empty means PictureProgramRoot uses its own search.
QString g_root;

// "" stays "" so callers' empty checks still hold; "lib" becomes "lib/" and "lib/" is left
// unchanged.
QString withSlash(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString iniValue(const QString& section, const QString& key, const QString& fallback, const QString& path) {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, fallback, path);
}

bool isLink(const QFileInfo& info) {
    return info.isSymLink();
}

// The root and each folder below it must be writable; the files themselves are not tested.
bool canWriteTree(const QString& root) {
    if (!QFileInfo(root).isWritable()) return false;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!QFileInfo(it.next()).isWritable()) return false;
    return true;
}

// A whole copy, each file written checked; a copy cut short is removed again.
bool copyTree(const QString& from, const QString& to) {
    // Recurses into folders and skips links; the first failure returns false at once and leaves
    // what was copied so far for the caller to remove.
    if (!QDir().mkpath(to)) return false;
    QDir source(from);
    for (const QFileInfo& info : source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (isLink(info)) continue;
        const QString target = to + u'/' + info.fileName();
        if (info.isDir()) {
            if (!copyTree(info.filePath(), target)) return false;
            continue;
        }
        QFile in(info.filePath());
        if (!in.open(QIODevice::ReadOnly) || !checkedwrite::tryReplaceFile(target, in.readAll()))
            return false;
    }
    return true;
}

// Canonical, so the comparison in isCachedThumbnail holds even when the temporary folder is
// reached through a link or a path with "..".
QString thumbnailFolder() {
    return QFileInfo(GB::TempFolder()).canonicalFilePath();
}

// Only a regular file that is not a link and sits directly in the temporary folder counts as the
// editor's own cached thumbnail.
bool isCachedThumbnail(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isSymLink() &&
           QFileInfo(info.absolutePath()).canonicalFilePath() == thumbnailFolder();
}

QString iniPath(const QString& categoryFolder) {
    return withSlash(categoryFolder) + kFrameIni;
}

} // namespace

QString folderName(Kind kind) {
    switch (kind) {
    case Kind::Background:
        return QStringLiteral("BackGround");
    case Kind::MaskPicture:
        return QStringLiteral("MaskPicture");
    case Kind::Frame:
        return QStringLiteral("AlbumFrame");
    case Kind::PictureObject:
        return QStringLiteral("PictureObject");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

namespace {

// "section", "key", "value" of each entry of a small settings file, in file order.
QList<QStringList> iniEntries(const QString& path) {
    // Lines before the first section header, lines without "=" and lines starting with "=" are
    // skipped. The line is trimmed first, so "Key = a=b" gives key "Key" and value " a=b", which
    // keeps its leading space.
    QList<QStringList> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QString section;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !section.isEmpty()) {
            entries.append({section, line.left(equals).trimmed(), line.mid(equals + 1)});
        }
    }
    return entries;
}

// The shipped files below `root` with their sizes and times, one "path size time" a line.
QStringList shippedFiles(const QString& root) {
    // Sorted, so comparing with the stored manifest does not depend on the order in which the
    // directory is walked.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (isLink(info)) continue;
        files << QDir(root).relativeFilePath(info.filePath()) + u'\t' + QString::number(info.size()) + u'\t' +
                     QString::number(info.lastModified().toSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

// The manifest lives in the copy itself; a missing or unreadable manifest reads as an empty list,
// so the first call handles every shipped file.
void RefreshUserCopy(const QString& shipped, const QString& copy) {
    const QString manifest = withSlash(copy) + QStringLiteral(".shipped");
    const QStringList now = shippedFiles(shipped);
    QFile last(manifest);
    const QStringList before =
        last.open(QIODevice::ReadOnly) ? QString::fromUtf8(last.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                       : QStringList();
    last.close();
    // Any change of a shipped file's size or time, or any added or removed file, makes the lists
    // differ and starts a full pass.
    if (now == before) return;
    QSet<QString> known;
    // The names listed last time; a file among them that is missing from the copy was deleted by
    // the user.
    for (const QString& line : before) known.insert(line.section(u'\t', 0, 0));
    for (const QString& line : now) {
        const QString name = line.section(u'\t', 0, 0);
        const QString from = withSlash(shipped) + name, to = withSlash(copy) + name;
        if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) {
            // The user's own settings (a mask colour picked, a name given) stay; what the
            // shipped file has beyond them (the entries of new pictures) is added.
            QSet<QString> have;
            // Entries are matched by section and key, joined with a newline, so a key of the same
            // name in another section still counts as new.
            for (const QStringList& e : iniEntries(to)) have.insert(e[0] + u'\n' + e[1]);
            for (const QStringList& e : iniEntries(from))
                if (!have.contains(e[0] + u'\n' + e[1])) inifile::writeValue(e[0], e[1], e[2], to, nullptr);
            continue;
        }
        // Pictures shipped since the last look are added; one the user deleted stays deleted.
        if (known.contains(name) || QFileInfo::exists(to)) continue;
        QFile in(from);
        if (QDir().mkpath(QFileInfo(to).path()) && in.open(QIODevice::ReadOnly))
            checkedwrite::tryReplaceFile(to, in.readAll());
    }
    // The current list is stored so the next call compares against it.
    checkedwrite::tryReplaceFile(manifest, now.join(u'\n').toUtf8() + '\n');
}

// The folder beside the program is tried first; the first candidate that exists decides the
// result, and the second is not tried after it.
QString FindPictureProgram(const QString& program, const QString& userCopy) {
    for (const QString& candidate : {program + QStringLiteral("PictureProgram"),
                                     program + QStringLiteral("../share/quoralis/PictureProgram")}) {
        const QFileInfo info(candidate);
        if (!info.isDir()) continue;
        const QString root = withSlash(info.canonicalFilePath());
        // A shipped tree the user can write is used in place and no copy is made.
        if (canWriteTree(root)) return root;
        const QString copy = withSlash(userCopy);
        if (QFileInfo(copy).isDir()) {
            RefreshUserCopy(root, copy);
            return copy;
        }
        // chopped(1) drops the final "/" so that copyTree joins names with a single slash.
        if (copyTree(root, copy.chopped(1))) {
            RefreshUserCopy(root, copy);
            return copy;
        }
        // Clears a partial copy, so the next start does not take it for a finished one.
        QDir(copy).removeRecursively();
        return root; // read only: browsing works, changes say why they fail
    }
    return {};
}

QString LibrariesNotFoundText() {
    return QStringLiteral("The picture libraries were not found: neither %1PictureProgram nor "
                          "%1../share/quoralis/PictureProgram exists.")
        .arg(programFolder());
}

QString PictureProgramRoot() {
    // The override is checked on each call so tests can switch roots; the search itself runs only
    // on the first call without one, and its result is kept for good.
    if (!g_root.isEmpty()) return g_root;
    static const QString found = FindPictureProgram(
        programFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/quoralis/PictureProgram/"));
    return found;
}

void setPictureProgramRoot(const QString& root) {
    g_root = withSlash(root);
}

QString LibraryRoot(Kind kind) {
    const QString root = PictureProgramRoot();
    return root.isEmpty() ? QString() : root + folderName(kind) + u'/';
}

QString SamplePicturePath() {
    const QString root = PictureProgramRoot();
    // A profile setting overrides the default; with no libraries the default is "".
    return GB::ReadProfile(QStringLiteral("ImgPreview"), QStringLiteral("FilePathAndName"),
                           root.isEmpty() ? QString() : root + QStringLiteral("imgdisplayarea.jpg"));
}

QList<Category> Categories(const QString& root) {
    QList<Category> categories;
    if (root.isEmpty()) return categories;
    const QString ini = withSlash(root) + kCategoryIni;
    // Folders in name order; each shown name comes from the category.ini section named after the
    // folder, and a blank one falls back to the folder name.
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : folders) {
        if (isLink(info) || info.fileName().trimmed().isEmpty()) continue;
        const QString shown =
            iniValue(info.fileName(), QStringLiteral("ShowName"), info.fileName(), ini).trimmed();
        categories.append({info.fileName(), shown.isEmpty() ? info.fileName() : shown});
    }
    return categories;
}

QString DefaultCategoryName(const QString& root) {
    return iniValue(QStringLiteral("Default"), QStringLiteral("Dir"), kDefaultCategory,
                    withSlash(root) + kCategoryIni);
}

bool SetDefaultCategoryName(const QString& root, const QString& showName, QString* error) {
    return inifile::writeValue(QStringLiteral("Default"), QStringLiteral("Dir"), showName,
                               withSlash(root) + kCategoryIni, error);
}

QString FolderOfShownName(const QList<Category>& categories, const QString& showName) {
    for (const Category& c : categories)
        if (c.showName == showName) return c.folder;
    // An unknown shown name is taken as a folder name itself.
    return showName;
}

QStringList Pictures(const QString& categoryFolder) {
    QStringList pictures;
    QDir folder(categoryFolder);
    // JPEG and bitmap first, as the libraries ship them; PNG too, since Add Picture takes it.
    for (const char* extension : {"*.jpg", "*.jpeg", "*.bmp", "*.png"})
        for (const QFileInfo& info : folder.entryInfoList({QString::fromLatin1(extension)},
                                                          QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            if (!isLink(info)) pictures << info.fileName();
    return pictures;
}

PictureSettings SettingsOf(const QString& categoryFolder, const QString& file) {
    const QString ini = iniPath(categoryFolder);
    PictureSettings s;
    // Missing entries give 0 for the mask colour and 20 for the tolerance; the leading number of
    // the text is narrowed to qint32.
    s.maskColor =
        qint32(leadingNumber(iniValue(file, QStringLiteral("MaskColor"), QStringLiteral("0"), ini)));
    s.approximateColor =
        qint32(leadingNumber(iniValue(file, QStringLiteral("ApproximateColor"), QStringLiteral("20"), ini)));
    return s;
}

bool SetMaskColor(const QString& categoryFolder, const QString& file, qint32 color, QString* error) {
    return inifile::writeValue(file, QStringLiteral("MaskColor"), QString::number(color),
                               iniPath(categoryFolder), error);
}

bool SetApproximateColor(const QString& categoryFolder, const QString& file, const QString& text,
                         QString* error) {
    // The text is stored as typed; SettingsOf later reads only its leading number.
    return inifile::writeValue(file, QStringLiteral("ApproximateColor"), text, iniPath(categoryFolder),
                               error);
}

QString ThumbnailOf(const QString& categoryFolder, const QString& file, QSize box) {
    const QString ini = iniPath(categoryFolder);
    const QString cached = iniValue(file, QStringLiteral("ThumbnailFile"), QString(), ini);
    const QString picture = withSlash(categoryFolder) + file;
    // A picture replaced under the same name gets a new thumbnail.
    if (isCachedThumbnail(cached) && QFileInfo(cached).lastModified() >= QFileInfo(picture).lastModified())
        return cached;
    // Checked before decoding, so a file that is not a picture gives "" without touching the
    // cache.
    if (!QImageReader(picture).canRead()) return {};
    clsDC dc;
    const QImage thumbnail =
        dc.getFixed_Length_Ratio_Width_PictureFromPicFile(picture, float(box.width()), float(box.height()));
    if (thumbnail.isNull()) return {};
    // Each new thumbnail gets a fresh temporary name; the old cached file is not reused or deleted
    // here.
    const QString path = GB::NewTempFileName(QStringLiteral("jpg"));
    dc.SavePictureAsFile(thumbnail, path, QStringLiteral("jpg"));
    // A save that produced no file gives "", and nothing is stored in frame.ini.
    if (!QFileInfo(path).isFile()) return {};
    // Only a cache: a library that cannot be written makes the thumbnail again next time.
    inifile::writeValue(file, QStringLiteral("ThumbnailFile"), path, ini, nullptr);
    return path;
}

QString CategoryNameProblem(const QString& name) {
    // Control characters below 32 are refused as well, with the same message.
    static const QString forbidden = QStringLiteral("\\/:*?<>|\"");
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return QStringLiteral("A category name cannot hold \\ / : * ? < > | or \".");
    // For example "." and ".." are refused, while "a.b" is accepted.
    if (QString(name).remove(u'.').isEmpty()) return QStringLiteral("A category name cannot be only dots.");
    return {};
}

bool AddCategory(const QString& root, const QString& name, QString* error) {
    if (const QString problem = CategoryNameProblem(name); !problem.isEmpty()) {
        if (error) *error = problem;
        return false;
    }
    const QString folder = withSlash(root) + name;
    const QFileInfo info(folder);
    // An existing plain folder is accepted as it is; a file or a link under that name is refused.
    if (info.exists() && (!info.isDir() || info.isSymLink())) {
        if (error) *error = QStringLiteral("%1 is not a category folder.").arg(folder);
        return false;
    }
    // mkdir makes one level only, so the root must already exist.
    if (!info.exists() && !QDir().mkdir(folder)) {
        if (error) *error = QStringLiteral("Cannot make the folder %1.").arg(folder);
        return false;
    }
    // The new category's section in category.ini is its folder name, and it shows under the same
    // name.
    return inifile::writeValue(name, QStringLiteral("ShowName"), name, withSlash(root) + kCategoryIni, error);
}

bool HoldsPictures(const QString& root, const QString& folder) {
    const QFileInfoList entries =
        QDir(withSlash(root) + folder)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (entry.isDir() || !entry.fileName().endsWith(QLatin1String("ini"), Qt::CaseInsensitive))
            return true;
    return false;
}

DeleteOutcome DeleteCategory(const QString& root, const QString& folder, QString* error) {
    const QString path = withSlash(root) + folder;
    const QFileInfo info(path);
    // The folder must be a plain name and a real directory, so no path outside the root can be
    // named here.
    if (folder.isEmpty() || !isBareFileName(folder) || !info.isDir() || info.isSymLink()) {
        if (error) *error = QStringLiteral("%1 is not a category folder.").arg(path);
        return DeleteOutcome::Failed;
    }
    // A category with content is left untouched and reported as such, not as a failure.
    if (HoldsPictures(root, folder)) return DeleteOutcome::HoldsPictures;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Only ini files remain at this point; the first one that cannot be deleted stops the
    // deletion, and the folder stays.
    for (const QFileInfo& entry : entries)
        if (!QFile::remove(entry.filePath())) {
            if (error) *error = QStringLiteral("Cannot delete %1.").arg(entry.filePath());
            return DeleteOutcome::Failed;
        }
    if (!QDir(root).rmdir(folder)) {
        if (error) *error = QStringLiteral("Cannot remove the folder %1.").arg(path);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

QStringList AddPictures(const QString& categoryFolder, const QStringList& files, QStringList* problems) {
    QStringList added;
    const QString folder = withSlash(categoryFolder);
    for (const QString& file : files) {
        const QFileInfo source(file);
        if (!QImageReader(file).canRead()) {
            if (problems) *problems << QStringLiteral("%1 is not a picture that can be read.").arg(file);
            continue;
        }
        QString name = source.fileName();
        // A taken name is replaced by a fresh temporary name with the same extension, tried again
        // until it is free.
        while (QFileInfo::exists(folder + name))
            name = clsFileAndRegProcess().getTempFileNameWithoutPath(source.suffix());
        QFile in(file);
        QString error;
        if (!in.open(QIODevice::ReadOnly)) {
            if (problems) *problems << QStringLiteral("Cannot read %1: %2").arg(file, in.errorString());
            continue;
        }
        if (!checkedwrite::tryReplaceFile(folder + name, in.readAll(), &error)) {
            if (problems) *problems << error;
            continue;
        }
        added << name;
    }
    return added;
}

bool DeletePicture(const QString& categoryFolder, const QString& file, QString* error) {
    const QString path = withSlash(categoryFolder) + file;
    // A name with a folder part is refused before anything is deleted.
    if (!isBareFileName(file) || !QFile::remove(path)) {
        if (error) *error = QStringLiteral("Cannot delete %1.").arg(path);
        return false;
    }
    const QString ini = iniPath(categoryFolder);
    const QString thumbnail = iniValue(file, QStringLiteral("ThumbnailFile"), QString(), ini);
    // The cache entry is cleared first; the file it names is deleted only when it is one of the
    // editor's own cached thumbnails.
    if (!thumbnail.isEmpty()) {
        inifile::writeValue(file, QStringLiteral("ThumbnailFile"), QString(), ini, nullptr);
        // Only our own cache is ever deleted, whatever a damaged frame.ini names.
        if (isCachedThumbnail(thumbnail)) QFile::remove(thumbnail);
    }
    return true;
}

bool IsInsideLibrary(const QString& root, const QString& path) {
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The added "/" keeps "/lib/Frames2" from counting as inside "/lib/Frames", and the root
    // itself is not counted as inside. A path that does not exist has an empty canonical form and
    // gives false.
    return !canonicalRoot.isEmpty() && !canonical.isEmpty() && canonical.startsWith(canonicalRoot + u'/');
}

} // namespace library
