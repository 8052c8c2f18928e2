#pragma once

#include <QString>
#include <optional>

class clsAlbum;

// The album's own texts and design size, as the album properties dialog and
// "quoralis set" change them. Each member that holds a value replaces the album's.
struct AlbumProperties {
    std::optional<QString> name, author, description;
    std::optional<int> width, height;         // design screen in pixels
    std::optional<QString> http, email, info; // the about texts the player shows
};

// What is wrong with the properties ("" when nothing): a blank name, a design size outside
// 1 to 32767 pixels.
QString AlbumPropertiesProblem(const AlbumProperties& properties);

// Stores the given properties, the texts name-protected and the name trimmed, and sets the
// last modified date to now. A new design size marks every result picture stale. Nothing is stored when
// AlbumPropertiesProblem finds a fault.
bool SetAlbumProperties(clsAlbum& album, const AlbumProperties& properties);
