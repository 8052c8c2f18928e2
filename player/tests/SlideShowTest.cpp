// The slide show window under the offscreen platform, over the demo album.
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "player/core/PlayerSession.h"
#include "player/windows/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SlideShow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        album = dir->path() + "/Demo Album/album.vq2";
        QProcess::execute(QUORALIS_BIN, {"demo", dir->path() + "/Demo Album"});
        QProcess::execute(QUORALIS_BIN, {"render", album, "--quiet"});
    }
    static void TearDownTestSuite() { delete dir; }

    void SetUp() override {
        ASSERT_TRUE(QFile::exists(album));
        profile = dir->path() + "/profile.ini";
        QFile::remove(profile);
        writeProfile("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=0\r\n"
                     "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=3\r\n"
                     "[Current]\r\nMusicOpen=0\r\n");
        session = std::make_unique<PlayerSession>(dir->path(), profile);
        session->gPlayMode = PlayMode::EditorPlay;
        ASSERT_TRUE(session->readAlbumFile(album));
        expected = expectedSequence();
    }

    void writeProfile(const QByteArray& text) {
        QFile f(profile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // The demo album has three categories, each with a front cover and four photos and no
    // back cover picture; the album has both covers. Per category, the result pictures of
    // its slides in order; element 0 holds the album covers.
    std::vector<QStringList> expectedSequence() {
        clsAlbum demo;
        albumfile::openAlbumFile(demo, album);
        const QString results = demo.SavePath() + "ResultPicture/";
        std::vector<QStringList> perCategory{{results + demo.FrontCover()->ResultPictureFileName(),
                                              results + demo.BackCover()->ResultPictureFileName()}};
        EXPECT_EQ(demo.colCategory()->Count(), 3);
        for (int c = 1; c <= 3; ++c) {
            clsCategory& category = *demo.colCategory()->Item(c);
            category.LoadPhoto();
            EXPECT_EQ(category.colPhoto()->Count(), 4);
            QStringList files{results + category.FrontCover()->ResultPictureFileName()};
            for (int k = 1; k <= 4; ++k)
                files << results + category.colPhoto()->Item(k)->ResultPictureFileName();
            perCategory.push_back(files);
        }
        return perCategory;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString album;
    QString profile;
    std::unique_ptr<PlayerSession> session;
    std::vector<QStringList> expected;
};

TEST_F(SlideShow, PlaysCoversAndCategoriesInOrderWrapsAndEndsOnTheBackCover) {
    ASSERT_EQ(expected.size(), 4u);
    frmMain show(*session);
    QStringList shown;
    QObject::connect(&show, &frmMain::pictureShown, [&](const QString& f) { shown << f; });
    bool closed = false;
    QObject::connect(&show, &frmMain::closed, [&] { closed = true; });
    show.resize(800, 600);
    show.show();

    // The album front cover, every category's front cover and photos in order, then the
    // first category again: 17 slides, each once (beyond the documented order, where a
    // category's first slide came twice, the second time as a transition to itself).
    QStringList order{expected[0][0]};
    for (std::size_t c = 1; c <= 3; ++c)
        order << expected[c];
    order << expected[1][0];
    ASSERT_EQ(order.size(), 17);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= order.size(); }, 60000))
        << shown.join('\n').toStdString();
    EXPECT_EQ(shown.mid(0, order.size()), order);

    // Auto play off: the tick stops; a click shows its slot at once, without a transition.
    show.setAutoPlay(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show.inTransition(); }, 10000));
    const qsizetype before = shown.size();
    QTest::qWait(300);
    EXPECT_EQ(shown.size(), before);
    const int category = show.mActiveCategoryIndex();
    QTest::mouseClick(show.thumbnail(1), Qt::LeftButton);
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.last(), expected[std::size_t(category)][1]);
    EXPECT_FALSE(show.inTransition());

    // Leaving shows the album back cover, then the window closes.
    QTest::keyClick(&show, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(shown.last(), expected[0][1]);
}

// Beyond the documented order on purpose: the album cover stays for its still before the first
// category's first slide, as in a recording, instead of giving way at once.
TEST_F(SlideShow, TheAlbumCoverKeepsItsStill) {
    writeProfile("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=2\r\n"
                 "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=3\r\n"
                 "[Current]\r\nMusicOpen=0\r\n");
    frmMain show(*session);
    QStringList shown;
    QElapsedTimer clock;
    QList<qint64> at;
    QObject::connect(&show, &frmMain::pictureShown, [&](const QString& f) {
        shown << f;
        at << clock.elapsed();
    });
    show.resize(800, 600);
    clock.start();
    show.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 2; }, 30000)) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[0], expected[0][0]);
    EXPECT_EQ(shown[1], expected[1][0]);
    // Two seconds of still, less what the next transition's own steps take.
    EXPECT_GE(at[1] - at[0], 1500) << "the album cover stood " << at[1] - at[0] << " ms";
}

// Beyond the documented panel on purpose: in mode 1 the panel goes once the pointer has been
// away from it for a while, so it does not stay over the picture; the top edge brings it back.
TEST_F(SlideShow, ThePanelGoesWhenThePointerLeavesItAndComesBackAtTheTopEdge) {
    frmMain show(*session);
    show.resize(800, 600);
    show.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    auto* panel = show.findChild<QFrame*>("fra");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());

    QCursor::setPos(panel->mapToGlobal(QPoint(20, 100)));
    QTest::qWait(3500);
    EXPECT_TRUE(panel->isVisible()) << "the panel went while the pointer was over it";

    QCursor::setPos(show.mapToGlobal(QPoint(600, 400)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isHidden(); }, 10000));

    QTest::mouseMove(show.displayBox(), QPoint(300, 10));
    EXPECT_TRUE(panel->isVisible());
}

// Beyond the documented order on purpose: leaving neither waits for the transition under way
// nor plays one to the back cover, and the back cover stands for less than the documented
// second, so Escape is answered within a second even in a 10-second fade.
TEST_F(SlideShow, EscapeDuringATransitionFinishesItAndLeavesWithinASecond) {
    writeProfile("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=0\r\n"
                 "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=200\r\n");
    frmMain show(*session);
    QStringList shown;
    QObject::connect(&show, &frmMain::pictureShown, [&](const QString& f) { shown << f; });
    bool closed = false;
    QObject::connect(&show, &frmMain::closed, [&] { closed = true; });
    show.resize(640, 480);
    show.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return show.inTransition(); }, 20000));
    const qsizetype before = shown.size();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&show, Qt::Key_Escape);
    // The album front cover arrives at once, then the back cover.
    EXPECT_FALSE(show.inTransition());
    ASSERT_EQ(shown.size(), before + 2) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[before], expected[0][0]);
    EXPECT_EQ(shown.last(), expected[0][1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(show.isVisible());
    EXPECT_EQ(shown.size(), before + 2) << "no slide tick more";
}

// Beyond the documented panel on purpose: the category list no longer holds the focus from
// the start, and Escape leaves from wherever the focus is, the open list included.
TEST_F(SlideShow, KeysGoToTheShowUntilTheCategoryListIsClickedAndEscapeLeavesFromIt) {
    writeProfile("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=60\r\n"
                 "[Blend]\r\nBlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)=3\r\n"
                 "[Current]\r\nMusicOpen=0\r\n");
    for (const bool listOpen : {true, false}) {
        SCOPED_TRACE(listOpen ? "the list open" : "the list closed");
        frmMain show(*session);
        bool closed = false;
        QObject::connect(&show, &frmMain::closed, [&] { closed = true; });
        show.resize(800, 600);
        show.show();
        show.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return show.mActiveCategoryIndex() == 1 && !show.inTransition(); }, 20000));
        auto* list = show.findChild<QComboBox*>("cboCategory");
        ASSERT_NE(list, nullptr);
        EXPECT_NE(QApplication::focusWidget(), list);
        // Keys as typed, delivered to whatever has the focus: none opens or moves the list.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(show.windowHandle(), key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(show.mActiveCategoryIndex(), 1);
        EXPECT_FALSE(closed);

        // Clicked, the list opens and takes the focus; one Escape leaves the show.
        QTest::mouseClick(list, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        if (!listOpen) {
            list->hidePopup();
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
            EXPECT_EQ(QApplication::focusWidget(), list);
        }
        QTest::keyClick(show.windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    }
}

TEST_F(SlideShow, RunsAtFullHdAndOnASmallScreen) {
    // Beyond the documented layout on purpose: the album fills the screen's height (or width)
    // in its own proportions, letterboxed, instead of being stretched on 1366 x 768 or left
    // at the design size in wide margins on 1920 x 1080.
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(640, 400)}) {
        frmMain show(*session);
        show.resize(size);
        show.show();
        QStringList shown;
        QObject::connect(&show, &frmMain::pictureShown, [&](const QString& f) { shown << f; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 2; }, 30000));
        const QSize display = show.displayBox()->size();
        const double design = session->gAlbum.DesignScreenWidth() / session->gAlbum.DesignScreenHeight();
        EXPECT_NEAR(double(display.width()) / display.height(), design, design * 0.01)
            << display.width() << "x" << display.height();
        EXPECT_TRUE(display.height() == size.height() || display.width() == size.width());
        EXPECT_LE(display.width(), size.width());
        EXPECT_EQ(show.displayBox()->geometry().center().x(), QRect(QPoint(), size).center().x());
        const QString shot =
            QDir::tempPath() + QString("/vistaro-%1x%2.png").arg(size.width()).arg(size.height());
        show.grab().save(shot);
        show.setAutoPlay(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !show.inTransition(); }, 10000));
    }
}

TEST_F(SlideShow, AMissingAlbumShowsTheBackgroundOnly) {
    PlayerSession empty(dir->path(), profile);
    empty.gPlayMode = PlayMode::EditorPlay;
    EXPECT_FALSE(empty.readAlbumFile(dir->path() + "/nothing here/album.vq2"));
    frmMain show(empty);
    show.resize(400, 300);
    show.show();
    QTest::qWait(1500);
    EXPECT_TRUE(show.shownFile().isEmpty());
    bool closed = false;
    QObject::connect(&show, &frmMain::closed, [&] { closed = true; });
    show.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
}

} // namespace
