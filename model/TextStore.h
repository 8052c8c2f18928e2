#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The process's store of released category and photo texts (see TempFile).
//
// Texts are kept in memory as UTF-8. Once the texts in memory pass the budget (256 MB unless
// set), further texts go to files in a private folder made for this process under the
// system temporary folder: mode 0700, created exclusively with a name nobody can guess, its
// files created with O_EXCL and never through a link. The length and a checksum of every
// spilled text stay in memory, and a text that does not read back exactly raises an error.
// The spill folder is removed when the process ends normally.
namespace textstore {

// Makes a new, empty entry.
std::uint64_t create();
// Drops the entry (and its spill file).
void remove(std::uint64_t id);
// Replaces the content. Throws QuoralisError (75, source) only when the text can be kept
// neither in memory nor on disk; the old content then stays.
void put(std::uint64_t id, const QByteArray& utf8, const QString& source);
// The content; QuoralisError (75, source) when a spilled text is gone or changed.
QByteArray get(std::uint64_t id, const QString& source);

// Bytes of text held in memory; bytes spilled to files.
std::int64_t bytesInMemory();
std::int64_t bytesSpilled();
// The budget of texts in memory in bytes. Tests and tools set it.
void setBudget(std::int64_t bytes);
std::int64_t budget();
// The spill folder ("" before the first spill).
QString spillFolder();

} // namespace textstore
