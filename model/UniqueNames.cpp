/*
 * Hands out picture names that no live photo holds and that no file in a registered album's
 * MainAlbum or ResultPicture folder already has. One mutex-guarded registry counts held names by
 * their case-folded form and registered album folders by holder count. newPictureName draws
 * candidates from the utility's temporary-name function, or from a replacement source, until one
 * passes, then counts it as held. Each hold, including the one newPictureName makes, is undone by
 * one release, and each addAlbumFolder by one removeAlbumFolder.
 */
#include "model/UniqueNames.h"

#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace uniquenames {

namespace {

// The picture folders of one live album. Their listing is read once: a name made later in
// this process is never made again, so only files from before need the slower case-blind
// comparison; files of the exact name are looked up on disk every time.
struct AlbumFolder {
    int holders = 0;
    bool listed = false;
    QStringList pictureFolders;
    QSet<QString> foldedNames;
};

struct Registry {
    QMutex mutex;
    QHash<QString, int> heldNames; // case-folded name -> holders
    QHash<QString, AlbumFolder> albumFolders;
    std::function<QString()> nameSource;
};

Registry& registry() {
    static Registry r;
    return r;
}

void countUp(QHash<QString, int>& counts, const QString& key) {
    ++counts[key];
}

void countDown(QHash<QString, int>& counts, const QString& key) {
    auto it = counts.find(key);
    if (it == counts.end()) return;
    // A count that reaches zero removes the key. Releasing a name that was never held changes
    // nothing.
    if (--it.value() <= 0) counts.erase(it);
}

// Done once per album folder, on first use. Hidden and system files are listed too, and a missing
// subfolder lists nothing.
void listFolder(const QString& albumFolder, AlbumFolder& folder) {
    folder.listed = true;
    for (const char* sub : {"MainAlbum", "ResultPicture"}) {
        const QString path = resolvePathCase(albumFolder + QLatin1String(sub)) + u'/';
        folder.pictureFolders << path;
        for (const QString& entry : QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System))
            folder.foldedNames.insert(entry.toCaseFolded());
    }
}

bool existsInAlbumFolders(QHash<QString, AlbumFolder>& folders, const QString& name) {
    for (auto it = folders.begin(); it != folders.end(); ++it) {
        if (!it->listed) listFolder(it.key(), *it);
        // The folded set catches "A.JPG" against a listed "a.jpg". exists() catches files of the
        // exact name made after the listing.
        if (it->foldedNames.contains(name.toCaseFolded())) return true;
        for (const QString& path : it->pictureFolders)
            if (QFileInfo::exists(path + name)) return true;
    }
    return false;
}

} // namespace

void holdPictureName(const QString& name) {
    if (name.isEmpty()) return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    countUp(r.heldNames, name.toCaseFolded());
}

void releasePictureName(const QString& name) {
    if (name.isEmpty()) return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    countDown(r.heldNames, name.toCaseFolded());
}

QString newPictureName() {
    Registry& r = registry();
    const clsFileAndRegProcess files;
    QMutexLocker lock(&r.mutex);
    // Candidates are drawn until one passes. Empty names, held names and names already on disk are
    // all skipped.
    for (;;) {
        const QString name =
            r.nameSource ? r.nameSource() : files.getTempFileNameWithoutPath(QStringLiteral("JPG"));
        if (name.isEmpty() || r.heldNames.contains(name.toCaseFolded()) ||
            existsInAlbumFolders(r.albumFolders, name))
            continue;
        countUp(r.heldNames, name.toCaseFolded());
        return name;
    }
}

void addAlbumFolder(const QString& albumFolder) {
    if (albumFolder.isEmpty()) return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Only counts the holder. The folder is listed on the next newPictureName.
    ++r.albumFolders[albumFolder].holders;
}

void removeAlbumFolder(const QString& albumFolder) {
    if (albumFolder.isEmpty()) return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.albumFolders.find(albumFolder);
    // The folder, with its listing, is forgotten when its last holder removes it.
    if (it != r.albumFolders.end() && --it->holders <= 0) r.albumFolders.erase(it);
}

void setNameSource(std::function<QString()> source) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.nameSource = std::move(source);
}

} // namespace uniquenames
