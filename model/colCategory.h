#pragma once

#include "model/PlacedCollection.h"
#include "model/clsCategory.h"

// The categories of an album, in display order.
class colCategory : public PlacedCollection<clsCategory> {
public:
    colCategory() : PlacedCollection(QStringLiteral("colCategory")) {}
};
