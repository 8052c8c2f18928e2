/*
 * Creates a new album in a folder. It checks the album name and design screen size, makes the
 * folder and takes an exclusive lock on it. It then refuses a folder that already holds an album
 * file and makes the album's subfolders. Last, it builds an album in memory with the standard
 * fields and writes it once with saveAlbumFile.
 */
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/StandardFields.h"
#include "model/clsAlbum.h"
#include "util/ElementText.h"
#include "util/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace quoralis::cli {

namespace {

const char* const kCommand = "new";

// A design screen size: a whole number of pixels, 1 to 32767.
bool readScreenSize(const QString& text, float& size) {
    // Anything that is not a whole number from 1 to 32767 is refused and leaves size untouched;
    // "800" becomes 800.0f.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 1 || v > 32767) return false;
    size = static_cast<float>(v);
    return true;
}

} // namespace

int runNew(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions(
        {{"name", "album name", "NAME"}, {"width", "design width", "W"}, {"height", "design height", "H"}});
    if (!parseArguments(kCommand, parser, args, 1, 1)) return 2;
    const QString name = parser.value("name").trimmed();
    if (name.isEmpty()) return usageError(kCommand, QStringLiteral("an album name is needed (--name NAME)"));
    if (!elementtext::isStorableValue(name))
        return usageError(kCommand, QStringLiteral("an album name cannot hold '<' or '>'"));
    // These defaults are used when --width or --height is not given.
    float width = 1024, height = 768;
    if (parser.isSet("width") && !readScreenSize(parser.value("width"), width))
        return usageError(kCommand, QStringLiteral("--width takes a whole number of pixels from 1 to 32767"));
    if (parser.isSet("height") && !readScreenSize(parser.value("height"), height))
        return usageError(kCommand,
                          QStringLiteral("--height takes a whole number of pixels from 1 to 32767"));

    // The positional argument is made absolute and given a final separator, so the album file name
    // and subfolder names can be appended directly.
    const QString folder =
        albumfolder::withFinalSeparator(QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
    const QString albumPath = folder + albumfolder::kAlbumFile;
    if (!QDir().mkpath(folder))
        return fail(kCommand, QStringLiteral("cannot make the folder %1").arg(folder));
    AlbumLock lock;
    if (!lockAlbum(kCommand, folder, AlbumLock::Mode::Exclusive, false, lock)) return 1;
    // Looked for under the lock, so two "new" runs cannot both write an album there.
    if (QFileInfo::exists(resolvePathCase(albumPath)))
        return fail(kCommand, QStringLiteral("%1 already holds an album; nothing was changed").arg(folder));
    albumfolder::MakeAlbumFolders(folder);
    // After MakeAlbumFolders, two of its folders are checked, and a failure stops here before any
    // album file is written.
    if (!QFileInfo(folder + albumfolder::kMainAlbum).isDir() ||
        !QFileInfo(folder + albumfolder::kResultPicture).isDir())
        return fail(kCommand, QStringLiteral("cannot make the album folders in %1").arg(folder));

    clsAlbum album;
    const bool ok = runStep(kCommand, [&] {
        album.setAlbumName(name);
        album.setDesignScreenWidth(width);
        album.setDesignScreenHeight(height);
        // The last-modified date is copied from the create date, so a new album shows the same
        // value for both.
        album.setCreateDate(currentAlbumDate());
        album.setLastModifiedDate(album.CreateDate());
        album.setSavePath(folder);
        standardfields::AddStandardFields(album);
        // The file is written inside the step. When runStep reports failure from a setter, the
        // standard fields or the save, the status is 1 and no success message is printed.
        albumfile::saveAlbumFile(album, albumPath);
    });
    if (!ok) return 1;
    say(QStringLiteral("created album \"%1\" in %2").arg(name, albumPath));
    return 0;
}

} // namespace quoralis::cli
