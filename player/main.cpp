#include "player/windows/PlayerStartup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistaro");
    return runPlayer(QCoreApplication::arguments().mid(1));
}
