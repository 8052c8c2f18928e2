#pragma once

#include "util/ErrorNumbers.h"

#include <QString>

// Keeps two programs from saving one album at once.
//
// An album folder is locked with an advisory flock() on the file "album.lock" in the folder.
// The kernel drops the lock when the holder closes it or dies, so a crash never leaves the
// album locked. Every program that may save an album takes an exclusive lock and keeps it for
// as long as the album is open; programs that only read it (the player, `quoralis info`)
// take a shared lock, which any number of readers hold together but which keeps writers out.
// The exclusive holder writes who it is into the lock file, so the refusal can name it.
//
//     // Throws QuoralisError (kInUse, "AlbumLock", "... is in use by quoralis import (pid 123) ...")
//     AlbumLock lock = AlbumLock::acquire(folder, AlbumLock::Mode::Exclusive,
//                                         AlbumLock::Wait::No, QStringLiteral("pictorum"));
//     ... open, change, save ...
//     // released by the destructor (or lock.release()).
//
// The lock file is opened without following links and never removed (removing it would let
// two programs lock two different files). A folder in which no lock file can be made (a
// read-only medium) gives a shared lock that holds nothing, since nothing can be saved there
// anyway; an exclusive lock there fails with the system's reason.
class AlbumLock {
public:
    enum class Mode { Shared, Exclusive };
    enum class Wait { No, Yes };

    static inline const QString kLockFile = QStringLiteral("album.lock");
    static constexpr int kInUse = errornumber::PermissionDenied;

    AlbumLock() = default;
    ~AlbumLock();
    AlbumLock(AlbumLock&& other) noexcept;
    AlbumLock& operator=(AlbumLock&& other) noexcept;
    AlbumLock(const AlbumLock&) = delete;
    AlbumLock& operator=(const AlbumLock&) = delete;

    // Locks the album folder (an album file's path is taken as its folder). With Wait::No a
    // lock held by another program raises QuoralisError (kInUse) naming the holder; with
    // Wait::Yes it blocks until the lock is free. `program` names the caller for others'
    // messages (for example "quoralis import"); empty: the application name.
    static AlbumLock acquire(const QString& albumFolderOrFile, Mode mode, Wait wait = Wait::No,
                             const QString& program = {});

    bool isHeld() const { return m_fd >= 0; }
    Mode mode() const { return m_mode; }
    const QString& folder() const { return m_folder; }
    // Lets go before the object ends; safe to call twice.
    void release();

    // Who holds the folder's lock now, as the refusal names it ("" when nobody holds it).
    static QString describeHolder(const QString& albumFolderOrFile);

    // A program started by the holder to work on the same album (the editor's player) cannot
    // take its own lock while the holder keeps it, so the holder lends it: the program
    // inherits a copy of the lock's descriptor, named in this environment variable, and holds
    // the lock with the lender until both have let go.
    static inline const QString kLentVariable = QStringLiteral("QUORALIS_ALBUM_LOCK_FD");
    class Loan {
    public:
        Loan() = default;
        explicit Loan(int fd) : m_fd(fd) {}
        ~Loan();
        Loan(Loan&& other) noexcept;
        Loan& operator=(Loan&&) = delete;
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        // The variable's value for the program's environment; "" when nothing is lent.
        QString value() const { return m_fd >= 0 ? QString::number(m_fd) : QString(); }

    private:
        int m_fd = -1;
    };
    // An inheritable copy of the descriptor, to be closed (the Loan's end) once the program
    // has started. Nothing is lent when the lock is not held.
    Loan lend() const;
    // The lock lent by the program that started this one, when it is the lock of this album
    // folder; an unheld lock otherwise. The variable is removed, so programs started later do
    // not take it for theirs.
    static AlbumLock inherited(const QString& albumFolderOrFile);

private:
    int m_fd = -1;
    Mode m_mode = Mode::Shared;
    QString m_folder;
};
