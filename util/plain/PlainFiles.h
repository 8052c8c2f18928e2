#pragma once

#include <cstdint>
#include <string>

// A file written beside its final name and renamed over it only when every byte reached the
// disk (write, fsync, close checked), so a failure or a crash leaves the old file or nothing.
// The sibling is created exclusively and without following links.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open(const std::string& path, unsigned mode);
    bool write(const void* data, std::size_t size);
    // Makes the new file the file at path; false (and nothing replaced) on any failure.
    bool commit();
    const std::string& error() const { return m_error; }

private:
    void fail(const std::string& what);
    std::string m_path;
    std::string m_sibling;
    int m_fd = -1;
    std::string m_error;
};

// Size of a regular file, -1 when there is none (links are not followed).
std::int64_t regularFileSize(const std::string& path);

// Copies a regular file through ReplacingFile; false with the reason in why.
bool copyRegularFile(const std::string& from, const std::string& to, unsigned mode, std::string& why);

// Removes a regular file or link; a missing file counts as removed.
bool removeFile(const std::string& path);
