/*
 * Keeps the texts of TempFile entries by numeric id in one process-wide state guarded by a mutex.
 * put keeps a text in memory while the in-memory total stays within the budget. Past the budget it
 * writes the text to a randomly named file in a private folder made by mkdtemp and keeps the
 * file's name, length and SHA-256 checksum. get returns the memory copy, or reads the file back
 * and checks both length and checksum. create must come before put and get for an id, and remove
 * frees the memory and deletes the file.
 */
#include "model/TextStore.h"

#include "model/ModelError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace textstore {

namespace {

// When spillName is set, text is empty and the content is on disk. The checksum is cleared
// whenever the content is in memory.
struct Entry {
    QByteArray text;      // in memory, when not spilled
    QByteArray spillName; // file in the spill folder, when spilled
    qint64 length = 0;
    QByteArray checksum;
};

struct State {
    QMutex mutex;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t nextId = 1;
    std::int64_t inMemory = 0;
    std::int64_t spilled = 0;
    // 256 << 20 = 268,435,456 bytes.
    std::int64_t budget = std::int64_t(256) << 20;
    QByteArray folder; // spill folder, made on first use
    // The folder descriptor stays open, so every spill file is opened relative to it with openat.
    // -1 means no folder yet.
    int folderFd = -1;
};

// Never destroyed: categories and photos of static albums may end after any static object.
State& state() {
    static State* s = new State;
    return *s;
}

QByteArray checksumOf(const QByteArray& text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

void removeSpillFolder() {
    State& s = state();
    if (s.folder.isEmpty()) return;
    for (const auto& [id, entry] : s.entries)
        if (!entry.spillName.isEmpty()) ::unlinkat(s.folderFd, entry.spillName.constData(), 0);
    ::close(s.folderFd);
    ::rmdir(s.folder.constData());
}

// mkdtemp makes the folder with mode 0700 under a fresh random name, or fails.
// A folder a cleaner removed is made again; the texts that were in it are lost and say so
// when read.
bool ensureFolder(State& s) {
    // st_nlink of 0 means the folder was removed while still open. A new folder is then made, and
    // texts spilled into the old one fail to open through the new descriptor, so get raises.
    if (s.folderFd >= 0) {
        struct stat st {};
        if (::fstat(s.folderFd, &st) == 0 && st.st_nlink > 0) return true;
        ::close(s.folderFd);
        s.folderFd = -1;
    }
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/quoralis-texts-XXXXXX";
    if (!::mkdtemp(pattern.data())) return false;
    const int fd = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // The folder is used only if it is owned by this user and has no group or other permission
    // bits. Otherwise it is removed, and put keeps its text in memory.
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        if (fd >= 0) ::close(fd);
        ::rmdir(pattern.constData());
        return false;
    }
    // The exit handler is registered only for the first folder. It cleans whichever folder
    // s.folder names at exit.
    if (s.folder.isEmpty()) std::atexit(removeSpillFolder);
    s.folder = pattern;
    s.folderFd = fd;
    return true;
}

bool writeSpill(State& s, const QByteArray& text, QByteArray& name) {
    if (!ensureFolder(s)) return false;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The name is a 64-bit system random number in base 36. O_EXCL refuses an existing file,
        // which earns another of at most 16 tries. Any other error gives up at once.
        name = QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".txt";
        fd = ::openat(s.folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const char* data = text.constData();
    qsizetype left = text.size();
    bool ok = true;
    // Handles short writes and EINTR. A write of zero bytes counts as failure, so the loop cannot
    // spin.
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        data += n;
        left -= n;
    }
    // No sync: the file never outlives the process; a full disk shows in write or close.
    ok = ::close(fd) == 0 && ok;
    // A failed or partial file is deleted, so no part of a text is left behind.
    if (!ok) ::unlinkat(s.folderFd, name.constData(), 0);
    return ok;
}

bool readSpill(State& s, const Entry& entry, QByteArray& text) {
    const int fd = ::openat(s.folderFd, entry.spillName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A file whose size differs fails before any read. The checksum then catches changes of the
    // same length.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == entry.length;
    if (ok) {
        text.resize(entry.length);
        qsizetype done = 0;
        while (ok && done < text.size()) {
            // An early end of file (n == 0) counts as failure rather than a short text.
            const ssize_t n = ::read(fd, text.data() + done, static_cast<size_t>(text.size() - done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            done += n;
        }
    }
    ::close(fd);
    return ok && checksumOf(text) == entry.checksum;
}

void dropSpill(State& s, Entry& entry) {
    if (entry.spillName.isEmpty()) return;
    ::unlinkat(s.folderFd, entry.spillName.constData(), 0);
    s.spilled -= entry.length;
    entry.spillName.clear();
}

} // namespace

std::uint64_t create() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Ids start at 1 and are never reused within the process.
    const std::uint64_t id = s.nextId++;
    s.entries.emplace(id, Entry{});
    return id;
}

void remove(std::uint64_t id) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.entries.find(id);
    // An unknown id is ignored, so removing twice does nothing.
    if (it == s.entries.end()) return;
    dropSpill(s, it->second);
    s.inMemory -= it->second.text.size();
    s.entries.erase(it);
}

void put(std::uint64_t id, const QByteArray& utf8, const QString& source) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.entries.find(id);
    if (it == s.entries.end()) modelerror::fileAccess(source, QStringLiteral("(released text)"));
    Entry& entry = it->second;
    // The in-memory total as it would be with the new text replacing this entry's old one. With a
    // 256 MiB budget, 250 MiB held and this entry at 10 MiB, a 20 MiB text gives 260 MiB and is
    // spilled.
    const std::int64_t memoryAfter = s.inMemory - entry.text.size() + utf8.size();
    QByteArray spillName;
    // Past the budget a text goes to disk; where the disk refuses it stays in memory, which
    // costs memory but never the user's data.
    const bool spill = memoryAfter > s.budget && !utf8.isEmpty() && writeSpill(s, utf8, spillName);
    dropSpill(s, entry);
    s.inMemory -= entry.text.size();
    if (spill) {
        entry.text = QByteArray();
        entry.spillName = spillName;
        entry.length = utf8.size();
        entry.checksum = checksumOf(utf8);
        s.spilled += entry.length;
    } else {
        entry.text = utf8;
        entry.length = utf8.size();
        entry.checksum.clear();
        s.inMemory += entry.text.size();
    }
}

QByteArray get(std::uint64_t id, const QString& source) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.entries.find(id);
    if (it == s.entries.end()) modelerror::fileAccess(source, QStringLiteral("(released text)"));
    const Entry& entry = it->second;
    if (entry.spillName.isEmpty()) return entry.text;
    QByteArray text;
    // The error names the file's full path in the spill folder.
    if (!readSpill(s, entry, text))
        throw QuoralisError(modelerror::FileAccess, source,
                            QStringLiteral("A released text in %1 is gone or changed")
                                .arg(QFile::decodeName(s.folder + '/' + entry.spillName)));
    return text;
}

std::int64_t bytesInMemory() {
    QMutexLocker lock(&state().mutex);
    return state().inMemory;
}

std::int64_t bytesSpilled() {
    QMutexLocker lock(&state().mutex);
    return state().spilled;
}

void setBudget(std::int64_t bytes) {
    QMutexLocker lock(&state().mutex);
    state().budget = bytes;
}

std::int64_t budget() {
    QMutexLocker lock(&state().mutex);
    return state().budget;
}

QString spillFolder() {
    QMutexLocker lock(&state().mutex);
    return QFile::decodeName(state().folder);
}

} // namespace textstore
