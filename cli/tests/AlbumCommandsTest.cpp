// The album commands of the quoralis tool, run as a user runs them.
#include "cli/tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AlbumCommands : public ::testing::Test {
protected:
    // Each test starts from a new album of 352 by 288 made by the tool itself in a fresh temporary
    // folder, two levels deep, so "new" has to create the missing parent folders.
    void SetUp() override {
        folder = dir.path() + "/Trips/Rome";
        album = folder + "/album.vq2";
        ASSERT_EQ(
            quoralis({"new", folder, "--name", "Rome 2003", "--width", "352", "--height", "288"}).status, 0);
    }
    // Runs "info" and parses its standard output as JSON; a failed run is reported but returns an
    // empty object, so the checks after it fail instead of crashing.
    QJsonObject info() {
        const ToolRun r = quoralis({"info", album});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    // Removed with everything in it when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir dir;
    QString folder;
    QString album;
};

} // namespace

// Checks both the folders "new" makes and the seven standard fields it writes, in order.
TEST_F(AlbumCommands, NewMakesTheFoldersAndTheStandardFields) {
    EXPECT_TRUE(QDir(folder + "/MainAlbum").exists());
    EXPECT_TRUE(QDir(folder + "/ResultPicture").exists());
    const QJsonObject i = info();
    EXPECT_EQ(i["properties"]["AlbumName"].toString(), QStringLiteral("Rome 2003"));
    EXPECT_EQ(i["properties"]["DesignScreenWidth"].toDouble(), 352);
    QStringList names;
    for (const auto& f : i["fields"].toArray())
        names << f.toObject().value("name").toString();
    EXPECT_EQ(names, (QStringList{"PhotoID", "Title", "Description", "Width", "Height", "File Date",
                                  "File Length (KB)"}));
    // The first field, PhotoID, is written hidden.
    EXPECT_FALSE(i["fields"].toArray().at(0)["visible"].toBool());
    EXPECT_EQ(i["fields"].toArray().at(3)["type"].toInt(), 4);
    EXPECT_EQ(i["fields"].toArray().at(5)["width"].toDouble(), 2000);
}

TEST_F(AlbumCommands, NewNeverReplacesAnExistingAlbum) {
    const QByteArray before = readAll(album);
    const ToolRun r = quoralis({"new", folder, "--name", "Other"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("already holds an album"));
    EXPECT_EQ(readAll(album), before);
    // Exit status 2 marks arguments refused before any work: a missing name, a name with '<' or
    // '>', and a width that is not a number.
    EXPECT_EQ(quoralis({"new", dir.path() + "/x"}).status, 2); // no name
    EXPECT_EQ(quoralis({"new", dir.path() + "/y", "--name", "a<b>"}).status, 2);
    EXPECT_EQ(quoralis({"new", dir.path() + "/z", "--name", "z", "--width", "wide"}).status, 2);
}

TEST_F(AlbumCommands, AddCategoryAndFieldSaveTheAlbum) {
    // The surrounding spaces are trimmed, so the category is stored as "Forum".
    EXPECT_EQ(quoralis({"add-category", album, "  Forum  "}).status, 0);
    EXPECT_EQ(quoralis({"add-field", album, "Place", "--type", "date", "--hidden"}).status, 0);
    const QJsonObject i = info();
    ASSERT_EQ(i["categories"].toArray().size(), 1);
    EXPECT_EQ(i["categories"].toArray().at(0)["CategoryName"].toString(), QStringLiteral("Forum"));
    // Laid out as the editor's New Category lays it out.
    EXPECT_EQ(i["categories"].toArray().at(0)["DisplayArea"]["W"].toDouble(), 0.96);
    EXPECT_EQ(i["categories"].toArray().at(0)["CountPhoto"].toInt(), 0);
    // A new field is added after the standard ones, so it is the last in the list.
    const QJsonObject place = i["fields"].toArray().last().toObject();
    EXPECT_EQ(place["name"].toString(), QStringLiteral("Place"));
    EXPECT_FALSE(place["visible"].toBool());
    EXPECT_EQ(place["type"].toInt(), 3);
}

TEST_F(AlbumCommands, CategoriesAreRenamedMovedAndDeleted) {
    for (const char* name : {"Forum", "Baths", "Walls"})
        ASSERT_EQ(quoralis({"add-category", album, name}).status, 0);
    const QString photo = dir.path() + "/p.bmp";
    QImage(8, 8, QImage::Format_RGB32).save(photo);
    ASSERT_EQ(quoralis({"import", album, "Baths", photo}).status, 0);
    auto names = [&] {
        QStringList out;
        for (const auto& c : info()["categories"].toArray())
            out << c.toObject().value("CategoryName").toString();
        return out;
    };

    // The category is found by name without regard to case ("forum" finds "Forum"), and the new
    // name is trimmed.
    EXPECT_EQ(quoralis({"rename-category", album, "forum", "  Forum Romanum "}).status, 0);
    EXPECT_EQ(quoralis({"move-category", album, "Walls", "1"}).status, 0);
    // Trace: after the moves the order goes Forum Romanum, Baths, Walls, then Walls, Forum
    // Romanum, Baths; "2" picks Forum Romanum by position and 99 puts it last, giving Walls,
    // Baths, Forum Romanum.
    EXPECT_EQ(quoralis({"move-category", album, "2", "99"}).status, 0) << "a number names a position";
    EXPECT_EQ(names(), (QStringList{"Walls", "Baths", "Forum Romanum"}));
    const ToolRun deleted = quoralis({"delete-category", album, "Baths"});
    EXPECT_EQ(deleted.status, 0) << deleted.err.toStdString();
    EXPECT_EQ(names(), (QStringList{"Walls", "Forum Romanum"}));
    // Deleting a category also removes the stored picture of its photo from MainAlbum.
    EXPECT_EQ(QDir(folder + "/MainAlbum").entryList({"p*.bmp"}, QDir::Files), QStringList())
        << "the photo's stored file went with it";

    // Each refusal is checked against the bytes of the album file, so a refused command must not
    // save at all.
    const QByteArray before = readAll(album);
    const struct {
        QStringList args;
        int status;
    } refused[] = {
        {{"rename-category", album, "Nowhere", "X"}, 1}, {{"rename-category", album, "Walls", "  "}, 2},
        {{"rename-category", album, "Walls", "a>b"}, 2}, {{"move-category", album, "Walls", "first"}, 2},
        {{"move-category", album, "Walls", "0"}, 2},     {{"delete-category", album, "Baths"}, 1},
    };
    for (const auto& r : refused)
        EXPECT_EQ(quoralis(r.args).status, r.status) << r.args.join(' ').toStdString();
    EXPECT_EQ(readAll(album), before);
}

TEST_F(AlbumCommands, SetChangesOnlyThePropertiesGiven) {
    // This call holds '<' in --description, so it is refused as a whole and none of its other
    // values are stored.
    const ToolRun set = quoralis({"set", album, "--author", "Ann", "--width", "352", "--height", "288",
                                  "--info", "(c) 2026", "--description", "a<b"});
    ASSERT_EQ(set.status, 2) << "'<' cannot be stored";
    ASSERT_EQ(quoralis({"set", album, "--author", "Ann", "--width", "640", "--info", "(c) 2026"}).status, 0);
    const QJsonObject p = info()["properties"].toObject();
    EXPECT_EQ(p["AlbumName"].toString(), QStringLiteral("Rome 2003")) << "not given, not changed";
    EXPECT_EQ(p["Author"].toString(), QStringLiteral("Ann"));
    EXPECT_EQ(p["AboutInfo"].toString(), QStringLiteral("(c) 2026"));
    // Only the width is given on the second call; the height keeps the 288 the fixture set.
    EXPECT_EQ(p["DesignScreenWidth"].toDouble(), 640);
    EXPECT_EQ(p["DesignScreenHeight"].toDouble(), 288);

    const QByteArray before = readAll(album);
    for (const QStringList& bad : {QStringList{"--name", "  "}, QStringList{"--width", "0"},
                                   QStringList{"--height", "tall"}, QStringList{"--width", "40000"}})
        EXPECT_EQ(quoralis(QStringList{"set", album} + bad).status, 2) << bad.join(' ').toStdString();
    EXPECT_EQ(readAll(album), before);
}

// Files of any content will do, since only their names and order are checked.
TEST_F(AlbumCommands, MusicIsAddedListedMovedAndRemoved) {
    QStringList files;
    for (const char* name : {"one.mp3", "two.wav"}) {
        files << dir.path() + "/" + name;
        QFile f(files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    EXPECT_EQ(quoralis(QStringList{"music", album, "add"} + files).status, 0);
    EXPECT_EQ(quoralis({"music", album, "add", files[0]}).status, 0);
    // Trace: after adding one, two and then one again the list is one, two, one; moving entry 3 to
    // position 1 gives one, one, two, and removing entry 2 then leaves one, two.
    EXPECT_EQ(quoralis({"music", album, "move", "3", "1"}).status, 0);
    EXPECT_EQ(quoralis({"music", album, "list"}).out, "one.mp3\none.mp3\ntwo.wav\n");
    EXPECT_EQ(quoralis({"music", album, "remove", "2"}).status, 0);
    EXPECT_EQ(quoralis({"music", album, "list"}).out, "one.mp3\ntwo.wav\n");
    const QByteArray before = readAll(album);
    const struct {
        QStringList args;
        int status;
    } refused[] = {{{"music", album, "remove", "9"}, 1},
                   {{"music", album, "remove", "0"}, 2},
                   {{"music", album, "move", "1"}, 2},
                   {{"music", album, "play"}, 2},
                   {{"music", album, "add", dir.path() + "/none.mp3"}, 1}};
    for (const auto& r : refused)
        EXPECT_EQ(quoralis(r.args).status, r.status) << r.args.join(' ').toStdString();
    EXPECT_EQ(readAll(album), before);
}

TEST_F(AlbumCommands, FieldsAreRenamedMovedChangedAndDeleted) {
    ASSERT_EQ(quoralis({"add-field", album, "Place"}).status, 0);
    // Trace: Place is added last and renamed Town (matched without regard to case), moved to
    // position 1, then Title goes to 99, which puts it after all the others; that is the order the
    // listing expects.
    EXPECT_EQ(quoralis({"field", album, "rename", "place", "Town"}).status, 0);
    EXPECT_EQ(quoralis({"field", album, "move", "Town", "1"}).status, 0);
    EXPECT_EQ(quoralis({"field", album, "set", "Town", "--width", "1200", "--type", "long", "--hidden"}).status, 0);
    EXPECT_EQ(quoralis({"field", album, "move", "Title", "99"}).status, 0);
    const ToolRun listed = quoralis({"field", album, "list"});
    EXPECT_EQ(listed.status, 0);
    // Each line of "field list" is name, type, width and visibility, separated by tabs.
    EXPECT_EQ(listed.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{"Town\tlong\t1200\thidden", "PhotoID\tstring\t2000\thidden",
                           "Description\tstring\t2000\tvisible", "Width\tsingle\t2000\tvisible",
                           "Height\tsingle\t2000\tvisible", "File Date\tdate\t2000\tvisible",
                           "File Length (KB)\tsingle\t2000\tvisible", "Title\tstring\t2000\tvisible"}));
    EXPECT_EQ(quoralis({"field", album, "delete", "Town"}).status, 0);
    // Seven fields are back after Town is deleted.
    EXPECT_EQ(info()["fields"].toArray().size(), 7);

    const QByteArray before = readAll(album);
    const struct {
        QStringList args;
        int status;
        const char* message;
    } refusals[] = {{{"field", album, "rename", "Title", "Name"}, 1, "cannot be renamed"},
                    {{"field", album, "delete", "File Date"}, 1, "cannot be deleted"},
                    {{"field", album, "rename", "Description", "7days"}, 1, "can not be number"},
                    {{"field", album, "rename", "Description", "width"}, 1, "already"},
                    {{"field", album, "delete", "Nothing"}, 1, "no field"},
                    {{"field", album, "move", "Title", "0"}, 2, "position"},
                    {{"field", album, "set", "Title", "--width", "-5"}, 2, "--width"},
                    {{"field", album, "set", "Title", "--visible", "--hidden"}, 2, "exclude"},
                    {{"field", album, "paint", "Title"}, 2, "the action is"},
                    {{"add-field", album, "2nd"}, 2, "can not be number"}};
    for (const auto& r : refusals) {
        const ToolRun run = quoralis(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
    EXPECT_EQ(readAll(album), before);
}

TEST_F(AlbumCommands, RefusalsFailWithAMessageAndChangeNothing) {
    const QByteArray before = readAll(album);
    // "title" matches the standard field Title without regard to case, and the message passes on
    // the model's own error text.
    const ToolRun dup = quoralis({"add-field", album, "title"});
    EXPECT_EQ(dup.status, 1);
    EXPECT_TRUE(dup.err.contains("AddNewField(title,True,1):title is exist!")) << dup.err.toStdString();
    EXPECT_EQ(quoralis({"add-category", album, "   "}).status, 2);
    EXPECT_EQ(quoralis({"add-field", album, "X", "--type", "colour"}).status, 2);
    EXPECT_EQ(readAll(album), before);
    // A missing album is a failure (1); "resave" with no path at all is a bad argument (2).
    EXPECT_EQ(quoralis({"info", folder + "/missing.vq2"}).status, 1);
    EXPECT_EQ(quoralis({"resave"}).status, 2);
}

TEST_F(AlbumCommands, ResaveGivesBackTheSameBytes) {
    const QString out = dir.path() + "/out.vq2";
    const QString golden = dir.path() + "/golden.vq2";
    // The golden album is resaved from a copy so its bytes stay as they are and can be compared
    // with the output.
    QFile::copy(QStringLiteral(GOLDEN_ALBUM), golden);
    EXPECT_EQ(quoralis({"resave", golden, out}).status, 0);
    EXPECT_EQ(readAll(out), readAll(QStringLiteral(GOLDEN_ALBUM)));
    const QByteArray before = readAll(album);
    // Saving an album over itself must not change a single byte either.
    EXPECT_EQ(quoralis({"resave", album}).status, 0);
    EXPECT_EQ(readAll(album), before);
}

TEST_F(AlbumCommands, ExportVideoRefusesABadSizeOrRateBeforeAnyWorkAndWritesAWholeVideo) {
    const QString out = dir.path() + "/show.mp4";
    // Every bad size, rate or quality is refused with 2 and a message before the output file is
    // created.
    for (const QStringList& bad : {QStringList{"--size", "1921x1080"}, QStringList{"--size", "big"},
                                   QStringList{"--fps", "26"}, QStringList{"--fps", "x"},
                                   QStringList{"--quality", "60"}}) {
        const ToolRun r = quoralis(QStringList{"export-video", album, out} + bad);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
    // An empty album: the background alone, one still.
    const ToolRun r = quoralis({"export-video", album, out, "--size", "320x240", "--static"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("without sound")) << r.out.toStdString();
    QProcess ffprobe;
    // ffprobe reports the codec and width of the first video stream; "h264,320" shows a whole,
    // readable video of the requested width.
    ffprobe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width",
                              "-of", "csv=p=0", out});
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed(), "h264,320");
}
