// Build step: packs the runtime file of place 1 from a list of "name<TAB>source<TAB>mode" lines.
#include "bootstrap/RuntimeArchive.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Exit status 2 for wrong arguments, 1 when nothing was read or packing failed, 0 after printing a
// size summary.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: pack_runtime LIST ARCHIVE MAJOR MINOR PATCH\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    std::vector<runtimearchive::Entry> entries;
    std::uint64_t total = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        runtimearchive::Entry entry;
        std::string mode;
        // A line without three tab-separated fields is skipped, not reported.
        if (!std::getline(fields, entry.name, '\t') || !std::getline(fields, entry.source, '\t') ||
            !std::getline(fields, mode))
            continue;
        // The mode is read as octal, so "755" becomes 0755 (493).
        entry.mode = static_cast<unsigned>(std::stoul(mode, nullptr, 8));
        struct stat st {};
        // Source sizes add up only for the summary; a source that cannot be stat'ed adds nothing
        // here and is still listed.
        if (::stat(entry.source.c_str(), &st) == 0) total += static_cast<std::uint64_t>(st.st_size);
        entries.push_back(entry);
    }
    std::string why;
    const auto version = [&](int i) { return static_cast<std::uint16_t>(std::stoi(argv[i])); };
    if (entries.empty() || !runtimearchive::pack(entries, version(3), version(4), version(5), argv[2], why)) {
        std::fprintf(stderr, "pack_runtime: %s\n", entries.empty() ? "nothing to pack" : why.c_str());
        // A failed run removes whatever archive file it may have left.
        std::remove(argv[2]);
        return 1;
    }
    struct stat st {};
    ::stat(argv[2], &st);
    std::printf("runtime: %zu files, %.1f MB packed into %.1f MB\n", entries.size(), total / 1e6,
                st.st_size / 1e6);
    return 0;
}
