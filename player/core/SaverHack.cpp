/*
 * Decides what the screen saver plays and where it draws. chooseSaverAlbum takes the command-line
 * album over the configured one, requires a regular file, and sorts it by suffix. saverWindow
 * reads the window id from the argument or the environment.
 */
#include "player/core/SaverHack.h"

#include <QFileInfo>

SaverAlbum chooseSaverAlbum(const QString& given, const QString& configured) {
    SaverAlbum album;
    album.path = given.isEmpty() ? configured : given;
    if (album.path.isEmpty()) {
        album.problem = QStringLiteral("no album: name one after --saver, or set Album in the [ScreenSaver] "
                                       "section of the player settings");
        return album;
    }
    const QFileInfo file(album.path);
    if (!file.isFile()) {
        album.problem = QStringLiteral("%1: %2").arg(album.path, file.exists() ? QStringLiteral("not a file")
                                                                               : QStringLiteral("no such file"));
        return album;
    }
    album.path = file.absoluteFilePath();
    // Only the suffix decides, ignoring case: "Show.VQ2" is an album file, and any other file is
    // taken as a package whatever it holds.
    album.kind = file.suffix().compare(QLatin1String("vq2"), Qt::CaseInsensitive) == 0 ? SaverAlbum::Kind::AlbumFile
                                                                                      : SaverAlbum::Kind::Package;
    return album;
}

std::optional<quint32> saverWindow(const QString& argument, const QString& environment, bool* bad) {
    // A non-empty argument hides the environment even when it is only blanks: it then trims to ""
    // and gives nothing.
    const QString text = (argument.isEmpty() ? environment : argument).trimmed();
    if (bad) *bad = false;
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    // "0x1A00005" is read as hexadecimal after the prefix and "12345" as decimal; "0x" alone
    // leaves nothing to read and fails.
    const qulonglong id = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                                    : text.toULongLong(&ok, 10);
    // 0 and anything past 32 bits, such as 4294967296, are rejected with `bad` set.
    if (!ok || id == 0 || id > 0xffffffffULL) {
        if (bad) *bad = true;
        return std::nullopt;
    }
    return quint32(id);
}
