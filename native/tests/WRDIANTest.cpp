/*
 * Checks that the WRDIAN writer produces AVI files that the external ffprobe tool reads as
 * uncompressed 16-bit video at 25 frames per second. Each test writes inside a scope so that the
 * writer's destruction finishes the file before decodeFrames or ffprobe reads it. WRDIANSHI takes
 * a picture, a width and a height, and a repeat count. The first frame fixes the file's size,
 * later frames of another size are dropped, and counts below one add nothing. Calling setFileName
 * again finishes the current file and starts the next one. Paths that cannot be written leave no
 * file behind.
 */
#include "native/WRDIAN.h"

#include "native/tests/AviCheck.h"
#include "native/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace pixwright;
using namespace pixwright::test;

namespace {

// The frame counts are 1 + 125 + 1 = 127. The second and third calls pass the frame's own size,
// while the first passes 0 x 0.
TEST(WRDIAN, FfprobeSeesUncompressedSixteenBitVideoAtTwentyFive) {
    TempFolder tmp;
    const auto avi = tmp.path / "show.avi";
    {
        WRDIAN writer;
        writer.setFileName(avi.string());
        WorkBuffer a = numbered(352, 288, 1), b = numbered(352, 288, 2);
        writer.WRDIANSHI(a.view(), 0, 0, 1);
        writer.WRDIANSHI(b.view(), 352, 288, 125);
        writer.WRDIANSHI(a.view(), 352, 288, 1);
    }
    const std::string info =
        run("ffprobe -v error -select_streams v:0 -show_entries "
            "stream=codec_name,width,height,r_frame_rate,pix_fmt,nb_frames -of default=nw=1 " +
            quoted(avi));
    EXPECT_NE(info.find("codec_name=rawvideo"), std::string::npos) << info;
    EXPECT_NE(info.find("pix_fmt=rgb555le"), std::string::npos) << info;
    EXPECT_NE(info.find("width=352\nheight=288"), std::string::npos) << info;
    EXPECT_NE(info.find("r_frame_rate=25/1"), std::string::npos) << info;
    EXPECT_NE(info.find("nb_frames=127"), std::string::npos) << info;
    // Samples sit at positions 0, 1 and 126: a still costs one frame of data.
    EXPECT_EQ(run("ffprobe -v error -show_entries packet=pts -of csv=p=0 " + quoted(avi)), "0\n1\n126\n");
    // Short recordings are plain AVI 1.0: one RIFF chunk, no OpenDML parts.
    const std::string kinds = run("head -c 100000 " + quoted(avi) + " | grep -c -a -e indx -e odml -e AVIX");
    EXPECT_EQ(kinds, "0\n");
}

// A still repeated 125 times must decode as 125 identical frames, even though its data is stored
// only once.
TEST(WRDIAN, RepeatedStillsDecodeFrameForFrame) {
    TempFolder tmp;
    const auto avi = tmp.path / "stills.avi";
    WorkBuffer first = numbered(352, 288, 100), second = noise(352, 288, 21), third = numbered(352, 288, 300);
    {
        WRDIAN writer;
        writer.setFileName(avi.string());
        writer.WRDIANSHI(first.view(), 0, 0, 1);
        writer.WRDIANSHI(second.view(), 0, 0, 125);
        writer.WRDIANSHI(third.view(), 0, 0, 1);
    }
    const auto frames = decodeFrames(avi, 352, 288);
    ASSERT_EQ(frames.size(), 127u);
    EXPECT_EQ(frames[0], expectedFrame(first));
    for (int k = 1; k <= 125; ++k)
        ASSERT_EQ(frames[k], expectedFrame(second)) << "frame " << k;
    EXPECT_EQ(frames[126], expectedFrame(third));
}

// The 320 x 240 frame does not match the 352 x 288 size set by the first frame, so it is dropped.
// The last frame's count of 2 fills positions 1 and 2.
TEST(WRDIAN, FramesOfAnotherSizeAreSkipped) {
    TempFolder tmp;
    const auto avi = tmp.path / "sizes.avi";
    WorkBuffer first = numbered(352, 288, 1), small = numbered(320, 240, 2), last = numbered(352, 288, 3);
    {
        WRDIAN writer;
        writer.setFileName(avi.string());
        writer.WRDIANSHI(first.view(), 0, 0, 1);
        writer.WRDIANSHI(small.view(), 320, 240, 1);
        writer.WRDIANSHI(last.view(), 0, 0, 2);
    }
    const auto frames = decodeFrames(avi, 352, 288);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frameNumber(frames[0]), 1);
    EXPECT_EQ(frameNumber(frames[1]), 3);
    EXPECT_EQ(frameNumber(frames[2]), 3);
}

// A 33-pixel row at 16 bits is 66 bytes and has to be padded in the file; the decoded frames must
// still match pixel for pixel. The counts 0 and -5 add nothing, so the file holds the two frames
// of a and one of b.
TEST(WRDIAN, OddWidthsArePaddedRowsAndCountsBelowOneAddNothing) {
    TempFolder tmp;
    const auto avi = tmp.path / "odd.avi";
    WorkBuffer a = noise(33, 7, 22), b = noise(33, 7, 23);
    {
        WRDIAN writer;
        writer.setFileName(avi.string());
        writer.WRDIANSHI(a.view(), 0, 0, 2);
        writer.WRDIANSHI(b.view(), 0, 0, 0);
        writer.WRDIANSHI(b.view(), 0, 0, -5);
        writer.WRDIANSHI(b.view(), 0, 0, 1);
    }
    const auto frames = decodeFrames(avi, 33, 7);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], expectedFrame(a));
    EXPECT_EQ(frames[2], expectedFrame(b));
}

// Each file keeps its own frame size and frame count; the second file starts with b's frames only.
TEST(WRDIAN, ANewFileNameFinishesTheFirstFileAndStartsAnother) {
    TempFolder tmp;
    WorkBuffer a = numbered(64, 48, 5), b = numbered(80, 60, 6);
    {
        WRDIAN writer;
        writer.setFileName((tmp.path / "one.avi").string());
        writer.WRDIANSHI(a.view(), 0, 0, 3);
        writer.setFileName((tmp.path / "two.avi").string());
        writer.WRDIANSHI(b.view(), 0, 0, 2);
    }
    EXPECT_EQ(decodeFrames(tmp.path / "one.avi", 64, 48).size(), 3u);
    const auto two = decodeFrames(tmp.path / "two.avi", 80, 60);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(frameNumber(two[0]), 6);
}

// A missing name, a folder that does not exist and a device that fails every write must all leave
// the temporary folder empty, without throwing or crashing.
TEST(WRDIAN, UnwritablePathsWriteNothingAndNeverCrash) {
    TempFolder tmp;
    WorkBuffer a = numbered(352, 288, 1);
    {
        WRDIAN writer; // no file name at all
        writer.WRDIANSHI(a.view(), 0, 0, 1);
        WRDIAN missing;
        missing.setFileName((tmp.path / "no" / "such" / "folder.avi").string());
        missing.WRDIANSHI(a.view(), 0, 0, 1);
        missing.WRDIANSHI(a.view(), 0, 0, 1);
        WRDIAN full; // every write fails once the buffer is flushed
        full.setFileName("/dev/full");
        for (int k = 0; k < 200; ++k)
            full.WRDIANSHI(a.view(), 0, 0, 50);
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path));
}

} // namespace
