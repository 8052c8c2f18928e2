// The show of an album played from its package: the screen saver run (mode 4) and the
// preview inside a host window (mode 5). The package is written by the export's own writer;
// the player folder gets its index the way the launcher places it.
#include "editor/export/WritePackage.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "player/core/PlayerSession.h"
#include "player/windows/ScrModule.h"
#include "player/windows/frmMain.h"
#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What a show did: the pictures it showed, and whether it has closed.
struct ShowWatch {
    explicit ShowWatch(frmMain& show) {
        QObject::connect(&show, &frmMain::pictureShown, [this](const QString& f) { shown << f; });
        QObject::connect(&show, &frmMain::closed, [this] { closed = true; });
    }
    QStringList shown;
    bool closed = false;
};

class PackagedShow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString album = dir->path() + "/Demo Album/album.vq2";
        QProcess::execute(QUORALIS_BIN, {"demo", dir->path() + "/Demo Album"});
        QProcess::execute(QUORALIS_BIN, {"render", album, "--quiet"});
        clsAlbum source;
        albumfile::openAlbumFile(source, album);
        package = dir->path() + "/Demo.scr";
        // A stand-in launcher and no other program files: the show reads only the album part.
        QDir(dir->path()).mkpath("programs");
        QFile launcher(dir->path() + "/programs/" + kLauncherFile);
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write("not a program\n");
        launcher.close();
        const PackageReport report = WritePackage(source, album, package, dir->path() + "/programs");
        ASSERT_TRUE(report.ok) << report.error.toStdString();

        const int fd = ::open(QFile::encodeName(package).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        playpackage::PackageHead head;
        const auto found = playpackage::readPackageHead(fd, head);
        ::close(fd);
        ASSERT_EQ(found, playpackage::HeadResult::Ok);
        dataStart = head.dataStart;
        QFile whole(package);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        ASSERT_TRUE(whole.seek(head.fileStart[playpackage::PackageIndex]));
        const QByteArray index = whole.read(head.fileLength[playpackage::PackageIndex]);
        playerFolder = dir->path() + "/" + playpackage::kPlayerFolder + "/";
        QDir().mkpath(playerFolder);
        QFile out(playerFolder + "MainPicFileInfo.ini");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(index), index.size());
    }
    static void TearDownTestSuite() { delete dir; }

    void SetUp() override {
        ASSERT_FALSE(package.isEmpty());
        const QString profile = dir->path() + "/profile.ini";
        QFile f(profile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=0\r\n"
                "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=3\r\n"
                "[Current]\r\nMusicOpen=0\r\n");
        f.close();
        session = std::make_unique<PlayerSession>(playerFolder, profile);
    }

    // A 10-second fade: what a request to leave must not wait for.
    void slowTransitions() {
        QFile f(session->profilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=0\r\n"
                "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=200\r\n"
                "[Current]\r\nMusicOpen=0\r\n");
    }

    void read(PlayMode mode) {
        session->gPlayMode = mode;
        ASSERT_TRUE(session->readExeAlbum(package, dataStart));
    }

    // The files copied out of the package and still there.
    static QStringList extracted() {
        QStringList files;
        for (const char* sub : {"ResultPicture", "MainAlbum"})
            files += QDir(playerFolder + sub).entryList(QDir::Files);
        return files;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString package;
    static inline QString playerFolder;
    static inline std::int64_t dataStart = 0;
    std::unique_ptr<PlayerSession> session;
};

TEST_F(PackagedShow, ScreenSaverCoversTheScreenAndAKeyOrClickEndsItOnTheDesktop) {
    for (const bool byKey : {true, false}) {
        read(PlayMode::ScreenSaver);
        ScrModule scr;
        frmMain show(*session);
        show.confirmExit = [&scr] { return scr.ConfirmScreenSaverExit(); };
        const ShowWatch watch(show);
        const QStringList& shown = watch.shown;
        const bool& closed = watch.closed;
        scr.SetUpScreenSaver(show);

        EXPECT_TRUE(show.isFullScreen());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        EXPECT_FALSE(show.findChild<QFrame*>("fra")->isVisible()) << "the panel starts hidden";
        // The album front cover arrives from the package.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
        EXPECT_TRUE(shown.first().startsWith(playerFolder + "ResultPicture/")) << shown.first().toStdString();
        EXPECT_FALSE(extracted().isEmpty());

        if (byKey)
            QTest::keyClick(&show, Qt::Key_Space);
        else
            QTest::mouseClick(show.displayBox(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000));
        // It ends on the screen it covered, gives the pointer back and takes its files along.
        EXPECT_EQ(shown.last(), QString());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(extracted(), QStringList());
    }
}

// Beyond the documented exit on purpose: a screen saver clears the screen at once, in the
// middle of a transition too, instead of finishing it, fading to the desktop and pausing.
TEST_F(PackagedShow, AKeyOrClickDuringATransitionClearsTheScreenSaverWithinAThirdOfASecond) {
    slowTransitions();
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "a key" : "a click");
        read(PlayMode::ScreenSaver);
        ScrModule scr;
        frmMain show(*session);
        show.confirmExit = [&scr] { return scr.ConfirmScreenSaverExit(); };
        const ShowWatch watch(show);
        scr.SetUpScreenSaver(show);
        ASSERT_TRUE(QTest::qWaitFor([&] { return show.inTransition(); }, 20000));
        QElapsedTimer clock;
        clock.start();
        if (byKey)
            QTest::keyClick(show.windowHandle(), Qt::Key_A);
        else
            QTest::mouseClick(show.displayBox(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.closed; }, 10000));
        EXPECT_LE(clock.elapsed(), 300);
        EXPECT_FALSE(show.isVisible());
        EXPECT_EQ(watch.shown.last(), QString()) << "it ends on the desktop it covered";
        EXPECT_EQ(extracted(), QStringList());
    }
}

// Beyond the documented exit on purpose, as in the editor's show: Escape finishes the
// transition under way at once, cuts to the back cover and leaves within a second.
TEST_F(PackagedShow, EscapeDuringATransitionLeavesAnExeAlbumWithinASecond) {
    slowTransitions();
    read(PlayMode::ExeAlbum);
    frmMain show(*session);
    const ShowWatch watch(show);
    ScrModule::coverScreen(show);
    ASSERT_TRUE(QTest::qWaitFor([&] { return show.inTransition(); }, 20000));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(show.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(show.inTransition());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.closed; }, 10000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(show.isVisible());
    ASSERT_GE(watch.shown.size(), 2);
    EXPECT_TRUE(watch.shown.last().startsWith(playerFolder + "ResultPicture/")) << "the album back cover";
    EXPECT_EQ(extracted(), QStringList());
}

TEST_F(PackagedShow, PreviewWithoutAReachableHostRunsInItsOwnWindowAndIgnoresClicksAndKeys) {
    read(PlayMode::Preview);
    ScrModule scr;
    frmMain show(*session);
    const ShowWatch watch(show);
    const QStringList& shown = watch.shown;
    const bool& closed = watch.closed;
    // No window has this id (and the offscreen platform reaches none).
    EXPECT_FALSE(scr.SetUpScreenSaver(show, 0x7ffffff0));
    show.resize(320, 240);
    show.show();
    // Transitions follow each other without stills; the panel never shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 4; }, 30000));
    QTest::mouseClick(show.displayBox(), Qt::LeftButton);
    QTest::mouseClick(show.displayBox(), Qt::RightButton);
    QTest::keyClick(&show, Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(show.findChild<QFrame*>("fra")->isVisible());
    show.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(extracted(), QStringList());
}

// Needs a real X server: ctest runs it under xvfb-run with the xcb platform.
TEST_F(PackagedShow, PreviewFillsItsHostFollowsItsSizeAndEndsWithIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    read(PlayMode::Preview);
    auto host = std::make_unique<QWidget>();
    host->resize(320, 240);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    ScrModule scr;
    frmMain show(*session);
    const ShowWatch watch(show);
    const QStringList& shown = watch.shown;
    const bool& closed = watch.closed;
    ASSERT_TRUE(scr.SetUpScreenSaver(show, quintptr(host->winId())));
    EXPECT_EQ(show.geometry(), QRect(0, 0, 320, 240));
    EXPECT_TRUE(show.windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(show.windowHandle()->parent(), nullptr);
    EXPECT_EQ(show.windowHandle()->parent()->winId(), host->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 2; }, 30000));

    host->resize(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return show.size() == QSize(400, 300); }, 5000))
        << show.width() << "x" << show.height();
    QTest::mouseClick(show.displayBox(), Qt::LeftButton);
    EXPECT_FALSE(closed);

    // The host goes, as the settings dialog or the screen saver daemon ends the preview.
    host.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(extracted(), QStringList());
}

// The player as its own process, the way a screen saver host runs it: it draws into the
// host's window and ends, taking its files along, when the host closes that window.
TEST_F(PackagedShow, PreviewPlayerEndsWithItsHostWindow) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    auto host = std::make_unique<QWidget>();
    host->resize(320, 240);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // The player reads its index from its own folder; its libraries stay where they were built.
    const QString player = playerFolder + "vistaro";
    QFile::remove(player);
    ASSERT_TRUE(QFile::copy(VISTARO_BIN, player));
    QProcess show;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", QFileInfo(VISTARO_BIN).absolutePath());
    env.insert("QT_QPA_PLATFORM", "xcb");
    show.setProcessEnvironment(env);
    show.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    show.start(player,
               {QString("/p %1*STARTLOC=%2*DATAFILE=%3").arg(host->winId()).arg(dataStart).arg(package)});
    ASSERT_TRUE(show.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !extracted().isEmpty(); }, 20000))
        << "the preview shows nothing";
    QTest::qWait(500);
    EXPECT_EQ(show.state(), QProcess::Running);

    host.reset();
    const bool ended = QTest::qWaitFor([&] { return show.state() == QProcess::NotRunning; }, 10000);
    if (!ended) show.kill();
    ASSERT_TRUE(ended) << "the preview outlived its host";
    EXPECT_EQ(show.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(extracted(), QStringList());
}

// The installed player as an XScreenSaver hack: the album file drawn into the window the
// daemon names in XSCREENSAVER_WINDOW, until the daemon's SIGTERM ends it.
TEST_F(PackagedShow, SaverHackDrawsTheAlbumInTheWindowTheDaemonNames) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet("background: rgb(0, 255, 0)");
    host->resize(320, 240);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QProcess show;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XSCREENSAVER_WINDOW", QString("0x%1").arg(host->winId(), 0, 16));
    show.setProcessEnvironment(env);
    show.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    show.start(VISTARO_BIN, {"--profile", session->profilePath(), "--saver", dir->path() + "/Demo Album/album.vq2"});
    ASSERT_TRUE(show.waitForStarted());
    // The host's green gives way to the show's pictures.
    const auto drawn = [&] {
        const QImage seen = host->screen()->grabWindow(host->winId()).toImage();
        return seen.pixelColor(160, 120) != QColor(0, 255, 0);
    };
    EXPECT_TRUE(QTest::qWaitFor(drawn, 20000)) << "the saver drew nothing in its window";
    EXPECT_EQ(show.state(), QProcess::Running);

    show.terminate();
    const bool ended = show.waitForFinished(10000);
    if (!ended) show.kill();
    ASSERT_TRUE(ended) << "SIGTERM did not end the saver";
    EXPECT_EQ(show.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(show.exitCode(), 0);
}

} // namespace
