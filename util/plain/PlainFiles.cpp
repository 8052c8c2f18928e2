/*
 * Provides POSIX-level file helpers. ReplacingFile writes into an exclusively created sibling and
 * renames it over the target on commit; its destructor closes and removes any sibling left
 * uncommitted. Calls must run open, then write, then commit. copyRegularFile streams a source
 * through ReplacingFile, while regularFileSize and removeFile are single system calls with their
 * own error rules.
 */
#include "util/plain/PlainFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_sibling.empty()) ::unlink(m_sibling.c_str());
}

void ReplacingFile::fail(const std::string& what) {
    // Only the first failure is kept, so a later close or rename error does not hide the cause.
    // errno is read here, right after the failing call.
    if (m_error.empty()) m_error = m_path + ": " + what + " (" + std::strerror(errno) + ")";
}

bool ReplacingFile::open(const std::string& path, unsigned mode) {
    m_path = path;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // The sibling sits in the same folder, so "a.ini" becomes something like "a.ini.part42317"
        // and rename stays on one file system. Up to 100 random suffixes are tried while names
        // collide.
        m_sibling = path + ".part" + std::to_string(random() % 1000000);
        m_fd = ::open(m_sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Any error other than an existing name ends the search at once.
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        m_sibling.clear();
        fail("cannot be created");
        return false;
    }
    return true;
}

bool ReplacingFile::write(const void* data, std::size_t size) {
    if (m_fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(m_fd, p, size);
        // An interrupted call is retried, and a partial write advances p before the loop
        // continues.
        if (done < 0 && errno == EINTR) continue;
        // Zero bytes written is treated as a failure, so the loop cannot spin forever.
        if (done <= 0) {
            fail("cannot be written");
            return false;
        }
        p += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool ReplacingFile::commit() {
    if (m_fd < 0) return false;
    // The data is flushed with fsync before the rename, so the final name never points at data
    // still held only in the cache.
    const bool synced = ::fsync(m_fd) == 0;
    if (!synced) fail("cannot be written to the disk");
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed) fail("cannot be closed");
    if (!synced || !closed) return false;
    // On a rename failure the sibling name is kept, so the destructor removes that file.
    if (::rename(m_sibling.c_str(), m_path.c_str()) != 0) {
        fail("cannot replace the old file");
        return false;
    }
    m_sibling.clear();
    return true;
}

std::int64_t regularFileSize(const std::string& path) {
    struct stat st {};
    // lstat is used so that a symbolic link gives -1 rather than its target's size.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size)
                                                                  : -1;
}

bool copyRegularFile(const std::string& from, const std::string& to, unsigned mode, std::string& why) {
    // O_NOFOLLOW makes a link given as the source fail to open.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = from + ": cannot be read (" + std::strerror(errno) + ")";
        if (in >= 0) ::close(in);
        return false;
    }
    ReplacingFile out;
    bool ok = out.open(to, mode);
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = from + ": cannot be read (" + std::strerror(errno) + ")";
            ::close(in);
            return false;
        }
        if (got == 0) break;
        ok = out.write(buffer, static_cast<std::size_t>(got));
    }
    ::close(in);
    if (ok) ok = out.commit();
    // When open, write or commit failed, the reason comes from ReplacingFile.
    if (!ok) why = out.error();
    return ok;
}

bool removeFile(const std::string& path) {
    // A file that is already gone counts as removed; errno is read only when unlink failed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}
