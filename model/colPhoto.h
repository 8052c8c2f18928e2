#pragma once

#include "model/PlacedCollection.h"
#include "model/clsPhoto.h"

// The photos of a category, in display order.
class colPhoto : public PlacedCollection<clsPhoto> {
public:
    colPhoto() : PlacedCollection(QStringLiteral("colPhoto")) {}
};
