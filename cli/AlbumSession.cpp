/*
 * Shared steps of the album commands: the --wait and --force options, locking an album's folder,
 * opening an album for one command and saving it. A command builds an AlbumSession, checks ok(),
 * edits album() and then calls save() or saveAs(); the constructor's openAlbum call fills both the
 * album and m_lock, and that lock stays held for the session's life. findCategory and
 * readPhotoNumbers turn command-line text into positions.
 */
#include "cli/AlbumSession.h"

#include "cli/CommandSupport.h"
#include "model/AlbumFile.h"
#include "model/OpenAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"

#include <QFileInfo>
#include <QTextStream>

namespace quoralis::cli {

namespace {

// Paths go through resolvePathCase after being made absolute, so the opened file and a saveAs
// target are compared in the same form.
QString absolutePath(const QString& file) {
    return resolvePathCase(QFileInfo(file).absoluteFilePath());
}

bool sameFolder(const QString& a, const QString& b) {
    return QFileInfo(a).absolutePath() == QFileInfo(b).absolutePath();
}

} // namespace

void addAlbumOptions(QCommandLineParser& parser) {
    parser.addOptions({{"wait", "wait until no other program has the album open"},
                       {"force", "save even over an album whose text was not read whole"}});
}

// Tries once without waiting; only when the folder is in use and --wait was given does it print
// that it waits and try again with Wait::Yes, so the waiting line appears only when there is
// something to wait for.
bool lockAlbum(const char* command, const QString& albumFile, AlbumLock::Mode mode, bool wait,
               AlbumLock& lock) {
    const QString program = QStringLiteral("quoralis ") + QLatin1String(command);
    try {
        lock = AlbumLock::acquire(albumFile, mode, AlbumLock::Wait::No, program);
        return true;
    } catch (const QuoralisError& e) {
        if (e.number() == AlbumLock::kInUse && wait) {
            QTextStream(stderr) << "quoralis " << command << ": " << e.description() << "; waiting\n";
        } else {
            fail(command,
                 e.number() == AlbumLock::kInUse
                     ? e.description() + QStringLiteral("; nothing was changed (--wait waits for it)")
                     : e.description());
            return false;
        }
    }
    return runStep(command,
                   [&] { lock = AlbumLock::acquire(albumFile, mode, AlbumLock::Wait::Yes, program); });
}

AlbumSession::AlbumSession(const char* command, const QString& albumFile, const QCommandLineParser& parser,
                           Use use)
    : m_command(command), m_path(absolutePath(albumFile)) {
    const QStringList set = parser.optionNames();
    m_wait = set.contains(QStringLiteral("wait"));
    const bool force = set.contains(QStringLiteral("force"));
    albumfile::OpenOptions options;
    // SaveElsewhere and Read both open the album for reading only.
    options.use = use == Use::Save ? albumfile::AlbumUse::Edit : albumfile::AlbumUse::Read;
    options.program = QStringLiteral("quoralis ") + QLatin1String(command);
    options.wait = m_wait;
    options.waiting = [command](const QString& busy) {
        QTextStream(stderr) << "quoralis " << command << ": " << busy << "; waiting\n";
    };
    try {
        m_report = albumfile::openAlbum(m_album, m_path, options, m_lock);
    } catch (const QuoralisError& e) {
        fail(command, e.number() == AlbumLock::kInUse
                          ? e.description() + QStringLiteral("; nothing was changed (--wait waits for it)")
                          : e.description());
        return;
    }
    if (m_report.whole) {
        m_ok = true;
        return;
    }
    const QString notWhole = albumfile::notReadWholeText(m_path, m_report);
    // A text not read whole is still accepted, with a warning, for reading, for saving elsewhere,
    // or with --force; only saving over it without --force fails, leaving ok() false.
    if (use != Use::Save || force) {
        QTextStream(stderr) << "quoralis " << command << ": warning: " << notWhole << "\n";
        m_ok = true;
        return;
    }
    fail(command, QStringLiteral("%1; saving over it would lose what could not be read. Nothing was changed: "
                                 "save a copy with \"quoralis resave %2 COPY.vq2\", or give --force to save "
                                 "over it")
                      .arg(notWhole, m_path));
}

bool AlbumSession::save() {
    return runStep(m_command, [&] { albumfile::saveAlbumFile(m_album, m_path); });
}

bool AlbumSession::saveAs(const QString& file) {
    const QString target = absolutePath(file);
    AlbumLock targetLock;
    // A target in the session's own folder is already covered by m_lock; otherwise its folder is
    // locked too, and targetLock holds only until this call returns.
    if (!sameFolder(target, m_path) &&
        !lockAlbum(m_command, target, AlbumLock::Mode::Exclusive, m_wait, targetLock))
        return false;
    return runStep(m_command, [&] { albumfile::saveAlbumFile(m_album, target); });
}

// Names are tried before numbers: with a category named "2" at position 5, "2" finds position 5,
// and a number is taken as a position only when no name matches and it lies in 1..Count.
int AlbumSession::findCategory(const QString& name) const {
    const auto& categories = m_album.colCategory();
    if (!categories) return 0;
    for (int i = 1; i <= categories->Count(); ++i)
        if (categories->Item(i)->CategoryName().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    bool isNumber = false;
    const int position = name.trimmed().toInt(&isNumber);
    return isNumber && position >= 1 && position <= categories->Count() ? position : 0;
}

// Appends to `numbers` without clearing it; a non-integer or negative text makes it false, and so
// does an empty list when `numbers` starts empty.
bool readPhotoNumbers(const QStringList& texts, QList<int>& numbers) {
    for (const QString& text : texts) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < 0) return false;
        numbers << n;
    }
    return !numbers.isEmpty();
}

} // namespace quoralis::cli
