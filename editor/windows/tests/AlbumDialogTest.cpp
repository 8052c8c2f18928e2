// The album properties dialog, its folder chooser, and New and Properties through them.
#include "WindowFixture.h"
#include "editor/core/AlbumFields.h"
#include "editor/windows/DlgCurrenctDirectory.h"
#include "editor/windows/frmAlbum.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "editor/windows/CategoryTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Lists the expected field names in order; tests compare them with both the dialog's rows and the
// album's stored definitions.
const QStringList kStandard{"PhotoID", "Title", "Description", "Width", "Height", "File Date",
                            "File Length (KB)"};

class AlbumDialogTest : public WindowFixture {
protected:
    // Reads what the list shows, while fieldNames reads what the album stores, so a test can tell
    // a change on screen from a stored one.
    static QStringList rows(const frmAlbum& dialog) {
        QStringList out;
        for (int i = 0; i < dialog.lstField()->count(); ++i)
            out << dialog.lstField()->item(i)->text();
        return out;
    }
    static QStringList fieldNames(const clsAlbum& album) {
        QStringList out;
        for (const FieldDefinition& field : FieldDefinitions(album))
            out << field.name;
        return out;
    }
    static void selectField(frmAlbum& dialog, const QString& name) {
        dialog.tabs()->setCurrentIndex(1);
        const auto found = dialog.lstField()->findItems(name, Qt::MatchExactly);
        // A fatal assertion inside a helper only returns from the helper, so the calling test goes
        // on past a missing row.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QListWidget* list = dialog.lstField();
        // The row is clicked at its centre in viewport coordinates, so selection goes through the
        // same path as a user's click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    // Types into a box as a user does: click, the whole text selected, the new text, Tab.
    static void typeInto(QWidget* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        // Selecting everything first makes the typed text replace the old value instead of being
        // inserted into it.
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (auto* spin = qobject_cast<QSpinBox*>(box)) spin->selectAll();
        QTest::keyClicks(box, text);
        // The Tab moves focus away, which is where the tests below expect an edit to be checked
        // and committed.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // A dialog on its own, shown and active, on an album with one category of two photos.
    frmAlbum& openDialog(clsAlbum& album, const QString& savePath) {
        // The dialog is held by the fixture so that it outlives this helper; assigning again
        // destroys any earlier dialog.
        dialog = std::make_unique<frmAlbum>(nullptr, scripted());
        dialog->init(album, savePath);
        dialog->show();
        dialog->activateWindow();
        // EXPECT is used rather than ASSERT, because a fatal assertion cannot return from a
        // function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    std::unique_ptr<frmAlbum> dialog;
};

TEST_F(AlbumDialogTest, ANewAlbumGetsTheSevenStandardFieldsOnce) {
    frmMain& w = openWindow();
    // The folder is created before NewAlbum runs; the test expects it to be the folder NewAlbum
    // uses.
    newFolderAnswer = dir.filePath("fresh");
    QDir().mkpath(newFolderAnswer);
    w.NewAlbum();
    ASSERT_EQ(w.Mode(), 2);
    EXPECT_EQ(fieldNames(w.mAlbum()), kStandard);
    EXPECT_FALSE(FieldDefinitions(w.mAlbum())[0].visible) << "PhotoID is hidden";
    QStringList shown;
    // The script runs while AlbumProperties has the dialog open, so rows are captured before OK is
    // pressed.
    albumDialogScript = [&](frmAlbum& d) {
        shown = rows(d);
        EXPECT_FALSE(d.txtSavePath()->isEnabled()) << "the folder of an album is not changed here";
        EXPECT_FALSE(d.cmdBrowse()->isEnabled());
        EXPECT_EQ(d.txtAlbumName()->text(), "New One");
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    };
    w.AlbumProperties();
    // Seven rows, not fourteen: opening Properties on a new album must not append the standard
    // fields a second time.
    EXPECT_EQ(shown, kStandard) << "not added twice";
    EXPECT_EQ(fieldNames(w.mAlbum()), kStandard);
}

TEST_F(AlbumDialogTest, NewThroughTheRealDialogWithAFolderTheChooserMade) {
    frmMain& w = openWindow();
    // This swaps in the real modal runner, so the dialog blocks NewAlbum and has to be answered
    // from the timer below.
    w.prompts.runAlbumDialog = Prompts::dialogs().runAlbumDialog; // modal, as the user sees it
    // The trailing slash matches the form the chooser returns, so the Save Path text can be
    // compared with it directly.
    newFolderAnswer = dir.filePath("made/");
    QDir().mkpath(newFolderAnswer);
    // A zero-delay timer fires only once the modal dialog's own event loop runs, which is when
    // activeModalWidget is the dialog.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<frmAlbum*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->lblCreateDate()->text().contains('/')) << "today's date";
        EXPECT_GT(d->txtWidth()->value(), 0) << "the screen's size";
        typeInto(d->txtAlbumName(), "Holiday");
        QTest::mouseClick(d->cmdBrowse(), Qt::LeftButton);
        EXPECT_EQ(d->txtSavePath()->text(), newFolderAnswer);
        d->txtWidth()->setValue(800);
        d->txtHeight()->setValue(600);
        typeInto(d->txtAuthor(), "Ann");
        d->tabs()->setCurrentIndex(2);
        typeInto(d->txtHTTP(), "https://example.org");
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    });
    w.NewAlbum();
    ASSERT_EQ(w.Mode(), 2);
    clsAlbum saved;
    // The album is reopened from "album.vq2" in the chosen folder, to check what OK saved rather
    // than what is in memory.
    albumfile::openAlbumFile(saved, dir.filePath("made/album.vq2"));
    EXPECT_EQ(saved.AlbumName(), "Holiday");
    EXPECT_EQ(saved.Author(), "Ann");
    EXPECT_EQ(saved.AboutHTTP(), "https://example.org");
    EXPECT_EQ(saved.DesignScreenWidth(), 800.0f);
    EXPECT_EQ(saved.DesignScreenHeight(), 600.0f);
    EXPECT_EQ(fieldNames(saved), kStandard);
    // NewAlbum is expected to create the MainAlbum folder inside the chosen folder.
    EXPECT_TRUE(QFileInfo(dir.filePath("made/MainAlbum")).isDir());
    EXPECT_EQ(w.tvTreeView()->nodeByKey(CategoryTree::rootKey())->text(0), "Holiday");
}

TEST_F(AlbumDialogTest, OkChecksNameAndFolderAndKeepsTheDialogOpen) {
    clsAlbum album;
    frmAlbum& d = openDialog(album, {});
    const struct {
        const char* name;
        QString folder;
        const char* message;
    } cases[] = {{"", dir.path(), "Must input Album Name"},
                 {"A", "  ", "Must input Save Path"},
                 {"A", dir.filePath("not/there"), "Save Path is not validated path"},
                 {"A", dir.filePath("file.txt"), "Save Path is not validated path"}};
    // An existing plain file lets the last case check a path that exists but is not a folder.
    QFile(dir.filePath("file.txt")).open(QIODevice::WriteOnly);
    for (const auto& c : cases) {
        messages.clear();
        d.txtAlbumName()->setText(c.name);
        d.txtSavePath()->setText(c.folder);
        // Leaving the third tab current shows that a refused OK switches back to the first tab,
        // where the name and folder are.
        d.tabs()->setCurrentIndex(2);
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{c.message}) << c.message;
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.bolOKPress());
        EXPECT_EQ(d.tabs()->currentIndex(), 0);
        EXPECT_EQ(d.txtSavePath()->text(), c.folder) << "the typed folder is kept";
    }
    // Every case is refused, so the album must still have no name.
    EXPECT_TRUE(album.AlbumName().isEmpty()) << "nothing stored before OK";
}

TEST_F(AlbumDialogTest, AFieldNameWithADigitFirstIsRefusedAndKeepsTheFocus) {
    clsAlbum album;
    frmAlbum& d = openDialog(album, {});
    QTest::mouseClick(d.cmdAddField(), Qt::LeftButton);
    EXPECT_EQ(rows(d).last(), "New Field");
    // The seven standard fields fill rows 0 to 6, so the added field is row 7.
    EXPECT_EQ(d.lstField()->currentRow(), 7);
    QTest::mouseClick(d.cmdAddField(), Qt::LeftButton);
    EXPECT_EQ(rows(d).size(), 8) << "a second click selects the New Field there is";

    typeInto(d.txtFieldName(), "7days");
    EXPECT_EQ(messages, QStringList{"The first char can not be number!"});
    // After a refused name, focus stays in the name box so the user can correct it.
    EXPECT_EQ(QApplication::focusWidget(), d.txtFieldName());
    EXPECT_EQ(rows(d).last(), "New Field");

    QTest::keyClicks(d.txtFieldName(), "<Mood>");
    EXPECT_FALSE(d.txtFieldName()->text().contains('<')) << "'<' and '>' are refused as typed";
    typeInto(d.txtFieldName(), "Mood");
    EXPECT_EQ(rows(d).last(), "Mood");
    EXPECT_EQ(fieldNames(album).last(), "Mood");

    messages.clear();
    typeInto(d.txtFieldName(), "title");
    // "title" clashes with "Title", so the test expects name comparison to ignore case; the box
    // then goes back to "Mood".
    EXPECT_EQ(messages.size(), 1) << "a name another field has";
    EXPECT_EQ(rows(d).last(), "Mood");
    EXPECT_EQ(d.txtFieldName()->text(), "Mood");

    selectField(d, "Title");
    // The test expects standard fields such as Title to be locked, while Description can still be
    // deleted.
    EXPECT_FALSE(d.txtFieldName()->isEnabled());
    EXPECT_FALSE(d.cmdDeleteField()->isEnabled());
    selectField(d, "Description");
    EXPECT_TRUE(d.cmdDeleteField()->isEnabled());
}

TEST_F(AlbumDialogTest, SequenceAndAttributesChangeTheFieldAtOnce) {
    clsAlbum album;
    frmAlbum& d = openDialog(album, {});
    QTest::mouseClick(d.cmdAddField(), Qt::LeftButton);
    selectField(d, "Title");
    // Title is the second of the seven standard fields, so its sequence is 2.
    EXPECT_EQ(d.txtSequence()->value(), 2);
    // 99 is more than the eight fields, so the test expects it clamped to 8, which moves Title to
    // the last row.
    typeInto(d.txtSequence(), "99");
    EXPECT_EQ(rows(d).last(), "Title");
    EXPECT_EQ(fieldNames(album).last(), "Title");
    EXPECT_EQ(d.lstField()->currentItem()->text(), "Title");
    EXPECT_EQ(d.txtSequence()->value(), 8);
    QTest::keyClick(d.txtSequence(), Qt::Key_Down); // the arrows move at once
    // Down lowers the sequence from 8 to 7, so Title moves to row index 6 without a Tab.
    EXPECT_EQ(rows(d)[6], "Title");

    selectField(d, "New Field");
    QTest::mouseClick(d.optType(2), Qt::LeftButton);
    // On the box itself: the check box takes clicks on its box and caption only.
    QTest::mouseClick(d.chkVisible(), Qt::LeftButton, {}, QPoint(6, d.chkVisible()->height() / 2));
    typeInto(d.txtFieldWidth(), "1500");
    const FieldDefinition field = FieldDefinitions(album)[rows(d).indexOf("New Field")];
    // The third type button (index 2) is expected to give fldDate.
    EXPECT_EQ(field.type, enumFieldType::fldDate);
    EXPECT_FALSE(field.visible);
    EXPECT_EQ(field.width, 1500);

    // The confirmation is declined first, so the field must survive the first delete click.
    answerYes = false;
    QTest::mouseClick(d.cmdDeleteField(), Qt::LeftButton);
    EXPECT_EQ(messages.last(), "Are you sure to delete field New Field ?");
    EXPECT_TRUE(rows(d).contains("New Field"));
    answerYes = true;
    QTest::mouseClick(d.cmdDeleteField(), Qt::LeftButton);
    EXPECT_FALSE(rows(d).contains("New Field"));
    // After the delete the selection goes back to row 0.
    EXPECT_EQ(d.lstField()->currentRow(), 0);
}

TEST_F(AlbumDialogTest, CancelOnPropertiesLeavesTheAlbumAsItWas) {
    const QString path = makeAlbum({"One", "Two"}, 2);
    frmMain& w = openWindow(path);
    w.ClickNode("CAT1");
    // The whole serialised album is kept, so Cancel must undo added fields, renamed fields and the
    // new name alike.
    const QString before = w.mAlbum().ObjectString();
    albumDialogScript = [&](frmAlbum& d) {
        QTest::mouseClick(d.cmdAddField(), Qt::LeftButton);
        typeInto(d.txtFieldName(), "Mood");
        selectField(d, "Description");
        typeInto(d.txtFieldName(), "Caption");
        d.tabs()->setCurrentIndex(0);
        typeInto(d.txtAlbumName(), "Renamed");
        QTest::mouseClick(d.cmdCancel(), Qt::LeftButton);
    };
    w.AlbumProperties();
    EXPECT_EQ(w.mAlbum().ObjectString(), before);
    EXPECT_FALSE(w.isWindowModified());

    albumDialogScript = [&](frmAlbum& d) {
        QTest::mouseClick(d.cmdAddField(), Qt::LeftButton);
        typeInto(d.txtFieldName(), "Mood");
        d.tabs()->setCurrentIndex(0);
        typeInto(d.txtAlbumName(), "Renamed");
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    };
    w.AlbumProperties();
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_EQ(w.mAlbum().AlbumName(), "Renamed");
    EXPECT_EQ(fieldNames(w.mAlbum()).last(), "Mood");
    EXPECT_EQ(w.tvTreeView()->nodeByKey(CategoryTree::rootKey())->text(0), "Renamed");
    // The category opened before Properties is expected to show its photos again after OK.
    EXPECT_EQ(photoTitles(), (QStringList{"p0.bmp", "p1.bmp"})) << "the category open before is open again";
    EXPECT_TRUE(w.windowTitle().startsWith("Renamed"));
    // The file is reopened after the window closes, to check that the new field reached disk.
    closeWindow();
    clsAlbum saved;
    albumfile::openAlbumFile(saved, path);
    EXPECT_EQ(fieldNames(saved).last(), "Mood");
    clsCategory& one = *saved.colCategory()->Item(1);
    // Photos must be loaded before they can be read.
    one.LoadPhoto();
    // An empty value shows the photo has the new field.
    EXPECT_EQ(one.colPhoto()->Item(1)->getDescValue("Mood"), "") << "every photo has the new field";
}

TEST_F(AlbumDialogTest, BrowsingToAFolderWithSubfoldersAsksFirst) {
    clsAlbum album;
    frmAlbum& d = openDialog(album, {});
    QDir().mkpath(dir.filePath("busy/sub"));
    newFolderAnswer = dir.filePath("busy");
    // Declining the question leaves Save Path empty; accepting it takes the non-empty folder.
    answerYes = false;
    QTest::mouseClick(d.cmdBrowse(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The folder you selected is not an empty folder."));
    EXPECT_EQ(d.txtSavePath()->text(), "");
    answerYes = true;
    QTest::mouseClick(d.cmdBrowse(), Qt::LeftButton);
    EXPECT_EQ(d.txtSavePath()->text(), newFolderAnswer);
}

TEST_F(AlbumDialogTest, TheFolderChooserMakesANewFolderAndReturnsItWithASlash) {
    QDir().mkpath(dir.filePath("base"));
    DlgCurrenctDirectory chooser(nullptr, scripted());
    // The spaces around the path are expected to be trimmed.
    chooser.setstrCurrentDir("  " + dir.filePath("base") + " ");
    chooser.show();
    // selectedFolder has no trailing slash, while strCurrentDir has one, as checked below.
    EXPECT_EQ(chooser.selectedFolder(), dir.filePath("base"));
    textAnswers << "Trip";
    QTest::mouseClick(chooser.cmdNewFolder(), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(dir.filePath("base/Trip")).isDir());
    EXPECT_EQ(chooser.selectedFolder(), dir.filePath("base/Trip"));
    // A name with a path in it is refused with one message, and nothing is created inside or
    // beside the base folder.
    textAnswers << "../escape";
    QTest::mouseClick(chooser.cmdNewFolder(), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("base/escape")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape")));
    EXPECT_EQ(messages.size(), 1) << "a path is no folder name";
    QTest::mouseClick(chooser.cmdOK(), Qt::LeftButton);
    EXPECT_TRUE(chooser.bolOk());
    EXPECT_EQ(chooser.strCurrentDir(), dir.filePath("base/Trip/"));

    DlgCurrenctDirectory missing(nullptr, scripted());
    missing.setstrCurrentDir(dir.filePath("not/there"));
    // A folder that does not exist falls back to the home folder, with a slash added.
    EXPECT_EQ(missing.strCurrentDir(), QDir::homePath() + "/");
    missing.show();
    // Escape closes the chooser without OK, so bolOk stays false.
    QTest::keyClick(&missing, Qt::Key_Escape);
    EXPECT_FALSE(missing.bolOk());
}

} // namespace
