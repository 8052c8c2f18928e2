#pragma once

#include "model/PlacedCollection.h"
#include "model/clsLayer.h"

// The layers of a photo, in drawing order: the first is drawn first.
class colClsLayer : public PlacedCollection<clsLayer> {
public:
    colClsLayer() : PlacedCollection(QStringLiteral("colClsLayer")) {}
};
