// The picture object's picture, loaded through the picture toolkit.
#include "model/AlbumFolder.h"
#include "model/clsPicture.h"
#include "picture/clsDC.h"

QImage clsPicture::Picture() {
    if (m_picture.isNull()) {
        m_albumPath = albumfolder::withFinalSeparator(m_albumPath);
        // A stored name is a bare name inside "MainAlbum"; anything else loads nothing.
        const QString path = albumfolder::albumFilePath(m_albumPath, albumfolder::kMainAlbum, m_fileName);
        if (!path.isEmpty()) m_picture = clsDC().getOriginPictureFromPicFile(path);
    }
    // One-shot: the next read loads the file again.
    QImage picture = m_picture;
    m_picture = QImage();
    return picture;
}
