// The Options dialog and its auto-save switches.
#include "WindowFixture.h"
#include "editor/core/Profile.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/frmOptions.h"
#include "editor/windows/frmTip.h"
#include "model/clsCategory.h"
#include "model/colPhoto.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the file's whole contents, or an empty array when it cannot be opened; the contents are
// used to compare the album file before and after an edit.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OptionsTest : public WindowFixture {
protected:
    // Writes to the AutoSave section, the section the Options dialog reads its six switches from.
    void store(const char* key, const char* value) { GB::WriteProfile("AutoSave", key, value); }
    // Finds the dialog's button box by the object name "buttons" and returns the requested
    // standard button.
    QPushButton* button(frmOptions& dialog, QDialogButtonBox::StandardButton which) {
        return dialog.findChild<QDialogButtonBox*>("buttons")->button(which);
    }
};

// "0" reads as unchecked, "2" as greyed, and values that are missing read as checked. Other stored
// text ("2x", "abc", an empty value) also shows as unchecked.
TEST_F(OptionsTest, BoxesShowTheStoredValuesAndOkWritesAllSix) {
    store("BackGround", "0");
    store("DisplayArea", "2");
    store("DelPhoto", "2x"); // no box value: unchecked
    store("ImportPhoto", "abc");
    store("DelCategory", "");
    // EditPhoto is not stored: on by default.
    frmOptions dialog(nullptr);
    const struct {
        int box;
        Qt::CheckState state;
    } shown[] = {{0, Qt::Unchecked}, {1, Qt::PartiallyChecked}, {2, Qt::Unchecked},
                 {3, Qt::Unchecked}, {4, Qt::Unchecked},        {5, Qt::Checked}};
    for (const auto& s : shown)
        EXPECT_EQ(dialog.chk(s.box)->checkState(), s.state) << "chk(" << s.box << ")";
    EXPECT_EQ(dialog.chk(4)->text(), QStringLiteral("Save album after Delete Category"));

    // OK writes each box's state as a number (unchecked 0, checked 1, greyed 2): BackGround was
    // clicked to "1", DisplayArea stays "2", and the unset EditPhoto is written as "1".
    QTest::mouseClick(dialog.chk(0), Qt::LeftButton); // unchecked -> checked
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    const struct {
        const char* key;
        const char* value;
    } written[] = {{"BackGround", "1"},  {"DisplayArea", "2"}, {"DelPhoto", "0"},
                   {"ImportPhoto", "0"}, {"DelCategory", "0"}, {"EditPhoto", "1"}};
    for (const auto& w : written)
        EXPECT_EQ(profile("AutoSave", w.key), QString::fromLatin1(w.value)) << w.key;
}

TEST_F(OptionsTest, CancelWritesNothing) {
    frmOptions dialog(nullptr);
    // A box is changed first, so the test shows that Cancel drops a real change. The fixture's
    // `profile` reports "<missing>" for any key never written.
    QTest::mouseClick(dialog.chk(3), Qt::LeftButton);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    for (const char* key :
         {"BackGround", "DisplayArea", "DelPhoto", "ImportPhoto", "DelCategory", "EditPhoto"})
        EXPECT_EQ(profile("AutoSave", key), QStringLiteral("<missing>")) << key;
}

TEST_F(OptionsTest, AGreyedSwitchKeepsTheMainWindowFromSaving) {
    const QString path = makeAlbum({"One"}, 2);
    // A greyed DelPhoto switch means deleting a photo must not save on its own.
    store("DelPhoto", "2");
    frmMain& w = openWindow(path);
    w.ClickNode("CAT1");
    const QByteArray before = fileBytes(path);
    w.TDB()->selectRow(0);
    // The deletion still changes the model (2 photos become 1), but the file bytes stay the same
    // and the window is marked modified, leaving the save to the user.
    w.DeleteSelectedPhotos();
    EXPECT_EQ(w.mCategory()->colPhoto()->Count(), 1);
    EXPECT_EQ(fileBytes(path), before) << "not saved after Delete Photo";
    EXPECT_TRUE(w.isWindowModified());
    closeWindow();
}

TEST_F(OptionsTest, TipsOpenOnlyWhileShowTipsReadsAsANumberOtherThanZero) {
    const struct {
        const char* value;
        bool shown;
    } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"2x", true}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        GB::WriteProfile("Current", "ShowTips", c.value);
        frmTip* tip = frmTip::create(nullptr, dir.filePath("none.txt"));
        EXPECT_EQ(tip != nullptr, c.shown) << '"' << c.value << '"';
        delete tip;
    }
}

} // namespace
