/*
 * Answers file-system questions for clsFileAndRegProcess: whether a file matching a name or
 * wildcard exists, whether a folder exists, which files carry an extension, deleting those, and
 * which subfolders a folder has. Names are matched by turning directory-search wildcards into
 * anchored, case-insensitive regular expressions and testing them against a QDir listing. Folders
 * pass through resolvePathCase before they are listed.
 */
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "*" and "?" of a directory search, everything else literal, letters without case.
// "*.*" matches every name, as it does in a directory search.
QRegularExpression wildcardPattern(const QString& pattern) {
    // Without this case the pattern would demand a dot, so a name such as "README" would not
    // match.
    if (pattern == QLatin1String("*.*")) return QRegularExpression(QStringLiteral("^.*$"));
    QString rx;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    // Anchored, so the whole name must match: "a?.txt" becomes "^a.\.txt$", which matches "ab.txt"
    // but not "abc.txt".
    return QRegularExpression(QLatin1Char('^') + rx + QLatin1Char('$'),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

bool hasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QString withSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// Regular, non-hidden files of the folder matching the pattern, in name order.
QStringList matchingFiles(const QString& folder, const QString& pattern) {
    const QRegularExpression rx = wildcardPattern(pattern);
    QStringList found;
    // An empty folder lists the current one; without QDir::Hidden, dot-files are left out.
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                    .entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries)
        if (rx.match(entry).hasMatch()) found.append(entry);
    return found;
}

} // namespace

bool clsFileAndRegProcess::FileExists(const QString& strFileName) const {
    const QString name = strFileName.trimmed();
    if (name.isEmpty() || name.endsWith(QLatin1Char('/'))) return false;
    const QString pattern = fileNameOfPath(name);
    if (!hasWildcard(pattern)) {
        const QFileInfo exact(name);
        // A dot-named file is reported absent here so the answer agrees with the listing, which
        // leaves such files out.
        if (exact.isFile()) return !pattern.startsWith(QLatin1Char('.'));
    }
    // Wildcard names, and names whose exact spelling is not a file, are looked up in the folder's
    // listing.
    return !matchingFiles(resolvePathCase(folderOfPath(name)), pattern).isEmpty();
}

bool clsFileAndRegProcess::isValidateDirectory(const QString& strDirectory) const {
    const QString folder = strDirectory.trimmed();
    if (folder.isEmpty()) return false;
    return QFileInfo(resolvePathCase(folder)).isDir();
}

QStringList
clsFileAndRegProcess::getFilesByPointExtraFileNameInArray(const QString& strDirectory,
                                                          const QString& strPointExtraFilename) const {
    const QString folder = resolvePathCase(withSeparator(strDirectory.trimmed()));
    QStringList found = matchingFiles(folder, QStringLiteral("*.") + strPointExtraFilename);
    // No match yields one empty string rather than an empty list; ClearFile skips that entry.
    if (found.isEmpty()) found.append(QString());
    return found;
}

QString clsFileAndRegProcess::ClearFile(const QString& strDirectory,
                                        const QString& strPointExtraFilename) const {
    // The separator is supplied when missing: joining the bare folder and the name would
    // delete files beside the folder instead of inside it.
    const QString folder = resolvePathCase(withSeparator(strDirectory.trimmed()));
    for (const QString& name : getFilesByPointExtraFileNameInArray(folder, strPointExtraFilename))
        if (!name.isEmpty()) QFile::remove(folder + name);
    return {};
}

QStringList clsFileAndRegProcess::GetDirectories(const QString& strDirectory, int attributes,
                                                 bool bIncludePath) const {
    const QString folder = resolvePathCase(withSeparator(strDirectory));
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    // The attribute bits add hidden and system folders to the listing; by default they are left
    // out.
    if (attributes & vbHidden) filters |= QDir::Hidden;
    if (attributes & vbSystem) filters |= QDir::System;
    // The list always starts with an empty string, so a folder with two subfolders gives three
    // entries.
    QStringList result{QString()};
    for (const QString& name : QDir(folder).entryList(filters, QDir::Name | QDir::IgnoreCase))
        result.append(bIncludePath ? folder + name : name);
    return result;
}
