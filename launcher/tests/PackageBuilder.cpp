/*
 * Builds byte images of play packages for tests, and reads, writes and lists files on disk.
 * bytes() lays out head, marker, each program file behind its size, then album data, and
 * dataStart() walks the same layout to find where the album data begins.
 */
#include "PackageBuilder.h"

#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Lowest byte first: 0x01020304 gives the bytes 04 03 02 01.
QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray HandMadePackage::bytes() const {
    QByteArray all = head + QByteArray::fromStdString(playpackage::marker());
    for (const QByteArray& file : programFiles)
        all += littleEndian32(static_cast<quint32>(file.size())) + file;
    return all + albumData;
}

qsizetype HandMadePackage::dataStart() const {
    // Counts the marker as six bytes; each program file then adds its four-byte size prefix.
    qsizetype at = head.size() + 6;
    for (const QByteArray& file : programFiles)
        at += 4 + file.size();
    return at;
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, bool executable) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return true;
}

QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}
