#pragma once

#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"

#include <QString>

// Failures of the toolkit reach the caller as QuoralisError with the source "clsDC" and the
// run-time error number callers test for (no memory, division by zero, file access, a
// picture that is not one).
namespace dcerror {
constexpr int kOutOfMemory = errornumber::OutOfMemory;
constexpr int kDivisionByZero = errornumber::DivisionByZero;
constexpr int kFileAccess = errornumber::FileAccess;
constexpr int kInvalidPicture = errornumber::InvalidPicture;

[[noreturn]] inline void raise(int number, const QString& operation, const QString& detail) {
    throw QuoralisError(number, QStringLiteral("clsDC"), operation + QStringLiteral(":") + detail);
}
} // namespace dcerror
