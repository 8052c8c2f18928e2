#pragma once

#include <cstdint>
#include <string>

// The version text of a suite binary, from the version record it embeds
// (util/version/VersionRecord.h): "MM.mm." + "bbbb" when the build number is below 1, else
// "bbbb.rr" (6.0.8877.0 gives "06.00.8877.00", 2.0.0.12 gives "02.00.0012"). A file without a
// valid record, or no file, gives "". Needs only the C++ standard library, so the programs
// that run before anything is installed read versions exactly as Tessaly does.
std::string fileVersionText(const std::string& path);
// The same for the `length` bytes at `start` of the file (a program file inside a package).
std::string versionTextInRange(const std::string& path, std::int64_t start, std::int64_t length);
