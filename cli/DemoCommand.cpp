/*
 * Builds the demo album in the one FOLDER argument through BuildDemoAlbum and prints the album
 * path it returns; a QuoralisError is printed and gives exit status 1.
 */
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/demo/DemoAlbum.h"

namespace quoralis::cli {

int runDemo(const QStringList& args) {
    const char* const command = "demo";
    QCommandLineParser parser;
    if (!parseArguments(command, parser, args, 1, 1)) return 2;
    QString albumPath;
    if (!runStep(command, [&] { albumPath = demo::BuildDemoAlbum(parser.positionalArguments().front()); }))
        return 1;
    say(QStringLiteral("demo album written to %1").arg(albumPath));
    return 0;
}

} // namespace quoralis::cli
