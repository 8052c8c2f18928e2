// The music rules of the show, over pieces that only note what is asked of them.
#include "player/core/Playlist.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// Records each request as "verb index" in calls, so a test checks the order of requests by
// comparing one comma-joined string. play also sets the piece's status: Playing when playable is
// true, Wait when it is false, which is how a test makes a piece fail to start.
class FakePieces : public Playlist::Pieces {
public:
    explicit FakePieces(int count) : m_count(count) {}

    int count() const override { return m_count; }
    void play(int k) override {
        calls << QStringLiteral("play %1").arg(k);
        statuses[k] = playable ? enumStatus::Playing : enumStatus::Wait;
    }
    void pause(int k) override { calls << QStringLiteral("pause %1").arg(k); }
    void resume(int k) override { calls << QStringLiteral("resume %1").arg(k); }
    void stop(int k) override { calls << QStringLiteral("stop %1").arg(k); }
    // A piece never played or set reports Wait; the count check keeps an unseen index out of the
    // map.
    enumStatus status(int k) override { return statuses.count(k) ? statuses[k] : enumStatus::Wait; }

    std::map<int, enumStatus> statuses;
    // Read at each play, so a test can change it between ticks.
    bool playable = true;
    QStringList calls;

private:
    int m_count;
};

struct TickCase {
    enumStatus status; // of the piece chosen, when the tick comes
    bool musicOn;
    bool playable;
    // Compared with every call recorded over both ticks; the first tick, with the box off, records
    // none, so in effect these are the second tick's calls.
    const char* call; // "" for none
    int index;        // chosen after the tick
    bool givenUp;
};

class PlaylistTick : public ::testing::TestWithParam<TickCase> {};

// Each row forces the chosen piece's status and playability, then compares the second tick's
// requests, the index chosen and whether the music was given up; wantsTicks is expected to be the
// exact opposite of givenUp in every row.
TEST_P(PlaylistTick, TheStatusAndTheMusicBoxDecide) {
    const TickCase& c = GetParam();
    FakePieces pieces(2);
    Playlist playlist(pieces);
    playlist.tick(false); // chooses piece 1 and leaves it waiting
    ASSERT_EQ(playlist.activeIndex(), 1);
    pieces.statuses[1] = c.status;
    pieces.playable = c.playable;
    playlist.tick(c.musicOn);
    EXPECT_EQ(pieces.calls.join(','), QString::fromLatin1(c.call));
    EXPECT_EQ(playlist.activeIndex(), c.index);
    EXPECT_EQ(playlist.givenUp(), c.givenUp);
    EXPECT_EQ(playlist.wantsTicks(), !c.givenUp);
}

// For example, EndPlay with the box on moves to piece 2 and plays it, and also gives up when that
// play leaves it waiting; with the box off nothing is asked and piece 1 stays chosen.
INSTANTIATE_TEST_SUITE_P(Rules, PlaylistTick,
                         ::testing::Values(TickCase{enumStatus::Wait, true, true, "play 1", 1, false},
                                           TickCase{enumStatus::Wait, true, false, "play 1", 1, true},
                                           TickCase{enumStatus::Wait, false, true, "", 1, false},
                                           TickCase{enumStatus::Playing, true, true, "", 1, false},
                                           TickCase{enumStatus::Playing, false, true, "pause 1", 1, false},
                                           TickCase{enumStatus::PausePlay, true, true, "resume 1", 1, false},
                                           TickCase{enumStatus::PausePlay, false, true, "", 1, false},
                                           TickCase{enumStatus::EndPlay, true, true, "play 2", 2, false},
                                           TickCase{enumStatus::EndPlay, true, false, "play 2", 2, true},
                                           TickCase{enumStatus::EndPlay, false, true, "", 1, false}));

// Indexes start at 1: after piece 2, the last of two, ends, the third tick goes back to piece 1.
TEST(Playlist, TheFirstTickStartsPieceOneAndTheLastPieceIsFollowedByTheFirst) {
    FakePieces pieces(2);
    Playlist playlist(pieces);
    playlist.tick(true);
    pieces.statuses[1] = enumStatus::EndPlay;
    playlist.tick(true);
    pieces.statuses[2] = enumStatus::EndPlay;
    playlist.tick(true);
    EXPECT_EQ(pieces.calls.join(','), "play 1,play 2,play 1");
    EXPECT_EQ(playlist.activeIndex(), 1);
}

// With no pieces the index stays 0, and the playlist still asks for ticks.
TEST(Playlist, AnAlbumWithoutMusicChoosesNothing) {
    FakePieces pieces(0);
    Playlist playlist(pieces);
    playlist.tick(true);
    EXPECT_EQ(playlist.activeIndex(), 0);
    EXPECT_FALSE(playlist.boxClicked(false)) << "a click before any piece changes nothing";
    EXPECT_TRUE(pieces.calls.isEmpty());
    EXPECT_TRUE(playlist.wantsTicks());
}

// Once a play fails, ticks stop retrying; turning the box off clears the given-up state and the
// need for ticks, and turning it on again lets the next tick play piece 1 once more.
TEST(Playlist, MusicGivenUpWaitsForTheBoxToBeTurnedOnAgain) {
    FakePieces pieces(1);
    pieces.playable = false;
    Playlist playlist(pieces);
    playlist.tick(true);
    ASSERT_TRUE(playlist.givenUp());
    playlist.tick(true);
    EXPECT_EQ(pieces.calls.join(','), "play 1") << "no retry every second";

    EXPECT_TRUE(playlist.boxClicked(false));
    EXPECT_FALSE(playlist.givenUp());
    EXPECT_FALSE(playlist.wantsTicks());
    pieces.playable = true;
    EXPECT_TRUE(playlist.boxClicked(true));
    EXPECT_TRUE(playlist.wantsTicks());
    playlist.tick(true);
    EXPECT_EQ(pieces.calls.join(','), "play 1,play 1");
}

// stop() asks the paused piece to stop and leaves no piece chosen, index 0.
TEST(Playlist, TurningTheBoxOffPausesAPlayingPieceAndLeavingStopsIt) {
    FakePieces pieces(1);
    Playlist playlist(pieces);
    playlist.tick(true);
    EXPECT_TRUE(playlist.boxClicked(false));
    EXPECT_FALSE(playlist.wantsTicks());
    playlist.stop();
    EXPECT_EQ(pieces.calls.join(','), "play 1,pause 1,stop 1");
    EXPECT_EQ(playlist.activeIndex(), 0);
}

} // namespace
