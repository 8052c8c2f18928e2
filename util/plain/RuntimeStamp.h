#pragma once

#include <cstdint>
#include <string>

// The per-user runtime that exe albums share (in systemFolderPath()): the runtime file
// "quoralis-runtime.qrt" and the folder "runtime" unpacked from it, whose stamp ".unpacked"
// names the file it came from.

// The stamp of a runtime file: its version text and its size.
std::string runtimeStamp(const std::string& archive);

// True when the runtime folder of `system` was unpacked whole from the installed runtime file.
bool runtimeIsWhole(const std::string& system);

// Version texts compare as text: "01.00.0000" is older than "01.01.0000".
inline bool isOlderVersion(const std::string& installed, const std::string& packaged) {
    return installed < packaged;
}

// True when the runtime installed in `system` serves a package whose runtime file lies in
// `package` at `start`, `length` bytes long: installed whole, and not older than the package's.
// The package's runtime then need not even be copied out.
bool installedRuntimeServes(const std::string& system, const std::string& package, std::int64_t start,
                            std::int64_t length);
