#include "menu/clsSystemMnu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// A window with the menus the edge cases need: "&Album" holding "&New" (Ctrl+N), a
// separator, "&Save" (Ctrl+S) and a submenu "&More" with "&Save" again and "&Plain".
class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        album = window.menuBar()->addMenu(QStringLiteral("&Album"));
        newItem = album->addAction(QStringLiteral("&New"));
        newItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
        album->addSeparator();
        save = album->addAction(QStringLiteral("&Save"));
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        more = album->addMenu(QStringLiteral("&More"));
        saveAgain = more->addAction(QStringLiteral("&Save"));
        plain = more->addAction(QStringLiteral("&Plain"));
        mnu.setMenuTagAsCaption(&window);
    }

    static QImage solid(QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    clsSystemMnu mnu;
    QMainWindow window;
    QMenu* album = nullptr;
    QMenu* more = nullptr;
    QAction* newItem = nullptr;
    QAction* save = nullptr;
    QAction* saveAgain = nullptr;
    QAction* plain = nullptr;
};

TEST_F(MenuWindow, ItemTextsShowShortcutsAndSeparatorsAreEmpty) {
    EXPECT_EQ(mnu.getMenuStr(album, 0), QStringLiteral("&New\tCtrl+N"));
    EXPECT_EQ(mnu.getMenuStr(album, 1), QString());
    EXPECT_EQ(mnu.getMenuStr(album, 9), QString());
    EXPECT_EQ(mnu.getMenuStr(nullptr, 0), QString());
    EXPECT_EQ(mnu.getMenuHandle(&window), window.menuBar());
}

TEST_F(MenuWindow, TagsComeFromTheFirstControlWithTheCaption) {
    mnu.setTag(saveAgain, QStringLiteral("second"));
    mnu.setTag(save, QStringLiteral("first"));
    // The shortcut part after the tab is dropped before matching.
    EXPECT_EQ(mnu.getMenuItemTag(&window, album, 2), QStringLiteral("first"));
    // Two controls with the same caption: both items carry the tag of the first one.
    EXPECT_EQ(mnu.getMenuItemTag(&window, more, 0), QStringLiteral("first"));
    EXPECT_EQ(mnu.getMenuItemTag(&window, album, 1), QString());
}

TEST_F(MenuWindow, PicturesGoToTaggedItemsAtTheCheckMarkSize) {
    MenuImageList pictures;
    pictures.insert(QStringLiteral("&Save"), solid({16, 16}, Qt::red));
    pictures.insert(QStringLiteral("&New"), solid({32, 8}, Qt::blue));
    MenuImageList other;
    other.insert(QStringLiteral("&Plain"), solid({16, 16}, Qt::green));
    mnu.setMenuBmp(&window, mnu.getMenuHandle(&window), pictures, &other, QSize(13, 13));

    EXPECT_FALSE(newItem->icon().isNull());
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_FALSE(saveAgain->icon().isNull()); // same caption as "&Save"
    // No key for "&Plain" in the first list; the second list changes nothing.
    EXPECT_TRUE(plain->icon().isNull());
    EXPECT_TRUE(more->menuAction()->icon().isNull());

    // Depth first: New, Save, the submenu's Save, then the holder waiting for the next item.
    const QList<QImage> holders = clsSystemMnu::menuBitmapHolders(&window);
    ASSERT_EQ(holders.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(holders[i].size(), QSize(13, 13)) << i;
    EXPECT_EQ(QColor(holders[0].pixel(6, 6)), QColor(Qt::blue));
    EXPECT_EQ(QColor(holders[1].pixel(6, 6)), QColor(Qt::red));
    EXPECT_TRUE(holders[3].isNull());

    // A second run adds further holders and keeps the earlier ones.
    mnu.setMenuBmp(&window, album, pictures, nullptr, QSize(13, 13));
    EXPECT_EQ(clsSystemMnu::menuBitmapHolders(&window).size(), 7);
}

TEST_F(MenuWindow, CaptionsChangeOnlyForNonEmptyTextsByTag) {
    const struct {
        QAction* item;
        QString expected;
    } cases[] = {
        {newItem, QStringLiteral("&Neu")}, // key found, other case
        {save, QStringLiteral("&Save")},   // entry "" leaves the caption
        {plain, QStringLiteral("&Plain")}, // tag missing from the collection
    };
    const MenuCaptions captions{{QStringLiteral("&new"), QStringLiteral("&Neu")},
                                {QStringLiteral("&Save"), QString()}};
    mnu.setMenuCaptionByTagAndCollection(&window, captions);
    for (const auto& c : cases)
        EXPECT_EQ(c.item->text(), c.expected);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
