// Pictorum, the album editor: the splash window, the main window (with the album named on
// the command line), the tip of the day and the printer defaults.
#include "editor/windows/frmMain.h"
#include "editor/windows/frmSplash.h"
#include "editor/windows/frmTip.h"
#include "util/TerminationSignals.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictorum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quoralis"));
    QApplication::setApplicationVersion(QStringLiteral(QUORALIS_VERSION_TEXT));
    QApplication::setOrganizationName(QStringLiteral("quoralis"));
    QApplication::setDesktopFileName(QStringLiteral("quoralis-pictorum"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quoralis/pictorum.svg")));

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
