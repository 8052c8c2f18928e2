// Pictorum, the album editor: the splash window, the main window (with the album named on
// the command line), the tip of the day and the printer defaults.
#include "editor/windows/EditorIcons.h"
#include "editor/windows/frmMain.h"
#include "editor/windows/frmSplash.h"
#include "editor/windows/frmTip.h"
#include "util/QuietStartup.h"
#include "util/TerminationSignals.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the application object, which needs a display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("Usage: pictorum [ALBUM.vq2]\n\n"
                  "Quoralis Pictorum, the photo album editor, on the album given (its whole command line\n"
                  "is the album file, blanks included), or on no album.\n"
                  "See pictorum(1) and the help (F1).");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("pictorum " QUORALIS_VERSION_TEXT);
        return 0;
    }
    if (const QString missing = missingDisplayText("pictorum"); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    preferWaylandWithoutX11();
    quietenSessionNotices();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictorum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quoralis"));
    QApplication::setApplicationVersion(QStringLiteral(QUORALIS_VERSION_TEXT));
    QApplication::setOrganizationName(QStringLiteral("quoralis"));
    QApplication::setDesktopFileName(QStringLiteral("quoralis-pictorum"));
    QApplication::setWindowIcon(ProgramIcon());

    // A session that ends, or a SIGTERM or SIGHUP, is an Exit that asks nothing; caught from
    // the start, so a signal while the album is being opened is not lost either.
    frmMain* mainWindow = nullptr;
    catchTerminationSignals(&app, [&mainWindow] {
        if (mainWindow) mainWindow->endSession();
    });

    // The whole command line is the album file, blanks included.
    const QString albumFile = QApplication::arguments().mid(1).join(QLatin1Char(' '));

    auto* splash = new frmSplash;
    splash->show();
    app.processEvents();
    frmMain main(albumFile);
    mainWindow = &main;
    splash->close();
    delete splash;
    main.show();
    if (frmTip* tip = frmTip::create(&main)) tip->show();
    main.printer();
    if (terminationRequested()) QTimer::singleShot(0, &main, &frmMain::endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main, [&main] { main.commitSession(); });
    const int status = app.exec();
    return main.workLost() ? 1 : status;
}
