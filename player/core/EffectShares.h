#pragma once

#include <QList>

// The effect mix dialog's sliders are relative weights: each becomes its share of the sum in
// whole percent, halves rounded to the even neighbour. A sum of 0 gives no shares (the
// caller first raises a slider to 1).
QList<int> sharesInPercent(const QList<int>& sliders);
