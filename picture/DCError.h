#pragma once

#include "util/QuoralisError.h"

#include <QString>

// Failures of the toolkit reach the caller as QuoralisError with the source "clsDC" and the
// number of the run-time error that the same failure raised in the original platform.
namespace dcerror {
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kFileAccess = 75;
constexpr int kInvalidPicture = 481;

[[noreturn]] inline void raise(int number, const QString& operation, const QString& detail) {
    throw QuoralisError(number, QStringLiteral("clsDC"), operation + QStringLiteral(":") + detail);
}
} // namespace dcerror
