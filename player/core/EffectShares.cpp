/*
 * Turns slider weights into whole-percent shares of their sum; weights 1 and 7 give 12 and 88.
 */
#include "player/core/EffectShares.h"

#include <cmath>

QList<int> sharesInPercent(const QList<int>& sliders) {
    long long sum = 0;
    for (int v : sliders)
        sum += v;
    QList<int> shares;
    if (sum <= 0) return shares;
    for (int v : sliders)
        shares.append(int(std::nearbyint(double(v) * 100.0 / double(sum))));
    return shares;
}
