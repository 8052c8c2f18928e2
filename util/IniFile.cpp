// Settings files with the semantics of the Windows private-profile functions: sections and keys
// compared without case, the first section and key of a name win, lines we do not change are
// written back byte for byte.

#include "util/CheckedWrite.h"
#include "util/IniWrite.h"
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <sys/stat.h>
#include <time.h>

namespace {

constexpr qsizetype kMaxValueBytes = 254;

enum class LineKind { Other, Section, Key };

struct IniLine {
    QByteArray bytes; // with its line end, exactly as in the file
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed
};

QByteArray withoutLineEnd(const QByteArray& line) {
    qsizetype n = line.size();
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        --n;
    return line.left(n);
}

IniLine parseLine(QByteArray bytes, bool first) {
    IniLine line;
    QByteArray text = withoutLineEnd(bytes);
    if (first && text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    line.bytes = std::move(bytes);
    const QString s = QString::fromUtf8(text).trimmed();
    if (s.startsWith(QLatin1Char('['))) {
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = s.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (const qsizetype eq = s.indexOf(QLatin1Char('=')); eq >= 0) {
        line.kind = LineKind::Key;
        line.name = s.left(eq).trimmed();
        line.value = s.mid(eq + 1).trimmed();
    }
    return line;
}

QList<IniLine> parseLines(const QByteArray& all) {
    QList<IniLine> lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        end = end < 0 ? all.size() : end + 1;
        lines.append(parseLine(all.mid(start, end - start), start == 0));
        start = end;
    }
    return lines;
}

// Which version of a file a parse belongs to. A rename-replace changes the inode, an
// in-place write the modification time (nanoseconds) or the size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
    static FileStamp of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
};

// Windows read settings files key by key, each call on its own; parsing a language file
// once per key would cost a noticeable part of a second per window. Parses are kept per
// file and used while the file on disk is unchanged.
class ParseCache {
public:
    QList<IniLine> lines(const QString& path) {
        struct stat now {};
        if (::stat(QFile::encodeName(path).constData(), &now) != 0 || !S_ISREG(now.st_mode)) return {};
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_entries.constFind(path);
            if (it != m_entries.cend() && it->stamp == FileStamp::of(now)) return it->lines;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The stamp is taken before reading, so a change during the read shows as a new stamp.
        struct stat opened {};
        if (::fstat(file.handle(), &opened) != 0) return {};
        const QList<IniLine> parsed = parseLines(file.readAll());
        // File times are coarse: a file changed in the last moments may change again without a
        // new time or size, so only settled files are kept.
        if (!settled(opened.st_mtim)) return parsed;
        QMutexLocker lock(&m_mutex);
        if (m_entries.size() >= kMaxFiles) m_entries.clear();
        m_entries.insert(path, {FileStamp::of(opened), parsed});
        return parsed;
    }

    void forget(const QString& path) {
        QMutexLocker lock(&m_mutex);
        m_entries.remove(path);
    }

private:
    static constexpr qsizetype kMaxFiles = 32;
    static bool settled(const timespec& modified) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec - modified.tv_sec >= 2;
    }
    struct Entry {
        FileStamp stamp;
        QList<IniLine> lines;
    };
    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

ParseCache& parseCache() {
    static ParseCache cache;
    return cache;
}

// Straight from disk, for writing: the bytes must be exactly those of the file now.
// A file that exists but cannot be read is an error, not an empty file to write over.
bool readLines(const QString& path, QList<IniLine>& lines, QString* error) {
    QFile file(path);
    if (!file.exists()) return true;
    QByteArray all;
    if (file.open(QIODevice::ReadOnly)) all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    lines = parseLines(all);
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Index of the first section line of that name, -1 when there is none.
qsizetype findSection(const QList<IniLine>& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && sameName(lines[i].name, section)) return i;
    return -1;
}

// One past the last line of the section that starts at sectionLine.
qsizetype sectionEnd(const QList<IniLine>& lines, qsizetype sectionLine) {
    qsizetype i = sectionLine + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

qsizetype findKey(const QList<IniLine>& lines, qsizetype sectionLine, const QString& key) {
    const qsizetype end = sectionEnd(lines, sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i)
        if (lines[i].kind == LineKind::Key && sameName(lines[i].name, key)) return i;
    return -1;
}

// Values are cut to 254 bytes, the most a settings value holds for every program that reads
// these files, and never inside a multi-byte character.
QString cutToBuffer(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (utf8.size() <= kMaxValueBytes) return value;
    qsizetype n = kMaxValueBytes;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
        --n;
    return QString::fromUtf8(utf8.left(n));
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    text.truncate(n);
    return text;
}

QByteArray keyLine(const QString& key, const QString& value) {
    return key.toUtf8() + '=' + value.toUtf8() + "\r\n";
}

void ensureLineEnd(QByteArray& bytes) {
    if (!bytes.endsWith('\n')) bytes += "\r\n";
}

} // namespace

QString clsFileAndRegProcess::GetInfoFromIniFileDirectly(const QString& lpApplicationName,
                                                         const QString& lpKeyName,
                                                         const QString& lpDefaultString,
                                                         const QString& strFilePathName) const {
    const QString fallback = cutToBuffer(withoutTrailingBlanks(lpDefaultString));
    if (strFilePathName.trimmed().isEmpty()) return fallback;
    const QList<IniLine> lines = parseCache().lines(resolvePathCase(strFilePathName));
    const qsizetype section = findSection(lines, lpApplicationName.trimmed());
    if (section < 0) return fallback;
    const qsizetype key = findKey(lines, section, lpKeyName.trimmed());
    if (key < 0) return fallback;
    return cutToBuffer(unquoted(lines[key].value));
}

void clsFileAndRegProcess::WriteInfoToIniFileDirectly(const QString& lpApplicationName,
                                                      const QString& lpKeyName, const QString& lpString,
                                                      const QString& strFilePathName) const {
    if (strFilePathName.trimmed().isEmpty()) return;
    QString ignored;
    inifile::writeValue(lpApplicationName, lpKeyName, lpString, strFilePathName, &ignored);
}

bool inifile::writeValue(const QString& lpApplicationName, const QString& lpKeyName, const QString& lpString,
                         const QString& strFilePathName, QString* error) {
    return updateValues(
        lpApplicationName, {lpKeyName}, [&](const QString&) { return lpString; }, strFilePathName, error);
}

bool inifile::updateValues(const QString& lpApplicationName, const QStringList& keys,
                           const std::function<QString(const QString& value)>& change,
                           const QString& strFilePathName, QString* error) {
    const QString path = resolvePathCase(strFilePathName);
    QList<IniLine> lines;
    if (!readLines(path, lines, error)) return false;
    const QString sectionName = lpApplicationName.trimmed();
    const qsizetype section = findSection(lines, sectionName);

    // The section's keys by name without case, the first of a name as findKey finds it: a
    // batch of keys costs one pass over the file, not one per key.
    QHash<QString, qsizetype> existing;
    if (section >= 0)
        for (qsizetype i = section + 1, end = sectionEnd(lines, section); i < end; ++i)
            if (lines[i].kind == LineKind::Key && !existing.contains(lines[i].name.toCaseFolded()))
                existing.insert(lines[i].name.toCaseFolded(), i);
    QList<IniLine> added;
    QHash<QString, qsizetype> addedAt;
    for (const QString& key : keys) {
        const QString keyName = key.trimmed();
        const QString folded = keyName.toCaseFolded();
        if (const auto it = existing.constFind(folded); it != existing.cend()) {
            IniLine& line = lines[*it];
            line.value = change(unquoted(line.value));
            // Keep the spelling of the key and the line end the file already has.
            const QByteArray oldEnd = line.bytes.mid(withoutLineEnd(line.bytes).size());
            line.bytes = line.name.toUtf8() + '=' + line.value.toUtf8() + oldEnd;
        } else if (const auto at = addedAt.constFind(folded); at != addedAt.cend()) {
            IniLine& line = added[*at];
            line.value = change(line.value);
            line.bytes = keyLine(line.name, line.value);
        } else {
            const QString value = change(QString());
            addedAt.insert(folded, added.size());
            added.append({keyLine(keyName, value), LineKind::Key, keyName, value});
        }
    }
    if (!added.isEmpty()) {
        if (section < 0) {
            if (!lines.isEmpty()) ensureLineEnd(lines.last().bytes);
            lines.append(
                {QByteArray('[' + sectionName.toUtf8() + "]\r\n"), LineKind::Section, sectionName, {}});
            lines.append(added);
        } else {
            // After the last non-blank line of the section, so blank separator lines stay below.
            qsizetype at = sectionEnd(lines, section);
            while (at > section + 1 && withoutLineEnd(lines[at - 1].bytes).trimmed().isEmpty())
                --at;
            ensureLineEnd(lines[at - 1].bytes);
            lines = lines.mid(0, at) + added + lines.mid(at);
        }
    }

    QByteArray bytes;
    for (const IniLine& line : lines)
        bytes += line.bytes;
    const bool ok = checkedwrite::tryReplaceFile(path, bytes, error);
    parseCache().forget(path);
    return ok;
}
