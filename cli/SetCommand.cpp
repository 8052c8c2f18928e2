// quoralis set: the album's properties, over the properties dialog's own core function.
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "editor/core/AlbumProperties.h"
#include "util/ElementText.h"

namespace quoralis::cli {

int runSet(const QStringList& args) {
    const char* const command = "set";
    QCommandLineParser parser;
    // Ties each text option to the AlbumProperties member it fills through a pointer to member, so
    // one table both registers the options and later stores their values.
    struct Text {
        const char* option;
        const char* help;
        std::optional<QString> AlbumProperties::*member;
    };
    const Text texts[] = {
        {"name", "album name", &AlbumProperties::name},
        {"author", "album author", &AlbumProperties::author},
        {"description", "album description", &AlbumProperties::description},
        {"http", "web address shown by the player", &AlbumProperties::http},
        {"email", "e-mail address shown by the player", &AlbumProperties::email},
        {"info", "other information (such as copyright) shown by the player", &AlbumProperties::info},
    };
    for (const Text& t : texts)
        parser.addOption(
            {QString::fromLatin1(t.option), QString::fromLatin1(t.help), QStringLiteral("TEXT")});
    parser.addOptions(
        {{"width", "design screen width in pixels", "W"}, {"height", "design screen height in pixels", "H"}});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 1, 1)) return 2;

    AlbumProperties properties;
    // Only options given are stored; members of the others are left unset in properties.
    for (const Text& t : texts) {
        if (!parser.isSet(QString::fromLatin1(t.option))) continue;
        const QString value = parser.value(QString::fromLatin1(t.option));
        // A value holding '<' or '>' is refused here, before the album is opened.
        if (!elementtext::isStorableValue(value))
            return usageError(command,
                              QStringLiteral("--%1 cannot hold '<' or '>'").arg(QLatin1String(t.option)));
        properties.*t.member = value;
    }
    for (const auto& [option, member] :
         {std::pair{"width", &AlbumProperties::width}, std::pair{"height", &AlbumProperties::height}}) {
        if (!parser.isSet(QString::fromLatin1(option))) continue;
        bool ok = false;
        // Surrounding spaces are trimmed first, so " 640 " reads as 640 while "tall" fails; the
        // range is not checked here.
        const int value = parser.value(QString::fromLatin1(option)).trimmed().toInt(&ok);
        if (!ok)
            return usageError(
                command, QStringLiteral("--%1 takes a whole number of pixels").arg(QLatin1String(option)));
        properties.*member = value;
    }
    // The gathered values are judged together before the album is opened; in the tests "--width
    // 0", "--width 40000" and a blank "--name" all stop with status 2 and the file unchanged.
    if (const QString problem = AlbumPropertiesProblem(properties); !problem.isEmpty())
        return usageError(command, problem);

    AlbumSession session(command, parser.positionalArguments()[0], parser);
    if (!session.ok()) return 1;
    // Runs only after every check has passed, so the album in memory changes only when all the
    // given values were accepted.
    SetAlbumProperties(session.album(), properties);
    if (!session.save()) return 1;
    say(QStringLiteral("saved the properties of %1").arg(session.path()));
    return 0;
}

} // namespace quoralis::cli
