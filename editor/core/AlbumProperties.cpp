/*
 * Checks the properties dialog's values as one whole and then stores each member that holds a
 * value, so an invalid set changes nothing.
 */
#include "editor/core/AlbumProperties.h"

#include "editor/core/NameProtection.h"
#include "model/clsAlbum.h"

QString AlbumPropertiesProblem(const AlbumProperties& p) {
    // Only members that hold a value are checked; an unset name or size passes.
    if (p.name && p.name->trimmed().isEmpty()) return QStringLiteral("Must input Album Name");
    // Width and height are checked alike: 0 or 40000 is refused.
    for (const auto& size : {p.width, p.height})
        if (size && (*size < 1 || *size > 32767))
            return QStringLiteral("The screen dimension is a whole number of pixels from 1 to 32767");
    return {};
}

bool SetAlbumProperties(clsAlbum& album, const AlbumProperties& p) {
    if (!AlbumPropertiesProblem(p).isEmpty()) return false;
    if (p.name) album.setAlbumName(ProtectName(p.name->trimmed()));
    if (p.author) album.setAuthor(ProtectName(*p.author));
    if (p.description) album.setDescription(ProtectName(*p.description));
    // Another design size makes every result picture the wrong size: the next run remakes them.
    if ((p.width && float(*p.width) != album.DesignScreenWidth()) ||
        (p.height && float(*p.height) != album.DesignScreenHeight()))
        album.setHadModifyBackground(true);
    // The sizes are stored only after the comparison above needs the old ones; storing the same
    // size again marks nothing stale.
    if (p.width) album.setDesignScreenWidth(float(*p.width));
    if (p.height) album.setDesignScreenHeight(float(*p.height));
    if (p.http) album.setAboutHTTP(ProtectName(*p.http));
    if (p.email) album.setAboutEmail(ProtectName(*p.email));
    if (p.info) album.setAboutInfo(ProtectName(*p.info));
    album.setLastModifiedDate(currentAlbumDate());
    return true;
}
