#pragma once

#include "model/AlbumLock.h"
#include "model/AlbumText.h"
#include "model/clsAlbum.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <memory>

class clsCategory;

namespace quoralis::cli {

// Adds --wait (wait for another program to let go of the album) and --force (save over an
// album that was not read whole) to a command that saves an album.
void addAlbumOptions(QCommandLineParser& parser);

// An album opened from its file for one command, saved back by save(). The album is locked
// for the whole command (exclusively, or shared for commands that only read), so no other
// program saves it in between. An album whose text was not read whole is not opened for
// saving unless --force is given. Failures print the command's message and leave ok() false.
class AlbumSession {
public:
    // Save: saves over the opened file (an exclusive lock). SaveElsewhere: only reads this
    // file and saves to another, so a text that was not read whole is fine (a shared lock
    // here, an exclusive one on the other folder). Read: never saves (a shared lock).
    enum class Use { Save, SaveElsewhere, Read };

    AlbumSession(const char* command, const QString& albumFile, const QCommandLineParser& parser,
                 Use use = Use::Save);
    bool ok() const { return m_ok; }
    clsAlbum& album() { return m_album; }
    const QString& path() const { return m_path; }
    // Whether the text was read whole, and what was not.
    const albumtext::AlbumTextReport& report() const { return m_report; }
    // Saves over the file that was opened.
    bool save();
    // Saves to another file (whose folder is then locked too); a text that was not read whole
    // may go to another file.
    bool saveAs(const QString& file);

    // The 1-based position of the category named `name` (trimmed, without case; a whole
    // number that names no category is taken as a position), 0 when there is none.
    int findCategory(const QString& name) const;

private:
    const char* m_command;
    QString m_path;
    AlbumLock m_lock;
    clsAlbum m_album;
    albumtext::AlbumTextReport m_report;
    bool m_ok = false;
    bool m_wait = false;
};

// Photo numbers as the photo list shows them (0-based); false for anything else.
bool readPhotoNumbers(const QStringList& texts, QList<int>& numbers);

// Locks the album folder of `albumFile` for the command: false after printing why.
bool lockAlbum(const char* command, const QString& albumFile, AlbumLock::Mode mode, bool wait,
               AlbumLock& lock);

} // namespace quoralis::cli
