// The category tree and the category commands.
#include "editor/windows/CategoryTree.h"

#include "WindowFixture.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/dlgCategoryDesc.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class CategoryTreeTest : public WindowFixture {
protected:
    // The iterator walks every item in tree order, so the keys come out root first and then each
    // category as shown.
    QStringList nodeKeys() {
        QStringList keys;
        for (QTreeWidgetItemIterator it(window->tvTreeView()); *it; ++it)
            keys << CategoryTree::nodeKey(*it);
        return keys;
    }
    // Positions start at 1, matching the keys CAT1, CAT2, and so on.
    QString categoryName(int position) {
        return window->mAlbum().colCategory()->Item(position)->CategoryName();
    }
};

TEST_F(CategoryTreeTest, ABlankNamedCategoryHasNoNodeAndTheKeysKeepTheirPositions) {
    frmMain& w = openWindow(makeAlbum({"A", "B", "C"}));
    w.mAlbum().colCategory()->Item(2)->setCategoryName("  ");
    w.refreshTV();
    // A blank name gets no node, and C keeps CAT3, so keys follow positions rather than visible
    // order.
    EXPECT_EQ(nodeKeys(), (QStringList{"rootAlbum", "CAT1", "CAT3"}));
    EXPECT_EQ(w.tvTreeView()->topLevelItem(0)->text(0), QStringLiteral("album"));
    w.mAlbum().setAlbumName("   ");
    w.refreshTV();
    EXPECT_EQ(w.tvTreeView()->topLevelItem(0)->text(0), QStringLiteral("Album")); // stored text 0
    w.ClickNode("CAT3");
    EXPECT_EQ(w.mActiveCategoryIndex(), 3);
    EXPECT_EQ(CategoryTree::nodeKey(w.tvTreeView()->currentItem()), QStringLiteral("CAT3"));
    EXPECT_TRUE(w.menuItem("mnuDeleteCategory")->isEnabled());
    w.ClickNode("rootAlbum");
    EXPECT_EQ(w.mActiveCategoryIndex(), 0);
    // The root is not a category, so the active index is 0 and delete is disabled.
    EXPECT_FALSE(w.menuItem("mnuDeleteCategory")->isEnabled());
}

TEST_F(CategoryTreeTest, TypedNamesCannotOpenATag) {
    frmMain& w = openWindow(makeAlbum({}));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"a<b", "a< b"}, {"a< b", "a< b"}, {"a<<b", "a< < b"}, {"  plain  ", "plain"}};
    int position = 0;
    for (const auto& c : cases) {
        textAnswers << c.typed;
        w.CreateCategory();
        // The rename is answered with the same text, so the same rule applies to renamed
        // categories.
        EXPECT_EQ(categoryName(++position), QString::fromLatin1(c.stored)) << c.typed;
        textAnswers << c.typed;
        w.RenameCategory();
        EXPECT_EQ(categoryName(position), QString::fromLatin1(c.stored)) << c.typed;
    }
    // A blank answer creates and renames nothing.
    textAnswers << "   ";
    w.CreateCategory();
    // Four categories were made, so the count stays at the value of position.
    EXPECT_EQ(w.mAlbum().CountCategory(), position);
}

TEST_F(CategoryTreeTest, CreateMakesTheNewCategoryActiveWithTheDefaultDisplayArea) {
    frmMain& w = openWindow(makeAlbum({"A", "B", "C"}));
    textAnswers << "D";
    w.CreateCategory();
    // The new category is added after A, B and C, so it is 4th and becomes active as CAT4.
    EXPECT_EQ(w.mActiveCategoryIndex(), 4);
    EXPECT_EQ(CategoryTree::nodeKey(w.tvTreeView()->currentItem()), QStringLiteral("CAT4"));
    clsCategory* c = w.mCategory();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isPhotoLoaded());
    // The test expects 2% margins on each side, hence the 0.96 width.
    EXPECT_FLOAT_EQ(c->DisplayArea_XPercent(), 0.02f);
    EXPECT_FLOAT_EQ(c->DisplayArea_WPercent(), 0.96f);
    EXPECT_FLOAT_EQ(c->Frame_WPercent(), 1.0f);
}

TEST_F(CategoryTreeTest, MovesStayInsideTheListAndKeepTheCategoryOpen) {
    frmMain& w = openWindow(makeAlbum({"A", "B", "C"}));
    const struct {
        const char* click;
        bool up;
        QStringList order;
        int active;
    } moves[] = {
        {"CAT1", true, {"A", "B", "C"}, 1},  // the first cannot go up
        {"CAT3", false, {"A", "B", "C"}, 3}, // the last cannot go down
        {"CAT1", false, {"B", "A", "C"}, 2},
        {"CAT3", true, {"B", "C", "A"}, 2},
    };
    for (const auto& m : moves) {
        w.ClickNode(m.click);
        m.up ? w.MoveCategoryUp() : w.MoveCategoryDown();
        EXPECT_EQ(w.mAlbum().getAllCategoryNameByIndex(), m.order) << m.click;
        EXPECT_EQ(w.mActiveCategoryIndex(), m.active) << m.click;
        EXPECT_EQ(w.mCategory(), w.mAlbum().colCategory()->Item(m.active).get());
        EXPECT_TRUE(w.mCategory()->isPhotoLoaded());
    }
}

TEST_F(CategoryTreeTest, DeletingTheOnlyCategoryLeavesTheRootAlone) {
    frmMain& w = openWindow(makeAlbum({"Only"}, 3));
    w.ClickNode("CAT1");
    const QString thumbnail = w.mCategory()->colPhoto()->Item(1)->ThumbnailPictureFileName();
    answerYes = false;
    // The confirmation is declined, so nothing is deleted on the first call.
    w.DeleteCategory();
    EXPECT_EQ(w.mAlbum().CountCategory(), 1);
    answerYes = true;
    w.DeleteCategory();
    // Pending events are processed before the checks below.
    waitUntilIdle();
    EXPECT_EQ(w.mAlbum().CountCategory(), 0);
    EXPECT_EQ(nodeKeys(), QStringList{"rootAlbum"});
    EXPECT_EQ(w.mActiveCategoryIndex(), 0);
    EXPECT_EQ(w.TDB()->model()->rowCount(), 0);
    // The deleted category's thumbnail is expected to be no longer in use in the album's folder.
    EXPECT_EQ(albumfolder::UsageCount(thumbnail, w.mAlbum().SavePath()), 0);
    EXPECT_TRUE(messages.contains("Are you sure to delete category \"Only\"?"));
}

TEST_F(CategoryTreeTest, PhotosDroppedOnAnotherCategoryAreCopied) {
    frmMain& w = openWindow(makeAlbum({"A", "B"}, 4));
    w.ClickNode("CAT1");
    const struct {
        const char* node;
        const char* text;
        int countInB;
    } drops[] = {
        {"CAT1", "#0#1", 0},      // its own category
        {"rootAlbum", "#0#1", 0}, // the root
        {"CAT2", "#0#3#9", 2},    // 9 names no photo
    };
    for (const auto& d : drops) {
        w.DropPhotosOnCategory(d.node, d.text);
        EXPECT_EQ(w.mAlbum().colCategory()->Item(2)->CountPhoto(), d.countInB) << d.node;
        // A drop must not change the category that is open.
        EXPECT_EQ(CategoryTree::nodeKey(w.tvTreeView()->currentItem()), QStringLiteral("CAT1"));
    }
    EXPECT_TRUE(w.tvTreeView()->acceptsDrop("CAT2"));
    EXPECT_FALSE(w.tvTreeView()->acceptsDrop("CAT1"));
    EXPECT_FALSE(w.tvTreeView()->acceptsDrop("rootAlbum"));
    w.ClickNode("CAT2");
    EXPECT_EQ(photoTitles(), (QStringList{"p0.bmp", "p3.bmp"}));
}

TEST_F(CategoryTreeTest, TheDescriptionDialogStoresOnOkOnly) {
    frmMain& w = openWindow(makeAlbum({"One"}));
    w.ClickNode("CAT1");
    // The dialog is modal: it is answered once it shows.
    auto answer = [](const QString& typed, QDialogButtonBox::StandardButton button) {
        // The dialog is modal, so a zero-delay timer answers it from inside its own event loop.
        QTimer::singleShot(0, [typed, button] {
            auto* dialog = qobject_cast<dlgCategoryDesc*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Category Description"));
            dialog->txtCategory()->setFocus();
            dialog->txtCategory()->selectAll();
            QTest::keyClicks(dialog->txtCategory(), typed);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttons")->button(button),
                              Qt::LeftButton);
        });
    };
    answer("Walls <b>", QDialogButtonBox::Cancel);
    w.EditDescription();
    // Cancel stores nothing and leaves the window unmodified.
    EXPECT_EQ(w.mCategory()->Description(), QString());
    EXPECT_FALSE(w.isWindowModified());
    answer("Walls <b>", QDialogButtonBox::Ok);
    w.EditDescription();
    // The description follows the same '<' rule as category names: "<b>" becomes "< b>".
    EXPECT_EQ(w.mCategory()->Description(), QStringLiteral("Walls < b>"));
    EXPECT_TRUE(w.isWindowModified());
    closeWindow();
}

} // namespace
