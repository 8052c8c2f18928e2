#include "player/windows/PlayerStartup.h"

#include "util/QuietStartup.h"

#include <QApplication>
#include <cstring>

int main(int argc, char** argv) {
    // Help and option errors come before the application object, which needs a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = answerWithoutDisplay(arguments)) return *status;
    // An unattended recording needs no screen: without a display it runs offscreen.
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    if (record && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenSessionNotices();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistaro");
    return runPlayer(QCoreApplication::arguments().mid(1));
}
