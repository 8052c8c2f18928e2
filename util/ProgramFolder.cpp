#include "util/ProgramFolder.h"

#include "util/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString programFolder() {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : folderOfPath(exe);
}

QString programSettingsFile(const QString& fileName) {
    return settingsFileIn(programFolder(), fileName);
}

QString settingsFileIn(const QString& folder, const QString& fileName) {
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    const QString beside = resolvePathCase(base + fileName);
    const QFileInfo besideInfo(beside);
    const bool writable = besideInfo.exists() ? besideInfo.isWritable() : QFileInfo(base).isWritable();
    if (!base.isEmpty() && writable && QFileInfo(base).isDir()) return beside;

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/quoralis/");
    QDir().mkpath(config);
    const QString own = resolvePathCase(config + fileName);
    if (!QFile::exists(own) && besideInfo.isFile()) QFile::copy(beside, own);
    return own;
}
