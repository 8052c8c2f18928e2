// Compiled into every binary of the suite by quoralis_embed_version(). Nothing refers to the
// record: it exists to be found in the file's bytes, so it is marked used (and retained
// against section garbage collection). Internal linkage lets one link hold several copies,
// for example a program and a static library that both embed it.

#include "VersionRecord.h"

#ifndef QUORALIS_VERSION_MAJOR
#define QUORALIS_VERSION_MAJOR 0
#endif
#ifndef QUORALIS_VERSION_MINOR
#define QUORALIS_VERSION_MINOR 0
#endif
#ifndef QUORALIS_VERSION_PATCH
#define QUORALIS_VERSION_PATCH 0
#endif
#ifndef QUORALIS_VERSION_TWEAK
#define QUORALIS_VERSION_TWEAK 0
#endif

#if defined(__has_attribute) && __has_attribute(retain)
#define QUORALIS_KEEP __attribute__((used, retain))
#else
#define QUORALIS_KEEP __attribute__((used))
#endif

namespace {

QUORALIS_KEEP const std::array<unsigned char, quoralis_version::kRecordSize> quoralisVersionRecord =
    quoralis_version::makeRecord(
        {QUORALIS_VERSION_MAJOR, QUORALIS_VERSION_MINOR, QUORALIS_VERSION_PATCH, QUORALIS_VERSION_TWEAK});

} // namespace
