#pragma once

#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"

#include <QString>

// Errors the album model raises. Refusals carry 715 and the class name; the rest use the
// numbers that list and conversion errors have always had (util/ErrorNumbers.h).
namespace modelerror {

constexpr int Refused = errornumber::Refused;
constexpr int InvalidArgument = errornumber::InvalidArgument; // also: no entry has this key
constexpr int SubscriptOutOfRange = errornumber::SubscriptOutOfRange;
constexpr int TypeMismatch = errornumber::TypeMismatch;
constexpr int ObjectNotSet = errornumber::ObjectNotSet;
constexpr int NotSupported = errornumber::NotSupported;
constexpr int DuplicateKey = errornumber::DuplicateKey;
constexpr int FileAccess = errornumber::FileAccess;

[[noreturn]] void refuse(const QString& source, const QString& description);
[[noreturn]] void typeMismatch(const QString& source);
[[noreturn]] void objectNotSet(const QString& source);
[[noreturn]] void notSupported(const QString& source);
[[noreturn]] void fileAccess(const QString& source, const QString& path);

} // namespace modelerror
