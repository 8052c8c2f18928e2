#include "player/windows/PlayerStartup.h"

#include "util/QuietStartup.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Help and option errors come before the application object, which needs a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = answerWithoutDisplay(arguments)) return *status;
    // An unattended recording needs no screen: without a display it runs offscreen.
    const bool record = arguments.contains(QLatin1String("--record"));
    const bool recordExe = !qEnvironmentVariableIsEmpty("QUORALIS_RECORD_AVI");
    if (const QString missing = missingDisplayText("vistaro"); !missing.isEmpty()) {
        if (!record && !recordExe) {
            QTextStream(stderr) << missing << '\n';
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    preferWaylandWithoutX11();
    quietenSessionNotices();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistaro");
    return runPlayer(QCoreApplication::arguments().mid(1));
}
