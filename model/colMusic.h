#pragma once

#include "model/PlacedCollection.h"
#include "music/clsMusic.h"

// The music items of an album or category, played in list order.
class colMusic : public PlacedCollection<clsMusic> {
public:
    colMusic() : PlacedCollection(QStringLiteral("colMusic")) {}
};
