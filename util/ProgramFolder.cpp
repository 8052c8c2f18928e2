/*
 * Works out where the suite's executable, shipped data, private programs and settings files lie.
 * installPrefix recognises an installed layout: a folder named bin whose parent holds
 * share/quoralis. The other functions then pick either that layout or the folder beside the
 * executable. settingsFileIn prefers the program folder and otherwise falls back to the per-user
 * config folder, seeded from the shipped copy.
 */
#include "util/ProgramFolder.h"

#include "util/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// PREFIX/ when `folder` is PREFIX/bin of an installed suite, else "".
QString installPrefix(const QString& folder) {
    const QDir bin(folder);
    if (folder.isEmpty() || bin.dirName() != QLatin1String("bin")) return {};
    // For "/usr/bin/" the prefix is "/usr/", kept only when "/usr/share/quoralis" is a folder.
    const QString prefix = withSlash(QDir::cleanPath(bin.absoluteFilePath(QStringLiteral(".."))));
    return QFileInfo(prefix + QStringLiteral("share/quoralis")).isDir() ? prefix : QString();
}

} // namespace

QString programFolder() {
    // The canonical path resolves symlinks, so a program started through a link finds its real
    // folder.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : folderOfPath(exe);
}

QString shippedDataFolderFor(const QString& folder) {
    const QString prefix = installPrefix(folder);
    return prefix.isEmpty() ? withSlash(folder) : prefix + QStringLiteral("share/quoralis/");
}

QString shippedDataFolder() {
    // Computed once per process; later calls return the same text.
    static const QString folder = shippedDataFolderFor(programFolder());
    return folder;
}

QString shippedFile(const QString& fileName) {
    return resolvePathCase(shippedDataFolder() + fileName);
}

QString privateProgramFolder() {
    const QString program = programFolder();
    const QString prefix = installPrefix(program);
    return prefix.isEmpty() ? program : prefix + QStringLiteral("lib/quoralis/");
}

QString programSettingsFile(const QString& fileName) {
    return settingsFileIn(programFolder(), fileName);
}

QString settingsFileIn(const QString& folder, const QString& fileName) {
    const QString base = withSlash(folder);
    const bool installed = !installPrefix(base).isEmpty();
    // Even where root could write into PREFIX/bin, settings never go there.
    const QString beside = resolvePathCase(base + fileName);
    const QFileInfo besideInfo(beside);
    // A file not there yet can only be created if its folder is writable.
    const bool writable = besideInfo.exists() ? besideInfo.isWritable() : QFileInfo(base).isWritable();
    if (!installed && !base.isEmpty() && writable && QFileInfo(base).isDir()) return beside;

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/quoralis/");
    QDir().mkpath(config);
    const QString own = resolvePathCase(config + fileName);
    const QString shipped = resolvePathCase(shippedDataFolderFor(base) + fileName);
    // The shipped copy seeds the user's file only when it does not exist yet, so the user's edits
    // are never overwritten. Owner write is set because the copied file may carry a read-only mode
    // from the shipped folder.
    if (!QFile::exists(own) && QFileInfo(shipped).isFile() && QFile::copy(shipped, own))
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
    return own;
}
