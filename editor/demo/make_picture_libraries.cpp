// Draws the editor's decoration libraries into the folder given (the build's
// "bin/PictureProgram"); the build runs it, the install ships what it wrote.
#include "editor/demo/LibraryPictures.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_picture_libraries FOLDER\n");
        return 2;
    }
    const QStringList problems = demo::WritePictureLibraries(args[1]);
    for (const QString& problem : problems)
        std::fprintf(stderr, "make_picture_libraries: %s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}
