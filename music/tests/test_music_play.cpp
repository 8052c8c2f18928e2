#include "music/clsMusic.h"
#include "music/tests/MusicFiles.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// An album folder with a "MainAlbum" holding a 0.4 s WAV, a quarter-second MIDI note, an
// MP3 of the WAV when ffmpeg is there, and two files that are not music.
class MusicPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        album = new QTemporaryDir;
        ASSERT_TRUE(album->isValid());
        ASSERT_TRUE(QDir(album->path()).mkdir("MainAlbum"));
        ASSERT_TRUE(writeFile(inAlbum("tone.wav"), wavBytes(400)));
        ASSERT_TRUE(writeFile(inAlbum("other.wav"), wavBytes(400)));
        ASSERT_TRUE(writeFile(inAlbum("note.mid"), shortMidi()));
        ASSERT_TRUE(writeFile(inAlbum("noise.wav"), QByteArray(2000, 'x')));
        ASSERT_TRUE(writeFile(inAlbum("noise.mid"), QByteArray("MThd") + QByteArray(50, '\xff')));
        haveMp3 = encodeMp3(inAlbum("tone.wav"), inAlbum("tone.mp3"));
    }
    static void TearDownTestSuite() {
        delete album;
        album = nullptr;
    }

    static QString inAlbum(const QString& name) { return album->path() + "/MainAlbum/" + name; }

    // The item's text names the type, the file name decides at play time.
    static std::unique_ptr<clsMusic> item(const QString& fileName, const QString& type = "WAV") {
        auto music = std::make_unique<clsMusic>();
        music->setObjectString("<MT>" + type + "</MT><MFP>" + fileName + "</MFP>");
        music->setAlbumPath(album->path() + "/");
        return music;
    }

    // Polls like the player's timer until `done` holds; gives up after 15 s so a fault cannot
    // hang the suite. Dummy audio plays in real time but may lag on a busy machine.
    template <typename Done> static bool waitUntil(Done done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 15000) return false;
            QThread::msleep(10);
        }
        return true;
    }
    static enumStatus waitWhile(clsMusic& music, enumStatus from) {
        enumStatus status = from;
        waitUntil([&] { return (status = music.Status()) != from; });
        return status;
    }

    static inline QTemporaryDir* album = nullptr;
    static inline bool haveMp3 = false;
};

// Loudest sample SDL mixes while the callback is set: proof that something really sounds.
std::atomic<int> loudest{0};

void recordLoudest(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i)
        loudest = std::max(loudest.load(), std::abs(static_cast<int>(samples[i])));
}

TEST_F(MusicPlay, EachTypeSoundsAndEndsByItselfThenClosesItsDevice) {
    for (const char* name : {"tone.wav", "note.mid", "tone.mp3"}) {
        SCOPED_TRACE(name);
        if (QString(name).endsWith("mp3") && !haveMp3) continue;
        auto music = item(name);
        music->MusicPlay();
        ASSERT_EQ(music->Status(), enumStatus::Playing);
        loudest = 0;
        Mix_SetPostMix(recordLoudest, nullptr);
        EXPECT_TRUE(waitUntil([&] { return loudest > 500 || music->Status() != enumStatus::Playing; }));
        Mix_SetPostMix(nullptr, nullptr);
        EXPECT_GT(loudest.load(), 500);
        EXPECT_EQ(waitWhile(*music, enumStatus::Playing), enumStatus::EndPlay);
        // A closed device has no mode to report; the MP3 control stays loaded and ended.
        EXPECT_EQ(music->Status(),
                  music->MusicType() == enumMusicType::Mp3 ? enumStatus::EndPlay : enumStatus::Wait);
        music->MusicPlay();
        EXPECT_EQ(music->Status(), enumStatus::Playing);
    }
    if (!haveMp3) GTEST_SKIP() << "ffmpeg could not encode an MP3";
}

TEST_F(MusicPlay, PauseAndResumeMoveBetweenPausePlayAndPlaying) {
    for (const char* name : {"tone.wav", "note.mid", "tone.mp3"}) {
        SCOPED_TRACE(name);
        if (QString(name).endsWith("mp3") && !haveMp3) continue;
        auto music = item(name);
        music->MusicPlay();
        music->MusicPause();
        EXPECT_EQ(music->Status(), enumStatus::PausePlay);
        // Longer than the tone: a paused item must not run out.
        QThread::msleep(500);
        EXPECT_EQ(music->Status(), enumStatus::PausePlay);
        music->MusicPlay();
        EXPECT_EQ(music->Status(), enumStatus::PausePlay);
        music->MusicResume();
        EXPECT_EQ(music->Status(), enumStatus::Playing);
        // FluidSynth rings on for two seconds after a MIDI file; its end is checked elsewhere.
        if (music->MusicType() != enumMusicType::MIDI) {
            EXPECT_EQ(waitWhile(*music, enumStatus::Playing), enumStatus::EndPlay);
        }
    }
}

TEST_F(MusicPlay, PlayWhilePlayingDoesNotStartAgain) {
    auto music = item("tone.wav");
    music->MusicPlay();
    ASSERT_TRUE(waitUntil([&] { return music->GetMusicPos() >= 100; }));
    const std::int32_t before = music->GetMusicPos();
    music->MusicPlay();
    EXPECT_GE(music->GetMusicPos(), before);
    EXPECT_EQ(music->Status(), enumStatus::Playing);
}

TEST_F(MusicPlay, LengthAndPositionComeFromTheDevice) {
    auto wav = item("tone.wav");
    EXPECT_EQ(wav->GetMusicLength(), 0);
    wav->MusicPlay();
    EXPECT_EQ(wav->GetMusicLength(), 400);
    auto midi = item("note.mid", "MIDI");
    midi->MusicPlay();
    EXPECT_EQ(midi->GetMusicLength(), 250);
    EXPECT_LE(midi->GetMusicPos(), 250);
}

TEST_F(MusicPlay, MidiPausedAtItsVeryEndReadsEndPlayAndCloses) {
    auto music = item("note.mid");
    music->MusicPlay();
    // FluidSynth lets the last note ring on after the end of the file, so the position
    // reaches the length while the device still plays.
    ASSERT_TRUE(waitUntil([&] { return music->GetMusicPos() == music->GetMusicLength(); }));
    ASSERT_EQ(music->Status(), enumStatus::Playing);
    music->MusicPause();
    EXPECT_EQ(music->Status(), enumStatus::EndPlay);
    EXPECT_EQ(music->GetMusicLength(), 0);
}

TEST_F(MusicPlay, StopEndsEveryType) {
    for (const char* name : {"tone.wav", "note.mid", "tone.mp3"}) {
        SCOPED_TRACE(name);
        if (QString(name).endsWith("mp3") && !haveMp3) continue;
        auto music = item(name);
        music->MusicPlay();
        music->MusicStop();
        // A stopped multimedia device is closed and has no mode left to report.
        EXPECT_EQ(music->Status(),
                  music->MusicType() == enumMusicType::Mp3 ? enumStatus::EndPlay : enumStatus::Wait);
        music->MusicPlay();
        EXPECT_EQ(music->Status(), enumStatus::Playing);
    }
}

TEST_F(MusicPlay, SecondItemEndsTheFirst) {
    for (const char* first : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(first);
        if (QString(first).endsWith("mp3") && !haveMp3) continue;
        auto a = item(first);
        auto b = item("other.wav");
        a->MusicPlay();
        b->MusicPlay();
        EXPECT_EQ(a->Status(), enumStatus::EndPlay);
        EXPECT_EQ(b->Status(), enumStatus::Playing);
    }
}

TEST_F(MusicPlay, VolumeNeedsAnOpenDeviceAndARangeOfZeroToThousand) {
    auto music = item("tone.wav");
    EXPECT_FALSE(music->SetVolume(500));
    music->MusicPlay();
    EXPECT_TRUE(music->SetVolume(0));
    EXPECT_TRUE(music->SetVolume(1000));
    EXPECT_FALSE(music->SetVolume(-1));
    EXPECT_FALSE(music->SetVolume(1001));
}

TEST_F(MusicPlay, MidiOrWavThatCannotOpenReadsWaitAfterPlay) {
    ASSERT_TRUE(writeFile(album->path() + "/outside.wav", wavBytes(400)));
    for (const char* name : {"missing.wav", "missing.mid", "noise.wav", "noise.mid", "missing.ogg",
                             "../outside.wav", "..", "../MainAlbum/tone.wav"}) {
        SCOPED_TRACE(name);
        auto music = item(name);
        EXPECT_NO_THROW(music->MusicPlay());
        EXPECT_EQ(music->Status(), enumStatus::Wait);
        EXPECT_EQ(music->GetMusicLength(), 0);
    }
}

TEST_F(MusicPlay, Mp3ThatCannotOpenFailsThePlayAndReadsWait) {
    ASSERT_TRUE(writeFile(inAlbum("noise.mp3"), QByteArray(3000, '\x5a')));
    for (const auto& [name, number] : {std::pair{"missing.mp3", 53}, std::pair{"noise.mp3", 321},
                                       std::pair{"../MainAlbum/tone.mp3", 53}}) {
        SCOPED_TRACE(name);
        auto music = item(name);
        try {
            music->MusicPlay();
            ADD_FAILURE() << "MusicPlay succeeded";
        } catch (const QuoralisError& e) {
            EXPECT_EQ(e.number(), number);
            EXPECT_EQ(e.source(), "clsMusic");
        }
        EXPECT_EQ(music->Status(), enumStatus::Wait);
    }
}

TEST_F(MusicPlay, Mp3ItemNeverPlayedReadsWaitEvenWhenPaused) {
    auto music = item("tone.mp3", "MP3");
    EXPECT_EQ(music->Status(), enumStatus::Wait);
    music->MusicPause();
    EXPECT_EQ(music->Status(), enumStatus::Wait);
    music->MusicResume();
    EXPECT_EQ(music->Status(), enumStatus::Wait);
    // The pause left nothing behind that keeps the item from starting.
    if (!haveMp3) GTEST_SKIP() << "ffmpeg could not encode an MP3";
    music->MusicPlay();
    EXPECT_EQ(music->Status(), enumStatus::Playing);
}

TEST_F(MusicPlay, ExtensionDecidesTheDeviceAtPlayTime) {
    if (!haveMp3) GTEST_SKIP() << "ffmpeg could not encode an MP3";
    auto music = item("tone.mp3", "WAV");
    ASSERT_EQ(music->MusicType(), enumMusicType::WAV);
    music->MusicPlay();
    EXPECT_EQ(music->MusicType(), enumMusicType::Mp3);
    EXPECT_EQ(music->Status(), enumStatus::Playing);
    // The MP3 control has no multimedia device behind it.
    EXPECT_EQ(music->GetMusicLength(), 0);
    EXPECT_EQ(music->GetMusicPos(), 0);
    EXPECT_FALSE(music->SetVolume(500));
}

TEST_F(MusicPlay, EndingAnItemStopsItsSound) {
    {
        auto music = item("tone.wav");
        music->MusicPlay();
        ASSERT_EQ(music->Status(), enumStatus::Playing);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

} // namespace
