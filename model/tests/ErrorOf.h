#pragma once

#include "util/QuoralisError.h"

#include <functional>

// The error a call raises, or number 0 when it raises none.
inline QuoralisError errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const QuoralisError& e) {
        return e;
    }
    return QuoralisError(0, {}, {});
}
