#include "model/UniqueNames.h"

#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace uniquenames {

namespace {

struct Registry {
    QMutex mutex;
    QHash<QString, int> heldNames; // case-folded name -> holders
    QHash<QString, int> albumFolders;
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
    if (--it.value() <= 0) counts.erase(it);
}

bool existsInAlbumFolders(const QHash<QString, int>& folders, const QString& name) {
    for (auto it = folders.begin(); it != folders.end(); ++it) {
        for (const char* sub : {"MainAlbum/", "ResultPicture/"}) {
            const QString path = resolvePathCase(it.key() + QLatin1String(sub) + name);
            if (QFileInfo::exists(path)) return true;
        }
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
    countUp(r.albumFolders, albumFolder);
}

void removeAlbumFolder(const QString& albumFolder) {
    if (albumFolder.isEmpty()) return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    countDown(r.albumFolders, albumFolder);
}

void setNameSource(std::function<QString()> source) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.nameSource = std::move(source);
}

} // namespace uniquenames
