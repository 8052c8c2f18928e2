#include "music/MidiDuration.h"

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to midiDurationMs. The result is discarded; only crashes and sanitizer
// reports count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)midiDurationMs(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
