#pragma once

#include "editor/core/RunReport.h"

#include <QList>

class clsAlbum;
class clsCategory;
class clsPhoto;

// Each picture file and alpha border file of the photo's objects and its thumbnail lose one
// counted use in the picture store, and its result picture is deleted. The photo itself
// stays as it is: for a photo or cover that is going away.
void ReleasePhotoFiles(clsAlbum& album, clsPhoto& photo);

// Removes the photo at the 1-based position of the category (whose photos are loaded): each
// picture file and alpha border file of its objects and its thumbnail lose one counted use
// in the picture store, its result picture is deleted and the photo leaves the category.
void RemovePhoto(clsAlbum& album, clsCategory& category, int position);

// Removes the photos with these numbers (0-based, as the photo list shows them), highest
// first so that the numbers still to go keep their meaning. Numbers that name no photo and
// repeated numbers are skipped; returns how many photos were removed.
int RemovePhotos(clsAlbum& album, clsCategory& category, QList<int> numbers);

// Every photo of the category, last to first, with the progress "Remove Photos ... ([1]%)".
// A cancel stops before the next photo, the photos removed so far being gone; returns whether
// the category was emptied.
bool RemoveAllPhotosOfCategory(clsAlbum& album, clsCategory& category, const ProgressCallback& progress = {},
                               const CancelFlag* cancel = nullptr);
