/*
 * Checks two screen-saver helpers against a table and temporary files: saverWindow takes a window
 * id from a command-line argument or an environment value and raises a flag on bad input, and
 * chooseSaverAlbum picks the album from the command line or else the settings, giving its kind or
 * a problem text.
 */
#include "player/core/SaverHack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SaverHack, WindowIdFromTheArgumentOrTheSaverDaemonsVariable) {
    struct Case {
        const char* argument;
        const char* environment;
        std::optional<quint32> window;
        bool bad;
    };
    // Hex with either prefix case and decimal both parse; "0", values above 32 bits, words and
    // negatives set the flag, while two empty strings give no window without it.
    const Case cases[] = {
        {"", "0x2a00007", 0x2a00007u, false}, // as XScreenSaver sets it
        {"", "44040199", 44040199u, false},
        {"0X1F", "0x2a00007", 0x1fu, false}, // the argument wins
        {"", "", std::nullopt, false},
        {"", "0", std::nullopt, true},
        {"", "0x1ffffffff", std::nullopt, true},
        {"window", "", std::nullopt, true},
        {"-5", "", std::nullopt, true},
    };
    for (const Case& c : cases) {
        bool bad = false;
        EXPECT_EQ(saverWindow(c.argument, c.environment, &bad), c.window) << c.argument << " " << c.environment;
        EXPECT_EQ(bad, c.bad) << c.argument << " " << c.environment;
    }
}

TEST(SaverHack, AlbumFromTheCommandLineElseTheSettings) {
    QTemporaryDir dir;
    const QString album = dir.filePath("album.VQ2");
    const QString package = dir.filePath("Trip.scr");
    // Both files are created empty, so existence decides the choice, not content.
    for (const QString& path : {album, package}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The command-line album wins over the configured package, and an upper-case ".VQ2" still
    // counts as an album file.
    EXPECT_EQ(chooseSaverAlbum(album, package).kind, SaverAlbum::Kind::AlbumFile);
    const SaverAlbum configured = chooseSaverAlbum({}, package);
    EXPECT_EQ(configured.kind, SaverAlbum::Kind::Package);
    EXPECT_EQ(configured.path, package);
    EXPECT_TRUE(configured.problem.isEmpty());

    // With neither source given, the problem text names the settings section to fill in.
    EXPECT_TRUE(chooseSaverAlbum({}, {}).problem.contains("[ScreenSaver]"));
    EXPECT_TRUE(chooseSaverAlbum(dir.filePath("gone.vq2"), package).problem.contains("no such file"));
    EXPECT_TRUE(chooseSaverAlbum(dir.path(), {}).problem.contains("not a file"));
}

} // namespace
