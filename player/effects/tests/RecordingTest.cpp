// AVI export: every recorded step and still becomes frames of a real AVI file, composed
// centred on the recorder's preview, read back by ffprobe and ffmpeg.

#include "EffectTestSupport.h"
#include "native/tests/AviCheck.h"
#include "player/effects/EffectDriver.h"
#include "player/effects/clsMovie.h"

#include <gtest/gtest.h>

namespace {

using namespace pixwright::test;

std::uint16_t rgb555(QRgb p) {
    return std::uint16_t((qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | (qBlue(p) >> 3));
}

TEST(Recording, StepsAndStillsBecomeFramesCentredOnThePreview) {
    TempFolder folder;
    const std::filesystem::path avi = folder.path / "show.avi";
    TestProfile profile;
    int composed = 0;
    {
        auto movie = std::make_unique<clsMovie>();
        clsMovie& M = *movie;
        M.ProfilePath = profile.path();
        M.isVCD = true;
        M.setRecorder(VcdRecorder{[&] { return QString::fromStdString(avi.string()); }, QSize(352, 288),
                                  [&](const QImage& frame) {
                                      ++composed;
                                      EXPECT_EQ(frame.size(), QSize(352, 288));
                                  }});
        // An album designed at 800 x 600 shows at 352 x 264 in the VCD frame.
        EffectPictures boxes =
            PrepareEffectPictures(testPicture(80, 60, 2), testPicture(80, 60, 1), QSize(352, 264));
        M.Random().seed(seedForMode(12, 0));
        const EffectRunResult result = RunEffectToEnd(M, "Mask", boxes);
        ASSERT_EQ(result.error, QString());
        ASSERT_EQ(result.recorded, 100);
        M.VCDCaiYang(boxes.objDest, 5); // the still after the transition
        M.VCDCaiYang(boxes.objDest, 0); // and one more frame
        const QImage last = boxes.objDest;
        movie.reset(); // finishes the file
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
    EXPECT_EQ(composed, 102);
}

TEST(Recording, NothingIsRecordedOutsideAviExportOrWithoutAPath) {
    TempFolder folder;
    const std::filesystem::path avi = folder.path / "none.avi";
    int asked = 0;
    {
        clsMovie M;
        M.setRecorder(VcdRecorder{[&] {
                                      ++asked;
                                      return QString();
                                  },
                                  QSize(352, 288),
                                  {}});
        const QImage display = testPicture(32, 24, 1);
        M.VCDCaiYang(display, 0); // not in AVI export
        EXPECT_EQ(asked, 0);
        M.isVCD = true;
        M.VCDCaiYang(display, 0); // no path yet: asked again next time
        M.VCDCaiYang(display, 0);
        EXPECT_EQ(asked, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(avi));
}

} // namespace
