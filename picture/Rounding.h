#pragma once

#include <climits>
#include <cmath>

// Fractional sizes and positions become whole pixels with halves going to the even neighbour
// (2.5 -> 2, 3.5 -> 4): the default floating-point rounding mode does exactly that.
// Values beyond the int range (or NaN from a damaged record) are pinned instead of overflowing.
inline int roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::nearbyint(value));
}

// A value rounded to single precision, the precision in which the album's geometry is kept.
// Through a volatile store because g++ 12's SLP vectoriser drops plain float() conversions
// of paired coordinates at -O2.
inline float toSingle(double value) {
    volatile float single = static_cast<float>(value);
    return single;
}
