#pragma once

#include <QByteArray>
#include <QString>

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

// "Cannot write PATH: REASON" for an errno value; the message every failure above carries.
QString writeFailure(const QString& path, int error);

} // namespace checkedwrite
