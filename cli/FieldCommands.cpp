// The user field commands, over the album properties dialog's own field functions.
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "editor/core/AlbumFields.h"
#include "model/clsAlbum.h"

#include <algorithm>

namespace quoralis::cli {

namespace {

// "1".."4" or the type's name: string, long, date, single.
bool readFieldType(const QString& text, enumFieldType& type) {
    // Matching works on the trimmed, lower-cased text, so " Long " reads as fldLong. A digit
    // string matches only when it equals that enumerator's integer value. When nothing matches,
    // false is returned and type keeps whatever the caller put in it.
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

// Used only for the list output. fldString, and any value the switch does not name, both come out
// as "string".
const char* typeName(enumFieldType type) {
    switch (type) {
    case enumFieldType::fldLong: return "long";
    case enumFieldType::fldDate: return "date";
    case enumFieldType::fldSingle: return "single";
    case enumFieldType::fldString: break;
    }
    return "string";
}

} // namespace

// The field name and --type are checked before the album is opened, so a bad argument never
// reaches the session. Without --type the field is a string, and --hidden is passed on inverted as
// the visible flag.
int runAddField(const QStringList& args) {
    const char* const command = "add-field";
    QCommandLineParser parser;
    parser.addOptions({{"type", "field type", "T"}, {"hidden", "hide the column"}});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    const QString path = parser.positionalArguments()[0];
    const QString name = parser.positionalArguments()[1];
    if (const QString problem = FieldNameProblem(name); !problem.isEmpty()) return usageError(command, problem);
    enumFieldType type = enumFieldType::fldString;
    if (parser.isSet("type") && !readFieldType(parser.value("type"), type))
        return usageError(command, QStringLiteral("--type takes string, long, date, single or 1 to 4"));
    AlbumSession session(command, path, parser);
    if (!session.ok()) return 1;
    // The || short-circuit runs save only when runStep reported success, and either failure gives
    // status 1.
    if (!runStep(command, [&] { session.album().AddNewField(name, !parser.isSet("hidden"), 2000, type); }) ||
        !session.save())
        return 1;
    say(QStringLiteral("added field \"%1\"").arg(name));
    return 0;
}

// Everything the command line can get wrong is refused with usageError before the album is opened.
// Only list opens the album for reading and prints. The other actions run one core call whose
// problem text, empty on success, decides whether save is called.
int runField(const QStringList& args) {
    const char* const command = "field";
    QCommandLineParser parser;
    parser.addOptions({{"width", "column width in twips", "W"},
                       {"type", "field type", "T"},
                       {"visible", "show the column"},
                       {"hidden", "hide the column"}});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 4)) return 2;
    const QStringList p = parser.positionalArguments();
    const QString action = p[1];
    // arguments counts the positional arguments after the album path and the action. So "field A
    // rename Old New" needs 2 + 2 = 4, which the check below makes exact.
    const struct {
        const char* name;
        int arguments;
        const char* usage;
    } actions[] = {{"list", 0, "list takes nothing more"},
                   {"rename", 2, "rename takes the field's name and its new one"},
                   {"move", 2, "move takes the field's name and its position, from 1"},
                   {"delete", 1, "delete takes the field's name"},
                   {"set", 1, "set takes the field's name and --width, --type, --visible or --hidden"}};
    const auto* found = std::find_if(std::begin(actions), std::end(actions),
                                     [&](const auto& a) { return action == QLatin1String(a.name); });
    if (found == std::end(actions))
        return usageError(command, QStringLiteral("the action is list, rename, move, delete or set"));
    if (p.size() != 2 + found->arguments) return usageError(command, QString::fromLatin1(found->usage));
    int position = 0, width = -1;
    bool ok = true;
    // ok stays true for every other action, so the check below only applies to move. There a
    // non-number or a position below 1, such as "0", is refused.
    if (action == QLatin1String("move")) position = p[3].trimmed().toInt(&ok);
    if (!ok || (action == QLatin1String("move") && position < 1))
        return usageError(command, QString::fromLatin1(found->usage));
    // width stays -1 when --width is absent, and the set branch reads -1 as keeping the field's
    // current width.
    if (parser.isSet("width")) {
        width = parser.value("width").trimmed().toInt(&ok);
        if (!ok || width < 0 || width > 32767)
            return usageError(command, QStringLiteral("--width takes a whole number from 0 to 32767"));
    }
    // --type, --width, --visible and --hidden are accepted with any action, but only the set
    // branch uses them.
    enumFieldType type = enumFieldType::fldString;
    if (parser.isSet("type") && !readFieldType(parser.value("type"), type))
        return usageError(command, QStringLiteral("--type takes string, long, date, single or 1 to 4"));
    if (parser.isSet("visible") && parser.isSet("hidden"))
        return usageError(command, QStringLiteral("--visible and --hidden exclude each other"));

    const bool reads = action == QLatin1String("list");
    AlbumSession session(command, p[0], parser, reads ? AlbumSession::Use::Read : AlbumSession::Use::Save);
    if (!session.ok()) return 1;
    clsAlbum& album = session.album();
    if (reads) {
        // Prints one tab-separated line per field: name, type word, width, and visible or hidden.
        for (const FieldDefinition& field : FieldDefinitions(album))
            say(QStringLiteral("%1\t%2\t%3\t%4")
                    .arg(field.name, QLatin1String(typeName(field.type)))
                    .arg(field.width)
                    .arg(field.visible ? QLatin1String("visible") : QLatin1String("hidden")));
        return 0;
    }
    QString problem;
    const bool stepped = runStep(command, [&] {
        if (action == QLatin1String("rename")) {
            problem = RenameField(album, p[2], p[3]);
        } else if (action == QLatin1String("delete")) {
            problem = DeleteField(album, p[2]);
        } else if (action == QLatin1String("move")) {
            // MoveField gives 0 when no field has that name. The other core calls report that case
            // themselves through their returned text.
            if (MoveField(album, p[2], position) == 0)
                problem = QStringLiteral("There is no field \"%1\".").arg(p[2]);
        } else {
            // The field is looked up by trimmed, case-insensitive name, so " title " finds
            // "Title", and its stored name is what SetFieldAttributes gets.
            const QList<FieldDefinition> fields = FieldDefinitions(album);
            const auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldDefinition& f) {
                return QString::compare(f.name.trimmed(), p[2].trimmed(), Qt::CaseInsensitive) == 0;
            });
            if (field == fields.end()) {
                problem = QStringLiteral("There is no field \"%1\".").arg(p[2]);
                return;
            }
            // Each attribute the command line leaves out is passed back at its current value, so
            // "set Title --width 1500" changes only the width.
            problem = SetFieldAttributes(
                album, field->name,
                parser.isSet("visible") ? true : parser.isSet("hidden") ? false : field->visible,
                width >= 0 ? width : field->width, parser.isSet("type") ? type : field->type);
        }
    });
    if (!stepped) return 1;
    // A refused rename, delete, move or set returns here without calling save.
    if (!problem.isEmpty()) return fail(command, problem);
    return session.save() ? 0 : 1;
}

} // namespace quoralis::cli
