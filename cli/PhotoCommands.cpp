/*
 * Three commands change the photos of an album's categories: remove-photo, move-photos and
 * copy-photos. Each reads its photo numbers before opening the album, resolves category names
 * through categoryArgument, runs the core call in one runStep and then saves the session.
 * remove-photo and copy-photos also compare the count the core reports with the numbers given.
 * They fail when fewer were handled, after the album has already been saved.
 */
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/core/PhotoCopy.h"
#include "editor/core/PhotoMove.h"
#include "editor/core/PhotoRemoval.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"

namespace quoralis::cli {

namespace {

// The category argument of a command, or 0 after printing why there is none.
int categoryArgument(const char* command, const AlbumSession& session, const QString& name) {
    // findCategory gives 0 when the name is not found. The message is printed here so that callers
    // only need to return 1.
    const int position = session.findCategory(name);
    if (position == 0) fail(command, QStringLiteral("the album has no category \"%1\"").arg(name));
    return position;
}

} // namespace

int runRemovePhoto(const QStringList& args) {
    const char* const command = "remove-photo";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 3, 1 << 20)) return 2;
    const QStringList p = parser.positionalArguments();
    QList<int> numbers;
    if (!readPhotoNumbers(p.mid(2), numbers))
        return usageError(command, QStringLiteral("photo numbers are whole numbers from 0"));
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int position = categoryArgument(command, session, p[1]);
    if (position == 0) return 1;
    clsCategory& category = *session.album().colCategory()->Item(position);
    int removed = 0;
    if (!runStep(command,
                 [&] {
                     removed = RemovePhotos(session.album(), category, numbers);
                     // The category's photos are saved and released after the removal, still
                     // inside the step and before the album itself is saved.
                     category.SaveAndReleasePhoto();
                 }) ||
        !session.save())
        return 1;
    say(QStringLiteral("removed %1 photo(s) from \"%2\"; %3 left")
            .arg(removed)
            .arg(category.CategoryName())
            .arg(category.CountPhoto()));
    return removed == numbers.size() ? 0 : fail(command, QStringLiteral("some photo numbers named no photo"));
}

int runMovePhotos(const QStringList& args) {
    const char* const command = "move-photos";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 4, 1 << 20)) return 2;
    const QStringList p = parser.positionalArguments();
    QList<int> before, numbers;
    // p[2] is the photo the others are placed in front of, and the remaining numbers are the
    // photos to move.
    if (!readPhotoNumbers({p[2]}, before) || !readPhotoNumbers(p.mid(3), numbers))
        return usageError(command, QStringLiteral("photo numbers are whole numbers from 0"));
    if (numbers.contains(before.front()))
        return usageError(command, QStringLiteral("photos cannot be moved in front of one of themselves"));
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int position = categoryArgument(command, session, p[1]);
    if (position == 0) return 1;
    bool moved = false;
    if (!runStep(command, [&] {
            // Command-line photo numbers count from 0, and 1 is added only to the front photo. So
            // "move-photos A Cat 0 3 4" passes 1 as the position to move in front of.
            moved = MovePhotosInCategory(session.album(), position, before.front() + 1, numbers);
        }))
        return 1;
    // When nothing moved, the command returns before the album is saved.
    if (!moved) return fail(command, QStringLiteral("nothing was moved: the photo numbers name no photo"));
    if (!session.save()) return 1;
    say(QStringLiteral("moved %1 photo(s)").arg(numbers.size()));
    return 0;
}

int runCopyPhotos(const QStringList& args) {
    const char* const command = "copy-photos";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 4, 1 << 20)) return 2;
    const QStringList p = parser.positionalArguments();
    QList<int> numbers;
    if (!readPhotoNumbers(p.mid(3), numbers))
        return usageError(command, QStringLiteral("photo numbers are whole numbers from 0"));
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int source = categoryArgument(command, session, p[1]);
    // Both names are resolved before either is checked, so two unknown categories give two
    // messages.
    const int target = categoryArgument(command, session, p[2]);
    if (source == 0 || target == 0) return 1;
    if (source == target)
        return usageError(command, QStringLiteral("source and target are the same category"));
    int copied = 0;
    if (!runStep(command, [&] { copied = CopyPhotosToCategory(session.album(), source, target, numbers); }) ||
        !session.save())
        return 1;
    say(QStringLiteral("copied %1 photo(s)").arg(copied));
    return copied == numbers.size() ? 0 : fail(command, QStringLiteral("some photo numbers named no photo"));
}

} // namespace quoralis::cli
