#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Replacing a user's file so that it is either the old file or the whole new one.
//
// The new bytes go to a sibling file with a name nobody can guess (created exclusively,
// never through a link); every write, the sync to disk and the close are checked before the
// rename puts it in place, and the folder is synced after. Any failure removes the sibling,
// leaves the old file as it was and raises QuoralisError (75, "Tessaly") with the path and
// the system's reason, for example "Cannot write /a/album.vq2: No space left on device".
//
// When the folder refuses the sibling (no permission, no free inode) but the file itself can
// be written, the file is written in place only after the space for the new bytes has been
// reserved and the old bytes are held in memory; a failure then puts the old bytes back.
// Where the space cannot be reserved the write is refused.
namespace checkedwrite {

void replaceFile(const QString& path, const QByteArray& bytes);

// Same, but reports instead of raising: true on success, otherwise false with the message in
// `error` (when given).
bool tryReplaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// For writers that stream into a file of their own (the AVI recorder): a fresh, empty
// sibling of `path` with a name nobody can guess, created exclusively and never through a
// link. "" when the folder refuses it, with the message in `error`.
QString createSibling(const QString& path, QString* error = nullptr);
// Puts a finished, synced sibling in place of `path` (the rename, then the folder synced).
// False with the message in `error`; the sibling is then removed.
bool replaceWithSibling(const QString& sibling, const QString& path, QString* error = nullptr);

// A run of new files made durable together. While a Scope of it is open on this thread,
// tryReplaceFile writes a file that did not exist as before (a fresh sibling, every write and
// the close checked, then the rename) but leaves the sync of the file and of its folder to
// sync(), which syncs them all, each folder once. A file that replaces an existing one is
// synced at once as always. For new files that nothing counts until sync() has succeeded,
// such as an import's copies and thumbnails: a crash before it may leave any of them empty,
// uncounted, for `quoralis check --repair` to remove.
class DeferredSync {
public:
    DeferredSync() = default;
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;

    class Scope {
    public:
        explicit Scope(DeferredSync& sync);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DeferredSync* m_previous;
    };

    // Syncs every file written since the last sync, then their folders. False with the path
    // and the system's reason in `error` (when given) at the first that fails; the list is
    // emptied either way.
    bool sync(QString* error = nullptr);
    // Files waiting for sync().
    int pending() const { return int(m_files.size()); }

    // The writer's note of a file written under a scope, and of its folder.
    void add(const QByteArray& file, const QByteArray& folder);

private:
    std::vector<QByteArray> m_files;
    std::vector<QByteArray> m_folders;
};

// "Cannot write PATH: REASON" for an errno value; the message every failure above carries.
QString writeFailure(const QString& path, int error);

} // namespace checkedwrite
