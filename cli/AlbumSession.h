#pragma once

#include "model/clsAlbum.h"

#include <QList>
#include <QString>
#include <memory>

class clsCategory;

namespace quoralis::cli {

// An album opened from its file for one command, saved back by save(). Failures print the
// command's message and leave ok() false.
class AlbumSession {
public:
    AlbumSession(const char* command, const QString& albumFile);
    bool ok() const { return m_ok; }
    clsAlbum& album() { return m_album; }
    const QString& path() const { return m_path; }
    bool save();

    // The 1-based position of the category named `name` (trimmed, without case; a whole
    // number that names no category is taken as a position), 0 when there is none.
    int findCategory(const QString& name) const;

private:
    const char* m_command;
    QString m_path;
    clsAlbum m_album;
    bool m_ok = false;
};

// Photo numbers as the photo list shows them (0-based); false for anything else.
bool readPhotoNumbers(const QStringList& texts, QList<int>& numbers);

} // namespace quoralis::cli
