/*
 * Checks the argument strings built for the player and what a launched show does when cancelled.
 * The play test writes a small shell script into a temporary folder, makes a new album there and
 * runs PlayAlbum with a progress callback and a cancel flag.
 */
#include "editor/export/PlayerLaunch.h"

#include "editor/core/AlbumCommands.h"
#include "model/clsAlbum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PlayerLaunch, AviCommandJoinsItsPartsWithStars) {
    EXPECT_EQ(AviArgument("/home/me/My Album/album.vq2", AviTargetName("/home/me/F/trip")),
              "/2*/home/me/My Album/album.vq2*/home/me/F/trip.avi");
    EXPECT_EQ(PlayArgument("/home/me/My Album/album.vq2"), "/1*/home/me/My Album/album.vq2");
}

TEST(PlayerLaunch, AviNameRule) {
    // The extension check ignores case and looks only at the last extension, so "trip.avi.bak"
    // still gets ".avi" added.
    for (const auto& [given, expected] : {std::pair{"trip", "trip.avi"}, std::pair{"trip.AVI", "trip.AVI"},
                                          std::pair{"trip.avi.bak", "trip.avi.bak.avi"}})
        EXPECT_EQ(AviTargetName(given), QString(expected)) << given;
}

TEST(PlayerLaunch, PlaySaysPlayAndACancelEndsTheShow) {
    QTemporaryDir dir;
    // A player that shows until it is told to stop, as the real one does on SIGTERM.
    QFile player(dir.filePath("vistaro"));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    // Sleeping in the background and waiting lets the shell run the TERM trap at once; a
    // foreground sleep would hold the trap back for the full 60 seconds.
    player.write("#!/bin/sh\ntrap 'exit 7' TERM\nsleep 60 &\nwait\n");
    player.close();
    player.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    clsAlbum album;
    ASSERT_TRUE(NewAlbumInFolder(album, dir.filePath("album"), "Show", 160, 120));
    CancelFlag cancel{false};
    QStringList steps;
    const PlayerStart start = PlayAlbum(
        album, dir.filePath("album/album.vq2"), dir.path(), nullptr,
        [&](int, int maximum, const QString& text) {
            // Only calls with a maximum of zero are recorded as steps, and each one also raises
            // the cancel flag.
            if (maximum == 0) {
                steps << text;
                cancel = true; // the user presses Cancel while the show runs
            }
        },
        &cancel);
    EXPECT_TRUE(start.started) << start.error.toStdString();
    EXPECT_EQ(steps, QStringList{"Play"});
    EXPECT_EQ(start.exitCode, 7) << "the show ended on the cancel, not by itself";
}
