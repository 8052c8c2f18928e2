#pragma once

#include <QImage>
#include <QString>
#include <utility>

// Content of a picture object: a file of the album's "MainAlbum" folder.
// Text form: "<PFN>" file name "</PFN>".
class clsPicture {
public:
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& value) { m_fileName = value; }
    QString AlbumPath() const { return m_albumPath; }
    void setAlbumPath(const QString& value) { m_albumPath = value; }

    QString ObjectString() const;
    // Never fails: a missing element gives an empty file name.
    void setObjectString(const QString& value);

    // The held picture, or the file loaded at its own size; the slot is emptied by every
    // read, so the next read loads again. Loading is the picture toolkit's, in
    // clsPicturePicture.cpp.
    QImage Picture();
    void setPicture(const QImage& value) { m_picture = value; }
    // The held picture without loading the file; empties the slot like Picture().
    QImage takeHeldPicture() { return std::exchange(m_picture, QImage()); }

private:
    QString m_fileName;
    QString m_albumPath;
    QImage m_picture; // one-shot slot
};
