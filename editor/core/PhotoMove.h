#pragma once

#include <QList>

class clsAlbum;

// Moves the photos with these numbers (0-based, in the given order) of the category at the
// 1-based position `categoryIndex` so that they stand, in that order, directly before the
// photo now at the 1-based position `beforePosition`. Placeholders hold the places of the
// photos taken out, so the numbers keep their meaning while the move goes on. Numbers that
// name no photo and repeated numbers are skipped. False when nothing could be moved.
bool MovePhotosInCategory(clsAlbum& album, int categoryIndex, int beforePosition, const QList<int>& numbers);
