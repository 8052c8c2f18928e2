/*
 * Writes the picture as a BMP into the Windows folder that the file-and-registry helper reports.
 * It then asks GNOME's gsettings, or else feh, to show that file as the desktop background.
 */
#include "editor/core/Wallpaper.h"

#include "util/clsFileAndRegProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString SetDesktopWallpaper(const QImage& picture) {
    const QString folder = clsFileAndRegProcess().getWindowsDir();
    if (folder.isEmpty() || picture.isNull()) return {};
    const QString path = folder + QStringLiteral("QZWALLPAPER.BMP");
    if (!picture.save(path, "BMP")) return {};
    // Arguments go to the tools as a list: no shell ever reads the path.
    const QString uri = QUrl::fromLocalFile(path).toString();
    // Both GNOME keys are set, the light one and the dark one, so the picture shows under either
    // style. The tools are started detached and never awaited, so the path is returned whatever
    // they do.
    if (const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings")); !tool.isEmpty()) {
        for (const char* key : {"picture-uri", "picture-uri-dark"})
            QProcess::startDetached(tool, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                                           QString::fromLatin1(key), uri});
    } else if (const QString feh = QStandardPaths::findExecutable(QStringLiteral("feh")); !feh.isEmpty()) {
        QProcess::startDetached(feh, {QStringLiteral("--bg-scale"), path});
    }
    return path;
}
