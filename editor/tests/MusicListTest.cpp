/*
 * Checks the album's music list. Files are added from a scratch folder into the album's store; a
 * file added twice is stored once with a use count of two, and it is deleted only when its last
 * item goes. Moves use positions counted from 1, clamp a target past the end and return 0 for a
 * missing item.
 */
#include "editor/core/MusicList.h"

#include "AlbumFixture.h"
#include "model/colMusic.h"

#include <QFile>
#include <QFileInfo>

namespace {

class MusicListTest : public AlbumFixture {
protected:
    QString source(const QString& name) {
        const QString path = sources.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(name.toUtf8()); // the content tells the files apart
        return path;
    }
    QString names() const {
        QStringList out;
        // colMusic may be null before any music is added, so the loop checks it first. Each item
        // shows as the first letter of its file name.
        for (int i = 1; album.colMusic() && i <= album.colMusic()->Count(); ++i)
            out << album.colMusic()->Item(i)->MusicFileName().left(1);
        return out.join("");
    }
};

TEST_F(MusicListTest, AddingCountsEachUseAndRemovingKeepsASharedFile) {
    QStringList problems;
    // Four paths give three items. The repeated a.mp3 is added again, and the missing file is
    // reported in problems instead.
    EXPECT_EQ(AddMusicFiles(album,
                            {source("a.mp3"), source("b.mid"), sources.filePath("a.mp3"),
                             sources.filePath("missing.wav")},
                            &problems),
              3);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("missing.wav"));
    EXPECT_EQ(names(), "aba");
    EXPECT_EQ(usage("a.mp3"), 2) << "the same file added twice is stored once, counted twice";
    EXPECT_EQ(MusicListRows(album), (QStringList{"a.mp3", "b.mid", "a.mp3"}));

    // Removing item 1 keeps a.mp3 in the store, because the third item, now the second, still uses
    // it.
    EXPECT_TRUE(RemoveMusic(album, 1));
    EXPECT_TRUE(QFileInfo::exists(mainAlbum("a.mp3"))) << "the third item still uses it";
    EXPECT_TRUE(RemoveMusic(album, 2));
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("a.mp3")));
    EXPECT_EQ(names(), "b");
    EXPECT_FALSE(RemoveMusic(album, 2));
    // An item whose file is gone stays in the list but shows no row.
    QFile::remove(mainAlbum("b.mid"));
    EXPECT_EQ(MusicListRows(album), QStringList());
}

TEST_F(MusicListTest, MovingTakesAnItemToItsPlace) {
    const struct {
        int position, target, reached;
        const char* order;
    } cases[] = {{1, 2, 2, "bacd"}, {2, 1, 1, "bacd"},  {4, 1, 1, "dabc"}, {2, 4, 4, "acdb"},
                 {2, 3, 3, "acbd"}, {3, 99, 4, "abdc"}, {1, 0, 1, "abcd"}, {5, 1, 0, "abcd"}};
    for (const auto& c : cases) {
        clsAlbum a;
        // Each case uses a fresh album in the fixture's folder. The loop at the end removes every
        // item, so the use counts start clean for the next case.
        a.setSavePath(folder());
        AddMusicFiles(a, {source("a.mp3"), source("b.mp3"), source("c.mp3"), source("d.mp3")});
        EXPECT_EQ(MoveMusic(a, c.position, c.target), c.reached) << c.position << "->" << c.target;
        QStringList order;
        for (int i = 1; i <= a.colMusic()->Count(); ++i)
            order << a.colMusic()->Item(i)->MusicFileName().left(1);
        EXPECT_EQ(order.join(""), c.order) << c.position << "->" << c.target;
        while (a.colMusic()->Count() > 0)
            RemoveMusic(a, 1);
    }
}

} // namespace
