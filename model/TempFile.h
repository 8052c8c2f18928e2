#pragma once

#include <QString>

// The private temporary file of a category or photo: made in the system temporary folder
// under a name no other file has, and deleted when its owner ends. It holds the texts of the
// contents that are not loaded, exactly as given (no line end is added).
class TempFile {
public:
    // `extension` is "CAT" or "CPH".
    explicit TempFile(const QString& extension);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const QString& path() const { return m_path; }

    // The whole content. A file that went missing (removed from outside) raises
    // QuoralisError (75, source) rather than reading as empty, so a save never writes its
    // owner's contents away.
    QString read(const QString& source) const;
    // Replaces the content; on failure the old content stays and QuoralisError (75, source)
    // is raised.
    void write(const QString& text, const QString& source) const;

private:
    QString m_path;
};
