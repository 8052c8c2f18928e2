/*
 * Imports image files into one category of an album, and creates the category when its name is not
 * found. Missing files are reported and dropped before the album changes, and if none is left the
 * command ends with status 1. The files that exist go through ImportPhotos in one step, with a
 * callback that saves the session. After that the category's photos are saved and released, and
 * the album is saved once more. Each file that failed is reported with its own error, and the
 * status is nonzero when any file was skipped or not imported.
 */
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"

#include <QFileInfo>
#include <QTextStream>

namespace quoralis::cli {

namespace {
const char* const kCommand = "import";
}

int runImport(const QStringList& args) {
    QCommandLineParser parser;
    addAlbumOptions(parser);
    // The code below reads positional[0] as the album, positional[1] as the category name and
    // every later argument as a file.
    if (!parseArguments(kCommand, parser, args, 3, 1 << 20)) return 2;
    const QStringList positional = parser.positionalArguments();
    AlbumSession session(kCommand, positional[0], parser);
    if (!session.ok()) return 1;
    clsAlbum& album = session.album();

    // Files that are not there are refused before anything changes.
    QStringList files;
    int status = 0;
    for (const QString& file : positional.mid(2)) {
        if (QFileInfo(file).isFile())
            files << file;
        else
            status = fail(kCommand, QStringLiteral("%1: no such file; skipped").arg(file));
    }
    if (files.isEmpty()) return 1;

    // findCategory gives 0 when the name is not found, and CreateCategory gives 0 for a blank
    // name, so a second 0 means no category could be made.
    int position = session.findCategory(positional[1]);
    if (position == 0) {
        position = CreateCategory(album, positional[1]);
        if (position == 0) return usageError(kCommand, QStringLiteral("the category name is blank"));
        say(QStringLiteral("created category \"%1\"")
                .arg(album.colCategory()->Item(position)->CategoryName()));
    }
    clsCategory& category = *album.colCategory()->Item(position);

    std::vector<ImportedPhoto> imported;
    const bool ok = runStep(kCommand, [&] {
        // The album is saved with every batch: an interrupted import keeps what was counted.
        imported = ImportPhotos(album, category, files, kThumbnailCellSize, {}, nullptr,
                                [&] { return session.save(); });
        category.SaveAndReleasePhoto();
    });
    if (!ok || !session.save()) return 1;

    int added = 0;
    // imported[i] is paired with files[i], and a null photo marks a file that failed. Any failure
    // here, like a skipped file above, leaves status nonzero even though the album was saved.
    for (std::size_t i = 0; i < imported.size(); ++i) {
        if (imported[i].photo)
            ++added;
        else
            status =
                fail(kCommand, QStringLiteral("%1: not imported: %2").arg(files[int(i)], imported[i].error));
    }
    // The second count is imported.size(), not the number of arguments, so files skipped as
    // missing are not in it.
    say(QStringLiteral("imported %1 of %2 file(s) into \"%3\"; the category holds %4")
            .arg(added)
            .arg(imported.size())
            .arg(category.CategoryName())
            .arg(category.CountPhoto()));
    return status;
}

} // namespace quoralis::cli
