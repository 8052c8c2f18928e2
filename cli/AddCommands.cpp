/*
 * Runs the add-field command: the field name and the optional --type are checked before the album
 * is opened, then an AlbumSession opens it, the field is added and the album saved. Usage problems
 * end with status 2 or usageError's status, failures with 1, success with 0.
 */
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "model/clsAlbum.h"
#include "util/ElementText.h"

namespace quoralis::cli {

namespace {

// "1".."4" or the type's name: string, long, date, single.
bool readFieldType(const QString& text, enumFieldType& type) {
    // Matches the trimmed, lower-cased text against each type's name or its enum value as a
    // number, so "Long" and the number of fldLong both select fldLong; anything else leaves `type`
    // unchanged.
    const QString t = text.trimmed().toLower();
    const struct {
        const char* name;
        enumFieldType type;
    } types[] = {{"string", enumFieldType::fldString},
                 {"long", enumFieldType::fldLong},
                 {"date", enumFieldType::fldDate},
                 {"single", enumFieldType::fldSingle}};
    for (const auto& entry : types) {
        if (t == QLatin1String(entry.name) || t == QString::number(static_cast<int>(entry.type))) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

} // namespace

int runAddField(const QStringList& args) {
    const char* const command = "add-field";
    QCommandLineParser parser;
    parser.addOptions({{"type", "field type", "T"}, {"hidden", "hide the column"}});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    const QString path = parser.positionalArguments()[0];
    const QString name = parser.positionalArguments()[1];
    if (name.trimmed().isEmpty()) return usageError(command, QStringLiteral("a field name cannot be blank"));
    if (!elementtext::isStorableValue(name))
        return usageError(command, QStringLiteral("a field name cannot hold '<' or '>'"));
    enumFieldType type = enumFieldType::fldString;
    if (parser.isSet("type") && !readFieldType(parser.value("type"), type))
        return usageError(command, QStringLiteral("--type takes string, long, date, single or 1 to 4"));
    AlbumSession session(command, path, parser);
    if (!session.ok()) return 1;
    // The field is visible unless --hidden is given; the save runs only when adding did not fail,
    // so a failed add leaves the file as it was.
    if (!runStep(command, [&] { session.album().AddNewField(name, !parser.isSet("hidden"), 2000, type); }) ||
        !session.save())
        return 1;
    say(QStringLiteral("added field \"%1\"").arg(name));
    return 0;
}

} // namespace quoralis::cli
