#include "player/windows/PlayerStartup.h"

#include <QApplication>
#include <cstring>

int main(int argc, char** argv) {
    // An unattended recording needs no screen: without a display it runs offscreen.
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    if (record && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistaro");
    return runPlayer(QCoreApplication::arguments().mid(1));
}
