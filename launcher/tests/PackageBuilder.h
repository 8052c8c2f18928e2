#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A play package made by hand around a given head, for the tests of the programs that read
// packages: head bytes, marker, the nine length-prefixed program files, album data.
struct HandMadePackage {
    QByteArray head;
    QList<QByteArray> programFiles; // nine
    QByteArray albumData;

    QByteArray bytes() const;
    // Offset of the marker and of the album data in bytes().
    qsizetype markerAt() const { return head.size(); }
    qsizetype dataStart() const;
};

QByteArray littleEndian32(quint32 value);
QByteArray readWholeFile(const QString& path);
// Makes the folders on the way.
bool writeWholeFile(const QString& path, const QByteArray& bytes, bool executable = false);
// Every file below the folder, as paths relative to it, sorted.
QStringList filesBelow(const QString& folder);
