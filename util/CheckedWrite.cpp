#include "util/CheckedWrite.h"

#include "util/ErrorNumbers.h"
#include "util/FolderNames.h"
#include "util/QuoralisError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace checkedwrite {

namespace {

// The run of new files whose syncs wait, while a scope of it is open on this thread.
thread_local DeferredSync* tDeferred = nullptr;

// A failure with the errno value that caused it.
struct Failure {
    int error = 0;
    QString detail; // empty: the system's reason alone
};

bool writeAll(int fd, const char* data, qsizetype size, off_t offset, bool positioned) {
    while (size > 0) {
        const ssize_t n = positioned ? ::pwrite(fd, data, static_cast<size_t>(size), offset)
                                     : ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename is done; a folder that cannot be synced leaves nothing to undo.
    ::fsync(fd);
    ::close(fd);
}

QByteArray siblingName(const QString& path) {
    const QFileInfo info(path);
    const quint64 random = QRandomGenerator::system()->generate64();
    return QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + u'.' +
                             QString::number(random, 36) + QStringLiteral(".tmp"));
}

// Creates a sibling of `path` that did not exist (no link followed): its descriptor, or -1
// with errno set.
int openFreshSibling(const QString& path, QByteArray& sibling) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        sibling = siblingName(path);
        fd = ::open(sibling.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// Writes through a fresh sibling and renames it over `target`. On failure the sibling is
// gone; `folderRefused` tells that not even the sibling could be made.
bool viaSibling(const QByteArray& target, const QString& path, const QByteArray& bytes, Failure& failure,
                bool& folderRefused) {
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    foldernames::Addition addition(path);
    QByteArray sibling;
    const int fd = openFreshSibling(path, sibling);
    if (fd < 0) {
        failure.error = errno;
        folderRefused = true;
        return false;
    }
    // A new file in a deferred run is synced with the run; one that replaces a file, at once.
    DeferredSync* const deferred = exists ? nullptr : tDeferred;
    bool ok = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0 || errno == EPERM) &&
              writeAll(fd, bytes.constData(), bytes.size(), 0, false) && (deferred || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(sibling.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(sibling.constData());
        failure.error = error;
        return false;
    }
    addition.added();
    if (deferred)
        deferred->add(target, QFile::encodeName(QFileInfo(path).path()));
    else
        syncFolder(QFile::encodeName(QFileInfo(path).path()));
    return true;
}

bool readAll(int fd, QByteArray& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    out.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, static_cast<size_t>(out.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// In place, with the space reserved first and the old bytes kept to put back.
bool inPlace(const QByteArray& target, const QByteArray& bytes, Failure& failure) {
    const int fd = ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failure.error = errno;
        return false;
    }
    QByteArray old;
    bool ok = readAll(fd, old);
    if (ok && !bytes.isEmpty() && ::fallocate(fd, 0, 0, bytes.size()) != 0) {
        failure.error = errno;
        failure.detail = QStringLiteral("the folder refuses a new file and the space to write in place "
                                        "could not be reserved (%1)")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::ftruncate(fd, old.size()); // fallocate may have grown it
        ::close(fd);
        return false;
    }
    ok = ok && writeAll(fd, bytes.constData(), bytes.size(), 0, true) && ::ftruncate(fd, bytes.size()) == 0 &&
         ::fsync(fd) == 0;
    if (!ok) {
        failure.error = errno;
        // The space up to both sizes is ours, so the old bytes fit back.
        writeAll(fd, old.constData(), old.size(), 0, true);
        ::ftruncate(fd, old.size());
        ::fsync(fd);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure.error = errno;
    }
    return ok;
}

// fsync of a file or folder, opened without following a link; 0 or the errno value.
int syncPath(const QByteArray& path, int flags) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | flags);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

} // namespace

DeferredSync::Scope::Scope(DeferredSync& sync) : m_previous(tDeferred) {
    tDeferred = &sync;
}

DeferredSync::Scope::~Scope() {
    tDeferred = m_previous;
}

void DeferredSync::add(const QByteArray& file, const QByteArray& folder) {
    m_files.push_back(file);
    if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end()) m_folders.push_back(folder);
}

bool DeferredSync::sync(QString* error) {
    std::vector<QByteArray> files, folders;
    files.swap(m_files);
    folders.swap(m_folders);
    // The files' data first, then the folders that name them: once this returns true every
    // file of the run is on disk under its name.
    for (const auto* list : {&files, &folders}) {
        for (const QByteArray& path : *list) {
            if (const int failed = syncPath(path, list == &folders ? O_DIRECTORY : 0)) {
                if (error) *error = writeFailure(QFile::decodeName(path), failed);
                return false;
            }
        }
    }
    return true;
}

QString writeFailure(const QString& path, int error) {
    return QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

bool tryReplaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    // A link the user made to an album file elsewhere is followed, as editors do.
    const QFileInfo info(path);
    const QString real = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray target = QFile::encodeName(real);
    Failure failure;
    bool folderRefused = false;
    bool ok = !real.isEmpty() && viaSibling(target, real, bytes, failure, folderRefused);
    if (!ok && folderRefused && QFileInfo(real).isFile()) {
        const Failure siblingFailure = failure;
        failure = {};
        ok = inPlace(target, bytes, failure);
        if (!ok && failure.error == ENOENT) failure = siblingFailure;
    }
    if (!ok && error) {
        if (real.isEmpty()) failure.error = ENOENT;
        *error = failure.detail.isEmpty() ? writeFailure(path, failure.error)
                                          : QStringLiteral("Cannot write %1: %2").arg(path, failure.detail);
    }
    return ok;
}

void replaceFile(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!tryReplaceFile(path, bytes, &error))
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("Tessaly"), error);
}

QString createSibling(const QString& path, QString* error) {
    QByteArray sibling;
    const int fd = openFreshSibling(path, sibling);
    if (fd < 0) {
        if (error) *error = writeFailure(path, errno);
        return {};
    }
    ::close(fd);
    return QFile::decodeName(sibling);
}

bool replaceWithSibling(const QString& sibling, const QString& path, QString* error) {
    const QByteArray from = QFile::encodeName(sibling);
    foldernames::Addition addition(path);
    if (::rename(from.constData(), QFile::encodeName(path).constData()) != 0) {
        if (error) *error = writeFailure(path, errno);
        ::unlink(from.constData());
        return false;
    }
    addition.added();
    syncFolder(QFile::encodeName(QFileInfo(path).path()));
    return true;
}

} // namespace checkedwrite
