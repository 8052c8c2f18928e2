// AVI export as the recorder does it: every recorded step of the step runner and every
// still becomes frames of a real AVI file, centred on the frame, read back by ffprobe and
// ffmpeg.

#include "EffectTestSupport.h"
#include "native/tests/AviCheck.h"
#include "player/effects/AviFrameSink.h"
#include "player/effects/EffectRun.h"
#include "player/effects/clsMovie.h"

#include <QFile>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace pixwright::test;

std::uint16_t rgb555(QRgb p) {
    return std::uint16_t((qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | (qBlue(p) >> 3));
}

TEST(Recording, StepsAndStillsBecomeFramesCentredOnThePreview) {
    TempFolder folder;
    const std::filesystem::path avi = folder.path / "show.avi";
    TestProfile profile;
    clsMovie M;
    M.ProfilePath = profile.path();
    M.isVCD = true;
    // An album designed at 800 x 600 shows at 352 x 264 in the VCD frame.
    EffectPictures boxes =
        PrepareEffectPictures(testPicture(80, 60, 2), testPicture(80, 60, 1), QSize(352, 264));
    M.Random().seed(seedForMode(12, 0));
    AviFrameSink sink(QString::fromStdString(avi.string()), QSize(352, 288));
    EffectRun transition(M, "Mask", boxes);
    int written = 0;
    while (transition.step())
        if (transition.lastStep().record) written += sink.VCDCaiYang(boxes.objDest, 0);
    ASSERT_EQ(transition.error(), QString());
    ASSERT_EQ(written, 100) << "Mask takes 100 steps in AVI export";
    ASSERT_TRUE(sink.VCDCaiYang(boxes.objDest, 5)); // the still after the transition
    ASSERT_TRUE(sink.VCDCaiYang(boxes.objDest, 0)); // and one more frame
    const QImage last = boxes.objDest;
    ASSERT_TRUE(sink.Finish());
    const std::string probe =
        run("ffprobe -v error -select_streams v -show_entries stream=width,height,nb_frames "
            "-of csv=p=0 " +
            quoted(avi));
    EXPECT_EQ(probe, "352,288,226\n");
    const auto frames = decodeFrames(avi, 352, 288);
    ASSERT_EQ(frames.size(), 226u);
    const auto& still = frames[150];
    EXPECT_EQ(still[0], 0) << "black above the display";
    EXPECT_EQ(still[std::size_t(287) * 352], 0) << "black below the display";
    EXPECT_EQ(still[std::size_t(12) * 352 + 5], rgb555(last.pixel(5, 0)));
    EXPECT_EQ(still[std::size_t(275) * 352 + 351], rgb555(last.pixel(351, 263)));
}

// Whether the sink refuses, with its message, to record over `avi`: run as user nobody when
// this test runs as root, whom no folder refuses.
bool refusesToRecordOver(const std::filesystem::path& avi) {
    const auto attempt = [&] {
        AviFrameSink sink(QString::fromStdString(avi.string()), QSize(352, 288));
        sink.VCDCaiYang(QImage(352, 288, QImage::Format_RGB32), 2);
        sink.Finish();
        return sink.failed() && sink.error().contains("no new file can be made in its folder");
    };
    if (::geteuid() != 0) return attempt();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && attempt() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(Recording, AnAviInAFolderRefusingNewFilesIsNeverWrittenInPlace) {
    TempFolder folder;
    const std::filesystem::path shut = folder.path / "shut";
    const std::filesystem::path avi = shut / "old.avi";
    std::filesystem::create_directory(shut);
    std::ofstream(avi) << "the old recording";
    if (::geteuid() == 0) {
        // The file is nobody's to write, its folder root's alone.
        ASSERT_EQ(::chmod(folder.path.c_str(), 0755), 0);
        ASSERT_EQ(::chown(avi.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(shut.c_str(), 0755), 0);
    } else {
        ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);
    }
    EXPECT_TRUE(refusesToRecordOver(avi));
    ::chmod(shut.c_str(), 0755);
    std::ifstream in(avi);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "the old recording");
}

} // namespace
