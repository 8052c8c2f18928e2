#pragma once

#include "util/QuoralisError.h"

#include <QString>

// Errors the album model raises. Refusals carry 715 and the class name; the rest use the
// numbers callers of the original platform's lists and conversions know.
namespace modelerror {

constexpr int Refused = 715;
constexpr int InvalidArgument = 5; // also: no entry has this key
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int ObjectNotSet = 91;
constexpr int NotSupported = 438;
constexpr int DuplicateKey = 457;
constexpr int FileAccess = 75;

[[noreturn]] void refuse(const QString& source, const QString& description);
[[noreturn]] void typeMismatch(const QString& source);
[[noreturn]] void objectNotSet(const QString& source);
[[noreturn]] void notSupported(const QString& source);
[[noreturn]] void fileAccess(const QString& source, const QString& path);

} // namespace modelerror
