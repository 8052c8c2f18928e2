#pragma once

#include <QList>

class clsAlbum;

// Appends to the category at the 1-based position `target` a copy of each photo with these
// numbers (0-based) of the category at `source`. The copies share the picture store's
// files with their originals: each picture, alpha border and thumbnail file counts one more
// use. Nothing happens when source equals target or either names no category; numbers that
// name no photo are skipped. Returns how many photos were copied.
int CopyPhotosToCategory(clsAlbum& album, int source, int target, const QList<int>& numbers);
