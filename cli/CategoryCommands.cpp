// The category commands, over the editor's own category operations.
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "editor/core/Categories.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "util/ElementText.h"

namespace quoralis::cli {

namespace {

// A name typed on the command line: refused (with the usage status) when it is blank or
// holds a character the album text cannot store.
bool checkName(const char* command, const QString& name, int& status) {
    // Both checks run before the album is opened, so a bad name ends the command without locking
    // or reading anything.
    if (name.trimmed().isEmpty()) {
        status = usageError(command, QStringLiteral("a category name cannot be blank"));
        return false;
    }
    if (!elementtext::isStorableValue(name)) {
        status = usageError(command, QStringLiteral("a category name cannot hold '<' or '>'"));
        return false;
    }
    return true;
}

// The category the argument names, or 0 after printing that there is none.
int categoryOrFail(const char* command, const AlbumSession& session, const QString& name) {
    // Position 0 is the failure value, since findCategory's positions start at 1.
    const int position = session.findCategory(name);
    if (position == 0) fail(command, QStringLiteral("the album has no category \"%1\"").arg(name));
    return position;
}

// Expects a valid 1-based position; the callers pass only positions from findCategory or from a
// category operation.
QString categoryName(const clsAlbum& album, int position) {
    return album.colCategory()->Item(position)->CategoryName();
}

} // namespace

int runAddCategory(const QStringList& args) {
    const char* const command = "add-category";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    // The second argument is the name; the first, the album file, is opened only after the name
    // passes.
    const QString name = parser.positionalArguments()[1];
    int status = 0;
    if (!checkName(command, name, status)) return status;
    AlbumSession session(command, parser.positionalArguments()[0], parser);
    if (!session.ok()) return 1;
    int position = 0;
    if (!runStep(command, [&] { position = CreateCategory(session.album(), name); }) || !session.save())
        return 1;
    // The name is read back from the album at the returned position rather than echoed from the
    // argument.
    say(QStringLiteral("added category \"%1\" at position %2")
            .arg(categoryName(session.album(), position))
            .arg(position));
    return 0;
}

int runRenameCategory(const QStringList& args) {
    const char* const command = "rename-category";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 3, 3)) return 2;
    const QStringList p = parser.positionalArguments();
    int status = 0;
    // Arguments are the album, the category to rename (name or position) and the new name; only
    // the new name is checked as a name.
    if (!checkName(command, p[2], status)) return status;
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int position = categoryOrFail(command, session, p[1]);
    if (position == 0) return 1;
    // The old name is read before renaming, for the message.
    const QString old = categoryName(session.album(), position);
    if (!RenameCategory(session.album(), position, p[2]) || !session.save()) return 1;
    say(QStringLiteral("renamed category \"%1\" to \"%2\"")
            .arg(old, categoryName(session.album(), position)));
    return 0;
}

int runMoveCategory(const QStringList& args) {
    const char* const command = "move-category";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 3, 3)) return 2;
    const QStringList p = parser.positionalArguments();
    bool isNumber = false;
    const int target = p[2].trimmed().toInt(&isNumber);
    // Only the lower bound is checked here; the position actually reached comes back from
    // MoveCategory and is what the message reports.
    if (!isNumber || target < 1)
        return usageError(command, QStringLiteral("the new position is a whole number from 1"));
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int position = categoryOrFail(command, session, p[1]);
    if (position == 0) return 1;
    const int reached = MoveCategory(session.album(), position, target);
    // When the reached position equals the old one nothing is saved and the file stays untouched.
    if (reached != position && !session.save()) return 1;
    say(QStringLiteral("category \"%1\" is at position %2")
            .arg(categoryName(session.album(), reached))
            .arg(reached));
    return 0;
}

int runDeleteCategory(const QStringList& args) {
    const char* const command = "delete-category";
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    const QStringList p = parser.positionalArguments();
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    const int position = categoryOrFail(command, session, p[1]);
    if (position == 0) return 1;
    // The name is taken before deleting, while the position still names this category.
    const QString name = categoryName(session.album(), position);
    QString problem;
    DeleteCategory(session.album(), position, &problem);
    // The album is saved even when some photo files were not released; the problem is then
    // reported as a failure after the save, so the deletion itself stands.
    if (!session.save()) return 1;
    if (!problem.isEmpty())
        return fail(command, QStringLiteral("deleted category \"%1\", but not all of its photos' files were "
                                            "released (%2); \"quoralis check --repair\" removes what is left")
                                 .arg(name, problem));
    say(QStringLiteral("deleted category \"%1\"").arg(name));
    return 0;
}

} // namespace quoralis::cli
