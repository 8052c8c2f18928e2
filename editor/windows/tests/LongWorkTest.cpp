// The long runs of the main window: the result pictures before Play and Delete Category run
// off the window's thread, with progress and a Cancel that stops them at the next photo.
#include "WindowFixture.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/PhotoTable.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class LongWorkTest : public WindowFixture {
protected:
    // Counts the ticks of a 10 ms timer (standing for repaints and clicks) that come while the
    // run is on and the album commands are off, and presses Cancel once the progress bar
    // reaches `cancelAt`.
    void watch(frmMain& w, int cancelAt) {
        cancel = w.findChild<QPushButton*>("cmdCancel");
        ASSERT_NE(cancel, nullptr);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, &w] {
            if (w.pgb()->isVisible() && cancel->isVisible() && !w.menuItem("mnuPlay")->isEnabled() &&
                !w.menuItem("mnuDeleteCategory")->isEnabled() &&
                !w.menuItem("mnuImportPhotos")->isEnabled() && !w.tvTreeView()->isEnabled() &&
                !w.TDB()->isEnabled())
                ++ticksWhileLocked;
        });
        QObject::connect(w.pgb(), &QProgressBar::valueChanged, [this, cancelAt](int value) {
            if (value == cancelAt && cancel->isVisible()) QTest::mouseClick(cancel, Qt::LeftButton);
        });
        timer.start();
    }

    QPushButton* cancel = nullptr;
    QTimer timer;
    int ticksWhileLocked = 0;
};

TEST_F(LongWorkTest, TheResultPicturesBeforePlayCanBeCancelledAndStartNoPlayer) {
    const int photos = 40;
    frmMain& w = openWindow(makeAlbum({"Trips"}, photos));
    watch(w, 2);
    messages.clear();
    w.PlayAlbum();
    waitUntilIdle();
    timer.stop();
    EXPECT_GT(ticksWhileLocked, 0) << "the event loop did not run during the result pictures";
    EXPECT_TRUE(messages.isEmpty()) << "a cancel is no failure and starts no player: "
                                    << messages.join(" | ").toStdString();
    QStringList made = QDir(w.mAlbum().SavePath() + "ResultPicture").entryList(QDir::Files);
    made.removeAll(QStringLiteral("Backgroundpicture.jpg"));
    EXPECT_GE(made.size(), 2);
    EXPECT_LT(made.size(), photos) << "Cancel did not stop the result pictures";
    EXPECT_TRUE(w.menuItem("mnuPlay")->isEnabled());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(w.statusPanel(0)->text(), QStringLiteral("Status"));
    // The album was saved as far as the run got, and the window still has it whole.
    clsAlbum saved;
    albumfile::openAlbumFile(saved, w.albumFilePath());
    EXPECT_EQ(saved.CountPhoto(), photos);
    w.ClickNode("CAT1");
    EXPECT_EQ(w.TDB()->model()->rowCount(), photos);
}

TEST_F(LongWorkTest, CancelledDeleteCategoryKeepsItWithThePhotosNotReached) {
    const int photos = 150;
    frmMain& w = openWindow(makeAlbum({"Many", "Other"}, photos));
    w.ClickNode("CAT1");
    watch(w, 3);
    messages.clear();
    w.DeleteCategory();
    waitUntilIdle();
    timer.stop();
    EXPECT_GT(ticksWhileLocked, 0) << "the event loop did not run while the photos were removed";
    ASSERT_EQ(w.mAlbum().CountCategory(), 2) << "Cancel did not stop the removal";
    EXPECT_EQ(w.mActiveCategoryIndex(), 1);
    const int left = w.mCategory()->colPhoto()->Count();
    EXPECT_LE(left, photos - 3);
    EXPECT_GT(left, 0);
    EXPECT_EQ(w.TDB()->model()->rowCount(), left);
    EXPECT_EQ(photoTitles().value(left - 1), QStringLiteral("p%1.bmp").arg(left - 1)) << "last to first";
    EXPECT_TRUE(w.menuItem("mnuDeleteCategory")->isEnabled());
    // Saved as far as it got: the photos removed lost their stored files, the others kept them.
    clsAlbum saved;
    albumfile::openAlbumFile(saved, w.albumFilePath());
    EXPECT_EQ(saved.CountPhoto(), left);
    EXPECT_EQ(albumfolder::UsageCount(QStringLiteral("p%1.bmp").arg(left - 1), w.mAlbum().SavePath()), 1);
    EXPECT_EQ(albumfolder::UsageCount(QStringLiteral("p%1.bmp").arg(left), w.mAlbum().SavePath()), 0);
}

} // namespace

TEST_F(LongWorkTest, ExportVideoWorksInTheBackgroundAndItsCancelLeavesNoFile) {
    frmMain& w = openWindow(makeAlbum({"Trips"}, 6));
    videoSizeAnswer = QSize(320, 180);
    // Cancel once the video is under way (the result pictures come first).
    videoAnswer = dir.filePath("cancelled");
    watch(w, -1);
    const auto cancelDuringVideo = QObject::connect(w.pgb(), &QProgressBar::valueChanged, [&](int value) {
        if (value >= 2 && w.statusPanel(0)->text().startsWith("Export video") && cancel->isVisible())
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    messages.clear();
    w.menuItem("mnuExportVideo")->trigger();
    waitUntilIdle();
    QObject::disconnect(cancelDuringVideo);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("cancelled.mp4")));
    EXPECT_EQ(QDir(dir.path()).entryList({"*cancelled*"}, QDir::Files | QDir::Hidden), QStringList());

    videoAnswer = dir.filePath("trip");
    ticksWhileLocked = 0;
    w.menuItem("mnuExportVideo")->trigger();
    waitUntilIdle();
    timer.stop();
    EXPECT_EQ(messages, QStringList{"OK!"});
    EXPECT_GT(ticksWhileLocked, 0) << "the event loop did not run during the export";
    EXPECT_TRUE(w.menuItem("mnuExportVideo")->isEnabled());
    EXPECT_EQ(profile("LastOpenDir", "ExportVideo"), QDir(dir.path()).absolutePath());
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-show_streams", "-of", "json", dir.filePath("trip.mp4")});
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    const QJsonArray streams = QJsonDocument::fromJson(ffprobe.readAllStandardOutput())["streams"].toArray();
    ASSERT_EQ(streams.size(), 1) << "an album without music has no sound";
    EXPECT_EQ(streams[0]["codec_name"].toString(), "h264");
    EXPECT_EQ(streams[0]["width"].toInt(), 320);
}
