/*
 * Tests the album's field definitions: the seven standard fields, which of them cannot be renamed
 * or deleted, the rules for field names, renames and deletes reaching the photos, and moving a
 * field to a position.
 */
#include "editor/core/AlbumFields.h"

#include "AlbumFixture.h"

namespace {

class AlbumFieldsTest : public AlbumFixture {
protected:
    QStringList names() const {
        QStringList out;
        for (const FieldDefinition& field : FieldDefinitions(album))
            out << field.name;
        return out;
    }
};

TEST_F(AlbumFieldsTest, TheStandardFieldsComeInOrderAndTheProtectedOnesStay) {
    const QList<FieldDefinition> fields = FieldDefinitions(album);
    ASSERT_EQ(names(), (QStringList{"PhotoID", "Title", "Description", "Width", "Height", "File Date",
                                    "File Length (KB)"}));
    EXPECT_FALSE(fields[0].visible);
    EXPECT_EQ(fields[5].type, enumFieldType::fldDate);
    EXPECT_EQ(fields[3].width, 2000);
    // Names are matched whatever their case and surrounding blanks, so "title" and " File Date "
    // still find protected fields; of the standard fields only Description can change.
    for (const char* name : {"PhotoID", "title", " File Date ", "Width", "Height", "File Length (KB)"}) {
        EXPECT_FALSE(RenameField(album, name, "Other").isEmpty()) << name;
        EXPECT_FALSE(DeleteField(album, name).isEmpty()) << name;
    }
    EXPECT_EQ(RenameField(album, "description", "Caption"), "");
    EXPECT_EQ(names()[2], "Caption");
}

TEST_F(AlbumFieldsTest, NamesThatCannotBeFieldNamesAreRefused) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"7days", false}, {" 0x", false}, {"", false}, {"  ", false}, {"a<b", false},
                 {"b>", false},    {"days7", true}, {"Été", true}, {"New Field", true}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldNameProblem(QString::fromUtf8(c.name)).isEmpty(), c.accepted) << c.name;
    EXPECT_EQ(FieldNameProblem("7days"), "The first char can not be number!");
    EXPECT_EQ(RenameField(album, "Description", "9 lives"), "The first char can not be number!");
    EXPECT_FALSE(RenameField(album, "Description", "TITLE").isEmpty()) << "taken, whatever the case";
    // Renaming to the same name in another case counts as nothing to do, so the field keeps its
    // old spelling.
    EXPECT_EQ(RenameField(album, "Description", "DESCRIPTION"), "") << "the same name: nothing to do";
    EXPECT_EQ(names()[2], "Description");
}

TEST_F(AlbumFieldsTest, ARenameReachesEveryPhotoAndADeleteRemovesTheValues) {
    clsCategory& category = addCategory("One");
    clsPhoto& photo = addPicturePhoto(category, storePicture("a.bmp", Qt::red));
    photo.AddNewDesc("Description", "by the sea");
    // The new field comes eighth, after the seven standard ones; asking again gives back the same
    // field instead of a second.
    EXPECT_EQ(AddNewFieldEntry(album), 8);
    EXPECT_EQ(AddNewFieldEntry(album), 8) << "a second New Field is the same one";
    EXPECT_EQ(RenameField(album, "Description", "Caption"), "");
    EXPECT_EQ(photo.getDescValue("Caption"), "by the sea");
    EXPECT_EQ(DeleteField(album, "caption"), "");
    EXPECT_FALSE(names().contains("Caption"));
    EXPECT_EQ(SetFieldAttributes(album, "New Field", false, 1500, enumFieldType::fldLong), "");
    const FieldDefinition changed = FieldDefinitions(album).back();
    EXPECT_EQ(changed.name, "New Field");
    EXPECT_FALSE(changed.visible);
    EXPECT_EQ(changed.width, 1500);
    EXPECT_EQ(changed.type, enumFieldType::fldLong);
    EXPECT_FALSE(SetFieldAttributes(album, "None", true, 10, enumFieldType::fldLong).isEmpty());
}

TEST_F(AlbumFieldsTest, MovingPutsAFieldAtItsSequence) {
    const struct {
        const char* field;
        int position, reached;
        const char* order; // the first letters of the fields afterwards
    } cases[] = {{"Title", 1, 1, "TPDWHFFN"},  {"PhotoID", 3, 3, "TDPWHFFN"}, {"Title", 99, 8, "PDWHFFNT"},
                 {"New Field", 1, 1, "NPTDWHFF"}, {"Height", 0, 1, "HPTDWFFN"}, {"Width", 4, 4, "PTDWHFFN"},
                 {"Nothing", 2, 0, "PTDWHFFN"}};
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of the album, through its object string, with New
        // Field added, so moves do not pile up.
        clsAlbum a;
        a.setObjectString(album.ObjectString());
        AddNewFieldEntry(a);
        EXPECT_EQ(MoveField(a, c.field, c.position), c.reached) << c.field << " " << c.position;
        QString order;
        for (const FieldDefinition& field : FieldDefinitions(a))
            order += field.name.front();
        EXPECT_EQ(order, c.order) << c.field << " " << c.position;
    }
}

} // namespace
