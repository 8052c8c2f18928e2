#include "model/AlbumFile.h"

#include "model/ModelError.h"
#include "model/clsAlbum.h"
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <QFileInfo>

namespace albumfile {

void openAlbumFile(clsAlbum& album, const QString& filePath) {
    const QFileInfo file(resolvePathCase(filePath));
    if (!file.isFile())
        throw QuoralisError(53, QStringLiteral("clsAlbum"), QStringLiteral("File not found: ") + filePath);
    const QString text = clsFileAndRegProcess().getTxtFileContent(file.absoluteFilePath());
    album.setObjectString(text);
    album.setSavePath(file.absolutePath());
}

void saveAlbumFile(const clsAlbum& album, const QString& filePath) {
    // writeTextFile replaces the file through a sibling and a rename.
    clsFileAndRegProcess().writeTextFile(album.ObjectString(), filePath);
}

} // namespace albumfile
