/*
 * Locks an album's folder, then reads the file into the album through openAlbumFile. The lock
 * helper tries a lent lock first, then one attempt that does not wait, then, if allowed, one that
 * waits. The lock is assigned to `lock` before the file is read, so the caller keeps it even when
 * the reading raises.
 */
#include "model/OpenAlbum.h"

#include "model/AlbumFile.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"

#include <QFileInfo>

namespace albumfile {

namespace {

AlbumLock lockFor(const QString& filePath, const OpenOptions& options) {
    if (options.takeLentLock) {
        if (AlbumLock lent = AlbumLock::inherited(filePath); lent.isHeld()) return lent;
    }
    const auto mode = options.use == AlbumUse::Edit ? AlbumLock::Mode::Exclusive : AlbumLock::Mode::Shared;
    try {
        return AlbumLock::acquire(filePath, mode, AlbumLock::Wait::No, options.program);
    } catch (const QuoralisError& e) {
        // Only a lock held by another program can be waited for; `waiting` is told the reason
        // once, before the blocking attempt.
        if (e.number() == AlbumLock::kInUse) {
            if (!options.wait) throw;
            if (options.waiting) options.waiting(e.description());
            return AlbumLock::acquire(filePath, mode, AlbumLock::Wait::Yes, options.program);
        }
        // For reading, any other locking failure gives an empty AlbumLock, and the file is read
        // without a lock.
        if (options.use == AlbumUse::Edit) throw;
        return AlbumLock();
    }
}

} // namespace

albumtext::AlbumTextReport openAlbum(clsAlbum& album, const QString& filePath, const OpenOptions& options,
                                     AlbumLock& lock) {
    // A path that is no file gets no lock, so openAlbumFile is the one that raises and reports the
    // file as missing.
    if (QFileInfo(resolvePathCase(filePath)).isFile()) lock = lockFor(filePath, options);
    return openAlbumFile(album, filePath);
}

QString notReadWholeText(const QString& filePath, const albumtext::AlbumTextReport& report) {
    return QStringLiteral("%1 was not read whole (%2)")
        .arg(filePath, report.problems.join(QStringLiteral("; ")));
}

} // namespace albumfile
