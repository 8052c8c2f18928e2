/*
 * Implements AlbumLock with flock() on the folder's "album.lock". acquire opens that file through
 * openLockFile and tries a non-blocking lock. On a conflict it either blocks or asks holderOf,
 * through a second descriptor, who holds the lock. Each AlbumLock owns one descriptor, and closing
 * it in release is what drops the lock. lend duplicates the descriptor for a started program, and
 * inherited takes that copy back from the environment after checking it is this folder's lock
 * file.
 */
#include "model/AlbumLock.h"

#include "util/ErrorNumbers.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral("AlbumLock");

QString folderOf(const QString& albumFolderOrFile) {
    // A folder is taken as it is, and anything else as its parent, so ".../x/album.vq2" gives
    // ".../x", even when the file does not exist yet.
    const QFileInfo info(resolvePathCase(albumFolderOrFile.trimmed()));
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString lockPath(const QString& folder) {
    return folder + u'/' + AlbumLock::kLockFile;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A regular file, never through a link; read-only when the folder refuses writing.
int openLockFile(const QString& path, int& error) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // flock() needs no write access, so the read-only descriptor still takes locks; only
    // writeHolder's truncation then fails, which it ignores.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // errno is kept before fstat or close can change it; it only means something when the open
    // failed.
    error = errno;
    if (fd < 0) return -1;
    struct stat st {};
    // O_NOFOLLOW refuses a link as the last path part; this check refuses anything else that is
    // not a regular file, such as a pipe, reporting EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = EINVAL;
        return -1;
    }
    return fd;
}

bool lockFd(int fd, int operation) {
    // A signal during a blocking wait interrupts flock() with EINTR; retrying keeps that from
    // looking like a failure.
    for (;;) {
        if (::flock(fd, operation) == 0) return true;
        if (errno != EINTR) return false;
    }
}

QString readHolder(int fd) {
    char buffer[512];
    // pread reads from offset 0 without moving the file offset, and reads at most 512 bytes of the
    // holder's line.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return n > 0 ? QString::fromUtf8(buffer, n).trimmed() : QString();
}

void writeHolder(int fd, const QString& program) {
    const QString who = program.isEmpty() ? QCoreApplication::applicationName() : program;
    const QByteArray text =
        QStringLiteral("%1 (pid %2 on %3, since %4)\n")
            .arg(who.isEmpty() ? QStringLiteral("a program") : who)
            .arg(::getpid())
            .arg(QSysInfo::machineHostName(), QDateTime::currentDateTime().toString(Qt::ISODate))
            .toUtf8();
    // Only a courtesy for the refusal message: a failure here does not weaken the lock.
    if (::ftruncate(fd, 0) == 0) [[maybe_unused]]
        auto n = ::pwrite(fd, text.constData(), text.size(), 0);
}

// Asked through a separate open file, whose locks are its own.
QString holderOf(const QString& path) {
    int error = 0;
    const int fd = openLockFile(path, error);
    if (fd < 0) return {};
    QString holder;
    // A free exclusive test lock means nobody holds the file, so the result is "". A failed
    // exclusive lock with a free shared one means only readers hold it. Otherwise an exclusive
    // holder has it, named by its own line.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        holder.clear();
    } else if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        holder = QStringLiteral("a program that reads it (for example the player)");
    } else {
        holder = readHolder(fd);
        if (holder.isEmpty()) holder = QStringLiteral("another program");
    }
    ::close(fd); // also lets go of the test lock
    return holder;
}

} // namespace

AlbumLock::~AlbumLock() {
    release();
}

AlbumLock::AlbumLock(AlbumLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_mode(other.m_mode), m_folder(std::move(other.m_folder)) {}

AlbumLock& AlbumLock::operator=(AlbumLock&& other) noexcept {
    // Moving onto itself would otherwise close its own descriptor; the current lock is dropped
    // before another is taken over.
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_mode = other.m_mode;
        m_folder = std::move(other.m_folder);
    }
    return *this;
}

void AlbumLock::release() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

AlbumLock AlbumLock::acquire(const QString& albumFolderOrFile, Mode mode, Wait wait, const QString& program) {
    AlbumLock lock;
    lock.m_mode = mode;
    lock.m_folder = folderOf(albumFolderOrFile);
    const QString path = lockPath(lock.m_folder);
    int error = 0;
    const int fd = openLockFile(path, error);
    if (fd < 0) {
        // A shared lock where no lock file can be opened comes back unheld but with its folder
        // set. A link in the lock file's place still raises an error, in either mode.
        if (mode == Mode::Shared && !QFileInfo(path).isSymLink()) return lock;
        throw QuoralisError(errornumber::FileAccess, kSource,
                            QStringLiteral("Cannot lock the album folder %1: %2: %3")
                                .arg(lock.m_folder, path, systemReason(error)));
    }
    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    if (!lockFd(fd, operation | LOCK_NB)) {
        const int failure = errno;
        // `failure` is saved before close. EWOULDBLOCK means another program holds the lock; only
        // then, and only with Wait::Yes, does the blocking retry run.
        if (failure != EWOULDBLOCK || wait == Wait::No || !lockFd(fd, operation)) {
            ::close(fd);
            if (failure != EWOULDBLOCK)
                throw QuoralisError(errornumber::FileAccess, kSource,
                                    QStringLiteral("Cannot lock the album folder %1: %2")
                                        .arg(lock.m_folder, systemReason(failure)));
            QString holder = holderOf(path);
            if (holder.isEmpty()) holder = QStringLiteral("another program");
            throw QuoralisError(kInUse, kSource,
                                QStringLiteral("The album in %1 is in use by %2").arg(lock.m_folder, holder));
        }
    }
    // The holder's line is written only once the exclusive lock is held, so it never overwrites
    // the line of a program that still holds the lock.
    if (mode == Mode::Exclusive) writeHolder(fd, program);
    lock.m_fd = fd;
    return lock;
}

QString AlbumLock::describeHolder(const QString& albumFolderOrFile) {
    return holderOf(lockPath(folderOf(albumFolderOrFile)));
}

AlbumLock::Loan::~Loan() {
    if (m_fd >= 0) ::close(m_fd);
}

AlbumLock::Loan::Loan(Loan&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

AlbumLock::Loan AlbumLock::lend() const {
    if (m_fd < 0) return Loan();
    // F_DUPFD leaves close-on-exec off: the copy reaches the started program.
    return Loan(::fcntl(m_fd, F_DUPFD, 3));
}

AlbumLock AlbumLock::inherited(const QString& albumFolderOrFile) {
    AlbumLock lock;
    const QByteArray name = kLentVariable.toLatin1();
    const QByteArray text = qgetenv(name.constData());
    if (text.isEmpty()) return lock;
    // The variable is removed before its value is checked, so a value that is refused is not
    // passed on either.
    qunsetenv(name.constData());
    bool ok = false;
    const int fd = text.toInt(&ok);
    if (!ok || fd < 3) return lock;
    lock.m_folder = folderOf(albumFolderOrFile);
    // Only the lock file of this very folder: a number that names anything else is ignored.
    struct stat lent {
    }, own{};
    // The lent descriptor counts only when its device and inode equal those of this folder's lock
    // file, taken without following a link.
    if (::fstat(fd, &lent) != 0 || !S_ISREG(lent.st_mode) ||
        ::lstat(QFile::encodeName(lockPath(lock.m_folder)).constData(), &own) != 0 || !S_ISREG(own.st_mode) ||
        lent.st_dev != own.st_dev || lent.st_ino != own.st_ino)
        return lock;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    lock.m_fd = fd;
    lock.m_mode = Mode::Exclusive;
    return lock;
}
