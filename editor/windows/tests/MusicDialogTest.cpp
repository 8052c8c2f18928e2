// The music list dialog over the album's music.
#include "WindowFixture.h"
#include "editor/windows/dlgMusic.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/colMusic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

class MusicDialogTest : public WindowFixture {
protected:
    // Writes `bytes` to a new file named `name` in the fixture's folder and returns its full path,
    // so a test can hand real files to the dialog's file prompt through `musicAnswer`.
    QString musicFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Collects the list's item texts from top to bottom, so a whole order can be compared in one
    // check, duplicates included.
    static QStringList rows(const dlgMusic& dialog) {
        QStringList out;
        for (int i = 0; i < dialog.Lst()->count(); ++i)
            out << dialog.Lst()->item(i)->text();
        return out;
    }
    // Presses a command button by index; as these tests use them, 0 closes the list, 1 moves up, 2
    // moves down, 3 adds, 4 deletes, 5 runs and 6 stops.
    void click(dlgMusic& dialog, int button) { QTest::mouseClick(dialog.cmd(button), Qt::LeftButton); }
    // Clicks the centre of the row's rectangle inside the viewport, so the dialog sees a real
    // mouse selection, as a user makes one.
    void select(dlgMusic& dialog, int row) {
        QListWidgetItem* item = dialog.Lst()->item(row);
        QTest::mouseClick(dialog.Lst()->viewport(), Qt::LeftButton, {},
                          dialog.Lst()->visualItemRect(item).center());
    }
};

TEST_F(MusicDialogTest, AddMoveAndDeleteChangeTheAlbumAtOnce) {
    const QString path = makeAlbum({"One"});
    frmMain& w = openWindow(path);
    // RefreshList fills the list from the window's album before the dialog is shown; the dialog
    // then edits that same album directly.
    dlgMusic dialog(&w, scripted());
    dialog.RefreshList(w.mAlbum());
    dialog.show();
    EXPECT_FALSE(dialog.cmd(4)->isEnabled()) << "nothing selected: no Delete";

    // One Add can take several files, and both rows are appended in the order they were given.
    musicAnswer = {musicFile("a.mp3", "first"), musicFile("b.wav", "second")};
    click(dialog, 3);
    // Adding a file that is already listed makes a second row, and the album folder then counts
    // two uses of `a.mp3`, one for each row.
    musicAnswer = {dir.filePath("a.mp3")}; // the same file again
    click(dialog, 3);
    EXPECT_EQ(rows(dialog), (QStringList{"a.mp3", "b.wav", "a.mp3"}));
    const QString folder = w.mAlbum().SavePath();
    EXPECT_EQ(albumfolder::UsageCount("a.mp3", folder), 2);

    select(dialog, 2);
    // The list row is 0-based but the active music index is 1-based, so row 2 is music 3.
    EXPECT_EQ(dialog.mActiveMusicIndex(), 3);
    EXPECT_TRUE(dialog.cmd(1)->isEnabled());
    EXPECT_FALSE(dialog.cmd(2)->isEnabled()) << "the last one cannot move down";
    // Moving up swaps the entry with the one above it, and the selection follows it: index 3
    // becomes 2.
    click(dialog, 1);
    EXPECT_EQ(rows(dialog), (QStringList{"a.mp3", "a.mp3", "b.wav"}));
    EXPECT_EQ(dialog.mActiveMusicIndex(), 2);

    click(dialog, 4); // delete the second a.mp3: the first still uses the file
    EXPECT_EQ(rows(dialog), (QStringList{"a.mp3", "b.wav"}));
    // The file stays in `MainAlbum` because the remaining row still uses it; only the usage count
    // drops from 2 to 1.
    EXPECT_TRUE(QFileInfo::exists(folder + "MainAlbum/a.mp3"));
    EXPECT_EQ(albumfolder::UsageCount("a.mp3", folder), 1);
    dialog.accept();
}

TEST_F(MusicDialogTest, TheMusicCommandSavesTheAlbumWhenTheListCloses) {
    const QString path = makeAlbum({"One"});
    frmMain& w = openWindow(path);
    musicAnswer = {musicFile("c.mid", "MThd")};
    // The Music command opens the dialog modally, so the clicks must run from a zero timer inside
    // the dialog's own event loop; Add then button 0 closes it, and `trigger()` returns only after
    // that.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlgMusic*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->cmd(3), Qt::LeftButton);
        QTest::mouseClick(dialog->cmd(0), Qt::LeftButton);
    });
    w.menuItem("mnuMusic")->trigger();
    // The album is reopened from disk to show that closing the list saved the added music; the
    // music collection is 1-based.
    clsAlbum saved;
    albumfile::openAlbumFile(saved, path);
    ASSERT_TRUE(saved.colMusic());
    ASSERT_EQ(saved.colMusic()->Count(), 1);
    EXPECT_EQ(saved.colMusic()->Item(1)->MusicFileName(), "c.mid");
    closeWindow();
}

TEST_F(MusicDialogTest, ADamagedPieceTriedOutSaysSoAndTheListGoesOn) {
    const QString path = makeAlbum({"One"});
    frmMain& w = openWindow(path);
    dlgMusic dialog(&w, scripted());
    dialog.RefreshList(w.mAlbum());
    // Neither file holds playable audio: one is 4096 filler bytes, and the other has only a short
    // header.
    musicAnswer = {musicFile("broken.mp3", QByteArray(4096, '\x55')), musicFile("broken.wav", "RIFF....WAVE")};
    click(dialog, 3);
    for (int row : {0, 1}) {
        // Messages are cleared for each row, so the count checks that exactly one message came
        // from this one try.
        messages.clear();
        select(dialog, row);
        click(dialog, 5); // Run
        // The 300 ms wait gives playback time to fail before Stop is pressed.
        QTest::qWait(300);
        click(dialog, 6); // Stop
        ASSERT_EQ(messages.size(), 1) << row;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The music file \"%1\" cannot be played")
                                               .arg(rows(dialog)[row])))
            << messages[0].toStdString();
        // After a failed run the dialog is not left in a playing state: Add stays enabled and both
        // rows remain.
        EXPECT_TRUE(dialog.cmd(3)->isEnabled()) << "nothing plays: the list can be changed";
    }
    EXPECT_EQ(rows(dialog), (QStringList{"broken.mp3", "broken.wav"}));
    dialog.accept();
}

} // namespace
