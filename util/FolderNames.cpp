#include "util/FolderNames.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <sys/stat.h>

namespace foldernames {

namespace {

// A few folders are enough: an album's stores and the folders above them.
constexpr int kMaxFolders = 32;

// Absolute, so that a change of the current folder never mixes two folders' listings.
QString folderKey(const QString& folder) {
    if (folder.startsWith(u'/')) return folder;
    return QDir::currentPath() + u'/' + folder;
}

// Through links, as the listing is; an invalid stamp when the folder cannot be read.
Stamp stampOf(const QString& folder) {
    Stamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return stamp;
    stamp.fields[0] = qint64(st.st_dev);
    stamp.fields[1] = qint64(st.st_ino);
    stamp.fields[2] = qint64(st.st_mtim.tv_sec);
    stamp.fields[3] = qint64(st.st_mtim.tv_nsec);
    stamp.fields[4] = qint64(st.st_ctim.tv_sec);
    stamp.fields[5] = qint64(st.st_ctim.tv_nsec);
    stamp.valid = true;
    return stamp;
}

// Broken links are entries too, as in the listing.
bool entryExists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

struct Listing {
    Stamp stamp;
    QHash<QString, QString> byFoldedName; // case-folded name -> first spelling in name order
    quint64 lastUse = 0;

    void add(const QString& name) {
        QString& first = byFoldedName[name.toCaseFolded()];
        if (first.isEmpty() || QString::compare(name, first, Qt::CaseSensitive) < 0) first = name;
    }
};

class Cache {
public:
    QString find(const QString& folder, const QString& name) {
        const QString key = folderKey(folder);
        const QMutexLocker lock(&m_mutex);
        const Stamp now = stampOf(key);
        if (!now.valid) {
            m_listings.remove(key);
            return {};
        }
        Listing* listing = current(key, now);
        QString found = listing->byFoldedName.value(name.toCaseFolded());
        // A file removed within the folder's last time stamp leaves a stale name behind.
        if (!found.isEmpty() && !entryExists(key + u'/' + found)) {
            listing = read(key, stampOf(key));
            found = listing->byFoldedName.value(name.toCaseFolded());
        }
        return found;
    }

    void added(const QString& folder, const QString& name, const Stamp& before) {
        const QString key = folderKey(folder);
        const QMutexLocker lock(&m_mutex);
        const auto it = m_listings.find(key);
        if (it == m_listings.end()) return;
        // Another change since the listing was read is unknown to us: read it again when asked.
        if (!before.valid || it->stamp != before) {
            m_listings.erase(it);
            return;
        }
        it->add(name);
        it->stamp = stampOf(key);
    }

    void clear() {
        const QMutexLocker lock(&m_mutex);
        m_listings.clear();
    }

private:
    Listing* current(const QString& key, const Stamp& now) {
        const auto it = m_listings.find(key);
        if (it != m_listings.end() && it->stamp == now) {
            it->lastUse = ++m_uses;
            return &*it;
        }
        return read(key, now);
    }

    // The stamp is taken before the listing, so a change while it is read makes the next
    // lookup read it again.
    Listing* read(const QString& key, const Stamp& stamp) {
        if (!m_listings.contains(key) && m_listings.size() >= kMaxFolders) dropLeastUsed();
        Listing& listing = m_listings[key];
        listing = Listing{};
        listing.stamp = stamp;
        listing.lastUse = ++m_uses;
        const QStringList entries =
            QDir(key).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        listing.byFoldedName.reserve(entries.size());
        for (const QString& entry : entries)
            listing.add(entry);
        return &listing;
    }

    void dropLeastUsed() {
        auto oldest = m_listings.begin();
        for (auto it = m_listings.begin(); it != m_listings.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        if (oldest != m_listings.end()) m_listings.erase(oldest);
    }

    QMutex m_mutex;
    QHash<QString, Listing> m_listings;
    quint64 m_uses = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

QString findWithoutCase(const QString& folder, const QString& name) {
    return cache().find(folder, name);
}

Addition::Addition(const QString& filePath) {
    const qsizetype slash = filePath.lastIndexOf(u'/');
    m_folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : filePath.left(slash));
    m_name = filePath.mid(slash + 1);
    m_before = stampOf(folderKey(m_folder));
}

void Addition::added() {
    if (!m_name.isEmpty()) cache().added(m_folder, m_name, m_before);
}

void forgetAll() {
    cache().clear();
}

} // namespace foldernames
