#include "util/PathResolver.h"

#include "util/FolderNames.h"
#include "util/plain/BareName.h"

#include <QDir>
#include <QFileInfo>

QString resolvePathCase(const QString& path) {
    // Most paths name what is there as given: one look. Next most common is a new name in a
    // folder that is there as given: two looks and the folder's listing. Only the rest walks
    // the path part by part.
    if (QFileInfo::exists(path)) return path;
    if (const qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0) {
        const QString folder = path.left(slash), name = path.mid(slash + 1);
        if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
            QFileInfo(folder).isDir()) {
            const QString found = foldernames::findWithoutCase(folder, name);
            return found.isEmpty() ? path : folder + QLatin1Char('/') + found;
        }
    }
    QStringList parts = path.split(QLatin1Char('/'));
    QString prefix; // the resolved path so far, joined as the original
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString& part = parts[i];
        const bool special = part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
        if (!special) {
            const QString folder =
                i == 0 ? QStringLiteral(".") : (prefix.isEmpty() ? QStringLiteral("/") : prefix);
            // The exact name costs one look; only a name not there as given needs the listing.
            if (!QFileInfo::exists(folder + QLatin1Char('/') + part)) {
                const QString found = foldernames::findWithoutCase(folder, part);
                if (found.isEmpty()) break; // the rest does not exist: keep it as given
                part = found;
            }
        }
        prefix = i == 0 ? part : prefix + QLatin1Char('/') + part;
    }
    return parts.join(QLatin1Char('/'));
}

QString getShortFileName(const QString& filePathName) {
    if (filePathName.isEmpty()) return {};
    const QFileInfo info(resolvePathCase(filePathName));
    return info.exists() ? info.absoluteFilePath() : QString();
}

QString fileNameOfPath(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOfPath(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isBareFileName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    return isBareName(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
