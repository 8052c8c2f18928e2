#pragma once

#include <QString>
#include <cstdint>

// The released contents of a category or photo: the texts of its photos or layers while they
// are not loaded, exactly as given. They live in the process's text store (TextStore.h),
// in memory up to a budget and past it in a private spill folder; the store entry ends with
// its owner. Nothing is kept in the shared temporary folder under a name others could guess.
class TempFile {
public:
    // `extension` is "CAT" or "CPH"; it ends the entry's name.
    explicit TempFile(const QString& extension);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The entry's name, unique in the process (digits, ".", the extension).
    const QString& path() const { return m_name; }

    // The whole content ("" before the first write). A spilled content that does not come
    // back whole (changed or removed from outside) raises QuoralisError (75, source) rather
    // than reading as empty, so a save never writes its owner's contents away.
    QString read(const QString& source) const;
    // Replaces the content; on failure the old content stays and QuoralisError (75, source)
    // is raised.
    void write(const QString& text, const QString& source) const;
    // The same, as the UTF-8 text the store keeps: no conversion on the way.
    QByteArray readUtf8(const QString& source) const;
    void writeUtf8(const QByteArray& text, const QString& source) const;

private:
    QString m_name;
    std::uint64_t m_id = 0;
};
