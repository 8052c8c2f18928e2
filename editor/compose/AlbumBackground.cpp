/*
 * Builds the album background by loading the back picture from the main album folder when that
 * file is there, drawing it with the album's back colour, draw style and opacity at the design
 * screen size (each side rounded half to even), and scaling the result to the requested size only
 * when the two differ.
 */
#include "editor/compose/AlbumBackground.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"

QImage GetAlbumBackgroundPicture(clsAlbum& album, int width, int height) {
    clsDC dc;
    QImage picture;
    // When the back picture file is missing, `picture` stays null and is still handed on together
    // with the back colour.
    if (albumfolder::albumFileExists(album.SavePath(), albumfolder::kMainAlbum, album.BackPicturePhotoName()))
        picture = dc.getOriginPictureFromPicFile(albumfolder::albumFilePath(
            album.SavePath(), albumfolder::kMainAlbum, album.BackPicturePhotoName()));
    const int designWidth = roundHalfEven(album.DesignScreenWidth());
    const int designHeight = roundHalfEven(album.DesignScreenHeight());
    QImage background = dc.GetDrawBackPicture(picture, designWidth, designHeight, album.BackColor(),
                                              album.BackPictureDrawStyle(), album.BackpictureAlpha());
    // The batch run asks for the design size; scaling a picture onto its own size changes nothing.
    if (background.width() == width && background.height() == height) return background;
    return dc.GetScalePictureFromObj(background, width, height);
}
