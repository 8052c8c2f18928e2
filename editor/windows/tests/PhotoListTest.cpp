// The photo list, the thumbnail pane and the photo commands.
#include "WindowFixture.h"
#include "editor/core/Profile.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/PhotoTableModel.h"
#include "editor/windows/ThumbnailPane.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

namespace {

// Adds helpers to the window fixture for these tests: opening a two-category album that is already
// showing its first category, building expected title lists, and finding a field's column in the
// photo list.
class PhotoListTest : public WindowFixture {
protected:
    // Builds an album with the categories "Photos" and "Other" and `photos` photos, opens it, and
    // clicks CAT1. The list, the pane and the active photo are therefore already filled when a
    // test starts; tests then click CAT2 to switch away.
    frmMain& openWithPhotos(int photos) {
        frmMain& w = openWindow(makeAlbum({"Photos", "Other"}, photos));
        w.ClickNode("CAT1");
        return w;
    }
    // Lists titles in the order a test expects them. The photos are named pN.bmp counting from 0,
    // so {0, 1, 4} gives "p0.bmp", "p1.bmp", "p4.bmp" for comparison with photoTitles().
    static QStringList titles(std::initializer_list<int> numbers) {
        QStringList list;
        for (int n : numbers)
            list << QStringLiteral("p%1.bmp").arg(n);
        return list;
    }
    // Searches the list data's columns from the left for the field's name. It returns -1 when no
    // column has that name, so a misspelt field yields an invalid model index instead of a wrong
    // cell.
    int column(const QString& field) {
        const auto& columns = window->photoModel()->listData().columns;
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[i].name == field) return i;
        return -1;
    }
};

// The active photo index counts from 1, while table rows count from 0: with three photos the first
// photo is active as 1, and its title p0.bmp appears in the detail text.
TEST_F(PhotoListTest, OpeningACategoryFillsTheListAndMakesTheFirstPhotoActive) {
    frmMain& w = openWithPhotos(3);
    EXPECT_EQ(w.TDB()->model()->rowCount(), 3);
    // The last model column holds the photo numbers and stays hidden, as does the PhotoID column.
    EXPECT_TRUE(w.TDB()->isColumnHidden(w.photoModel()->columnCount() - 1)); // the photo numbers
    EXPECT_TRUE(w.TDB()->isColumnHidden(column("PhotoID")));
    EXPECT_EQ(w.mActivePhotoIndex(), 1);
    EXPECT_TRUE(w.txtDetail()->toPlainText().contains("\nTitle: \n    p0.bmp\n"));
    EXPECT_EQ(w.WB()->visibleTileCount(), 3);
    EXPECT_FALSE(w.WB()->tilePicture(1).isNull());
    EXPECT_TRUE(w.menuItem("mnuImportPhotos")->isEnabled());
    EXPECT_TRUE(w.toolButton("find")->isEnabled());
    // Another category closes this one: its photos go back to their file.
    clsCategory* first = w.mCategory();
    w.ClickNode("CAT2");
    EXPECT_FALSE(first->isPhotoLoaded());
    EXPECT_EQ(w.WB()->visibleTileCount(), 0);
    EXPECT_FALSE(w.WB()->V()->isEnabled());
    EXPECT_EQ(w.TDB()->model()->rowCount(), 0);
    // An empty list still keeps its columns: one per field plus the hidden photo-number column.
    EXPECT_EQ(w.TDB()->model()->columnCount(), w.photoModel()->listData().columns.size() + 1);
}

// With 40 photos the page holding photo 31 starts at position 31 and has 10 tiles. Its first
// caption is p30.bmp because titles count from 0 and positions from 1.
TEST_F(PhotoListTest, ThePageHoldsTheActivePhotoAndLoadsOnlyItsThumbnails) {
    frmMain& w = openWithPhotos(40);
    // A baseline for counting picture reads. Only the 10 tiles of the newly shown page may be
    // loaded.
    const int loadsBefore = w.WB()->pictureLoads();
    w.setmActivePhotoIndex(31);
    EXPECT_EQ(w.WB()->visibleTileCount(), 10); // photos 31 to 40
    EXPECT_EQ(w.WB()->tilePosition(0), 31);
    EXPECT_EQ(w.WB()->pressedTile(), 0);
    EXPECT_EQ(w.WB()->tileCaption(0), QStringLiteral("p30.bmp"));
    EXPECT_EQ(w.WB()->pictureLoads() - loadsBefore, 10);
    // The same page again reads no file.
    w.setmActivePhotoIndex(33);
    EXPECT_EQ(w.WB()->pressedTile(), 2);
    EXPECT_EQ(w.WB()->pictureLoads() - loadsBefore, 10);
    EXPECT_EQ(w.TDB()->selectedRowNumbers(), QList<int>{32});
    // A click on a tile makes its photo active.
    w.SelectThumbnail(35);
    EXPECT_EQ(w.mActivePhotoIndex(), 35);
    EXPECT_EQ(w.TDB()->currentIndex().row(), 34);
}

// Rows are selected out of order. With the confirmation answered No, all 7 photos stay; answered
// Yes, rows 2, 3 and 5 go and p0, p1, p4, p6 remain.
TEST_F(PhotoListTest, DeletingRows253RemovesTheRightPhotos) {
    frmMain& w = openWithPhotos(7);
    w.TDB()->selectRows({2, 5, 3});
    answerYes = false;
    w.DeleteSelectedPhotos();
    EXPECT_EQ(photoTitles().size(), 7);
    // The confirmation text is matched exactly as the window shows it, including the count of
    // selected rows.
    EXPECT_TRUE(messages.contains("You have seleted 3 photos. Are you sure to delete them? "));
    answerYes = true;
    w.DeleteSelectedPhotos();
    EXPECT_EQ(photoTitles(), titles({0, 1, 4, 6}));
    EXPECT_EQ(w.TDB()->model()->rowCount(), 4);
}

// The drag text lists each selected row number after a '#'. Dropping onto row 1, itself selected,
// changes nothing. Dropping onto row 4 puts p0 and p1 just before p4: 2, 3, 0, 1, 4, 5, 6.
TEST_F(PhotoListTest, DroppingRows0And1OnRow4MovesThemBeforeIt) {
    frmMain& w = openWithPhotos(7);
    w.TDB()->selectRows({0, 1});
    EXPECT_EQ(w.TDB()->dragText(), QStringLiteral("#0#1"));
    w.DropPhotosOnRow(1, "#0#1"); // a selected row takes nothing
    EXPECT_EQ(photoTitles(), titles({0, 1, 2, 3, 4, 5, 6}));
    w.DropPhotosOnRow(4, w.TDB()->dragText());
    EXPECT_EQ(photoTitles(), titles({2, 3, 0, 1, 4, 5, 6}));
    // After the move, at most one row stays selected.
    EXPECT_TRUE(w.TDB()->selectedRowNumbers().size() <= 1);
}

// Sends a drag of `text` over the widget at `pos`, then drops it; returns the drop's action.
Qt::DropAction dragAndDrop(QWidget* target, const QPoint& pos, const QString& text) {
    // The text carries the rows in the same "#n" form the table produces for a drag.
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    // Enter, move, then drop is the order a real drag delivers. A view decides on the move event
    // whether the drop is allowed at that point.
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    // A refused move means the widget would never get the drop, so the drop event is not sent at
    // all.
    if (!move.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    // A drop the widget ignores counts as IgnoreAction, whatever action the event carries.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Mouse drags are tested through real Qt drag events on the grid's viewport and the category
// tree's viewport, not through the window's drop method.
TEST_F(PhotoListTest, RowsDraggedWithTheMouseMoveAndPhotosCopyToTheTree) {
    frmMain& w = openWithPhotos(6);
    w.TDB()->selectRows({0, 1});
    QWidget* grid = w.TDB()->viewport();
    // Targets column 1 of a row; the point is the cell's centre in viewport coordinates.
    auto rowCentre = [&](int row) { return w.TDB()->visualRect(w.photoModel()->index(row, 1)).center(); };
    EXPECT_EQ(dragAndDrop(grid, rowCentre(1), w.TDB()->dragText()), Qt::IgnoreAction); // a selected row
    EXPECT_EQ(dragAndDrop(grid, rowCentre(4), w.TDB()->dragText()), Qt::MoveAction);
    EXPECT_EQ(photoTitles(), titles({2, 3, 0, 1, 4, 5}));

    QTreeWidget* tree = w.tvTreeView();
    auto nodeCentre = [&](const char* key) {
        return tree->visualItemRect(w.tvTreeView()->nodeByKey(key)).center();
    };
    // Dropping photos onto the category they are shown from, or onto the album root, is refused.
    // Onto CAT2 they are copied, so Item(2) then counts the two photos 0 and 5.
    EXPECT_EQ(dragAndDrop(tree->viewport(), nodeCentre("CAT1"), "#0"), Qt::IgnoreAction);
    EXPECT_EQ(dragAndDrop(tree->viewport(), nodeCentre("rootAlbum"), "#0"), Qt::IgnoreAction);
    EXPECT_EQ(dragAndDrop(tree->viewport(), nodeCentre("CAT2"), "#0#5"), Qt::CopyAction);
    EXPECT_EQ(w.mAlbum().colCategory()->Item(2)->CountPhoto(), 2);
}

TEST_F(PhotoListTest, ThumbnailPagesTurnWithTheirButtonsAndPageKeys) {
    // A limit of 4 tiles per page gives three pages for 10 photos: 1 to 4, 5 to 8 and 9 to 10.
    GB::WriteProfile("ThumbnailPicture", "ThumbnailPictureMaxLimit", "4");
    frmMain& w = openWithPhotos(10);
    ThumbnailPane* pane = w.WB();
    auto* pageText = pane->findChild<QLabel*>("lblPage");
    auto* next = pane->findChild<QToolButton*>("cmdNextPage");
    auto* previous = pane->findChild<QToolButton*>("cmdPreviousPage");
    ASSERT_TRUE(pageText && next && previous);
    EXPECT_TRUE(pane->pager()->isVisible());
    EXPECT_EQ(pageText->text(), "Photos 1 to 4 of 10");
    EXPECT_FALSE(previous->isEnabled());
    // Turning the page makes the new page's first photo active: photo 5.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pageText->text(), "Photos 5 to 8 of 10");
    EXPECT_EQ(w.mActivePhotoIndex(), 5);
    EXPECT_EQ(pane->tilePosition(0), 5);
    // The pane only gets the page keys while it has focus.
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_PageDown);
    EXPECT_EQ(pageText->text(), "Photos 9 to 10 of 10");
    EXPECT_FALSE(next->isEnabled());
    // On the last page PageDown does nothing, so photo 9 stays active and Next stays disabled.
    QTest::keyClick(pane, Qt::Key_PageDown); // no page after the last
    EXPECT_EQ(w.mActivePhotoIndex(), 9);
    // PageUp goes back to 5 to 8, and the Previous button then to 1 to 4.
    QTest::keyClick(pane, Qt::Key_PageUp);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(pageText->text(), "Photos 1 to 4 of 10");
    // The tiles start below the strip.
    EXPECT_GE(pane->tileBody(0).top(), pane->pager()->geometry().bottom());
}

// Three photos fit on one page under the default limit, so the page strip stays hidden.
TEST_F(PhotoListTest, OnePageNeedsNoPageStrip) {
    frmMain& w = openWithPhotos(3);
    EXPECT_FALSE(w.WB()->pager()->isVisible());
}

// The import dialog's answer is two real pictures with a text file named words.jpg placed between
// them. Only the two pictures become photos, and one message reports 2 of 3 with words.jpg and the
// reason it was skipped.
TEST_F(PhotoListTest, ImportAddsOnlyPicturesAndSaysWhatBecameOfEachFile) {
    frmMain& w = openWithPhotos(0);
    pictureAnswer = makePictures(2, "import");
    const QString words = dir.filePath("import/words.jpg");
    QFile file(words);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    pictureAnswer.insert(1, words);
    // Clearing the messages first ensures the single message counted is the import's.
    messages.clear();
    w.ImportPhotos();
    // The import runs while the event loop keeps turning, so the test waits until it is done
    // before checking.
    waitUntilIdle();
    EXPECT_EQ(photoTitles(), titles({0, 1}));
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("Imported 2 of 3 file(s).\nSkipped:\nwords.jpg: "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith("words.jpg: not a picture that can be read"))
        << messages[0].toStdString();
}

// With three files the status text is recorded on each progress step. The percentages are whole
// numbers cut down: 1/3 gives 33 and 2/3 gives 66.
TEST_F(PhotoListTest, ImportShowsItsProgressAndRemembersTheFolder) {
    frmMain& w = openWithPhotos(0);
    pictureAnswer = makePictures(3, "import");
    QStringList seen;
    QObject::connect(w.pgb(), &QProgressBar::valueChanged, [&] { seen << w.statusPanel(0)->text(); });
    w.ImportPhotos();
    waitUntilIdle();
    EXPECT_EQ(seen, (QStringList{"Import Photos ... (0%)", "Import Photos ... (33%)",
                                 "Import Photos ... (66%)", "Import Photos ... (100%)"}));
    // When the import ends, the status panel returns to "Status" and the progress bar hides.
    EXPECT_EQ(w.statusPanel(0)->text(), QStringLiteral("Status"));
    EXPECT_FALSE(w.pgb()->isVisible());
    // The folder is stored with a trailing '/'.
    EXPECT_EQ(profile("ImportPhotos", "LastOpenDir"), dir.filePath("import") + '/');
    EXPECT_EQ(photoTitles(), titles({0, 1, 2}));
    // A photo's PhotoID holds the full path of the file it was imported from. Item numbers count
    // from 1, so Item(2) is p1.bmp.
    EXPECT_EQ(w.mCategory()->colPhoto()->Item(2)->getDescValue("PhotoID"), dir.filePath("import/p1.bmp"));
    EXPECT_EQ(w.WB()->visibleTileCount(), 3);
    // Auto-save ImportPhoto is on by default.
    clsAlbum saved;
    // The album file is read back into a fresh album to prove the import saved the three photos.
    albumfile::openAlbumFile(saved, w.albumFilePath());
    EXPECT_EQ(saved.CountPhoto(), 3);
}

// The window must keep its event loop running during a long import, lock the controls that could
// change the album, and let Cancel end the import after the photo being added.
TEST_F(PhotoListTest, ImportLeavesTheWindowAnsweringAndCancelStopsItAtTheNextPhoto) {
    frmMain& w = openWithPhotos(0);
    const int files = 60;
    pictureAnswer = makePictures(files, "import", {400, 300}); // slow enough to be seen under way
    auto* cancel = w.findChild<QPushButton*>("cmdCancel");
    ASSERT_NE(cancel, nullptr);
    // A 10 ms timer stands for the repaints and clicks the window must keep answering.
    int ticksWhileLocked = 0;
    QTimer timer;
    timer.setInterval(10);
    // A tick is counted only while all of the following hold: the progress bar and Cancel are
    // shown, and Import, Play, the table and the tree are all disabled.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (w.pgb()->isVisible() && cancel->isVisible() && !w.menuItem("mnuImportPhotos")->isEnabled() &&
            !w.menuItem("mnuPlay")->isEnabled() && !w.TDB()->isEnabled() && !w.tvTreeView()->isEnabled())
            ++ticksWhileLocked;
    });
    // Cancel is clicked as the progress bar reaches 3, so at least three photos are in, and fewer
    // than 60.
    QObject::connect(w.pgb(), &QProgressBar::valueChanged, [&](int value) {
        if (value == 3 && cancel->isVisible()) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    messages.clear();
    timer.start();
    w.ImportPhotos();
    waitUntilIdle();
    timer.stop();
    EXPECT_GT(ticksWhileLocked, 0) << "the event loop did not run while the photos were imported";

    const QStringList imported = photoTitles();
    EXPECT_GE(imported.size(), 3);
    EXPECT_LT(imported.size(), files) << "Cancel did not stop the import";
    // The photos imported before Cancel keep their order: p0, p1, ... with no gaps.
    for (int i = 0; i < imported.size(); ++i)
        EXPECT_EQ(imported[i], QStringLiteral("p%1.bmp").arg(i));
    EXPECT_EQ(w.TDB()->model()->rowCount(), imported.size());
    EXPECT_TRUE(w.menuItem("mnuImportPhotos")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuPlay")->isEnabled());
    EXPECT_TRUE(w.TDB()->isEnabled());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(w.pgb()->isVisible());
    EXPECT_EQ(w.statusPanel(0)->text(), QStringLiteral("Status"));
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("Imported %1 of %2 file(s).\nCancelled: %3 file(s) were not tried.")
                               .arg(imported.size())
                               .arg(files)
                               .arg(files - imported.size()));
    // Saved as far as it got, and consistent: every photo's stored picture is counted once.
    clsAlbum saved;
    albumfile::openAlbumFile(saved, w.albumFilePath());
    EXPECT_EQ(saved.CountPhoto(), imported.size());
    EXPECT_EQ(
        albumfolder::UsageCount(QStringLiteral("p%1.bmp").arg(imported.size() - 1), w.mAlbum().SavePath()),
        1);
    EXPECT_EQ(albumfolder::UsageCount(QStringLiteral("p%1.bmp").arg(imported.size()), w.mAlbum().SavePath()),
              0);
}

TEST_F(PhotoListTest, SelectAllInvertAndFindByFieldType) {
    frmMain& w = openWithPhotos(5);
    // Items 2 and 4, which are rows 1 and 3, get width 7. Switching to CAT2 and back reloads the
    // list so it shows the new values.
    w.mCategory()->colPhoto()->Item(2)->ModifyDescValue("Width", "7");
    w.mCategory()->colPhoto()->Item(4)->ModifyDescValue("Width", "7");
    w.ClickNode("CAT2");
    w.ClickNode("CAT1");
    w.SelectAll();
    EXPECT_EQ(w.TDB()->selectedRowNumbers().size(), 5);
    EXPECT_TRUE(w.menuItem("mnuDeletePhotos")->isEnabled());
    w.TDB()->selectRows({1, 3});
    // Inverting rows {1, 3} of five selects {0, 2, 4}.
    w.InvertSelection();
    QList<int> rows = w.TDB()->selectedRowNumbers();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{0, 2, 4}));

    // The current cell's column chooses the field searched, and each answer is queued for the find
    // prompt. "P3" finds p3.bmp despite its case, ".bmp" matches all five titles, width 7 finds
    // rows 1 and 3, and width "2" selects none.
    const struct {
        const char* field;
        const char* answer;
        QList<int> rows;
    } finds[] = {
        {"Title", "P3", {3}}, {"Title", ".bmp", {0, 1, 2, 3, 4}}, {"Width", "7", {1, 3}}, {"Width", "2", {}}};
    for (const auto& f : finds) {
        w.TDB()->setCurrentIndex(w.photoModel()->index(0, column(f.field)));
        textAnswers << f.answer;
        w.FindPhoto();
        rows = w.TDB()->selectedRowNumbers();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, f.rows) << f.field << " " << f.answer;
    }
}

// An edit made through the model's setData is changed before it is stored: "a<b" becomes "a< b".
// Both the photo's value and the displayed cell show the changed text.
TEST_F(PhotoListTest, AnEditedCellIsNameProtectedAndStored) {
    frmMain& w = openWithPhotos(2);
    const QModelIndex cell = w.photoModel()->index(1, column("Description"));
    ASSERT_TRUE(w.photoModel()->setData(cell, "a<b", Qt::EditRole));
    EXPECT_EQ(w.mCategory()->colPhoto()->Item(2)->getDescValue("Description"), QStringLiteral("a< b"));
    EXPECT_EQ(w.photoModel()->data(cell, Qt::DisplayRole).toString(), QStringLiteral("a< b"));
}

TEST_F(PhotoListTest, CtrlClickTogglesRowsShiftClickExtendsAndThePaneShowsTheSelection) {
    frmMain& w = openWithPhotos(3);
    // Makes the window large enough that all three tiles are shown, so every tile can be checked
    // by its pixels.
    w.resize(1000, 900); // room for every tile
    QApplication::processEvents();
    QWidget* grid = w.TDB()->viewport();
    const int title = column("Title");
    struct Click {
        int row;
        Qt::KeyboardModifiers modifiers;
    };
    const struct {
        std::vector<Click> clicks;
        QList<int> selected; // rows, ascending
        int active;
    } cases[] = {
        {{{0, {}}, {2, Qt::ControlModifier}}, {0, 2}, 3},
        {{{0, {}}, {2, Qt::ControlModifier}, {0, Qt::ControlModifier}}, {2}, 1}, // toggled out
        {{{0, {}}, {2, Qt::ShiftModifier}}, {0, 1, 2}, 3},
        {{{0, {}}, {2, Qt::ControlModifier}, {1, {}}}, {1}, 2}, // a plain click starts afresh
    };
    const QColor body(255, 0, 0), pressed(0, 0, 255); // the profile's defaults 255 and 16711680
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const Click& click : cases[i].clicks)
            QTest::mouseClick(grid, Qt::LeftButton, click.modifiers,
                              w.TDB()->visualRect(w.photoModel()->index(click.row, title)).center());
        QList<int> rows = w.TDB()->selectedRowNumbers();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, cases[i].selected) << "case " << i;
        EXPECT_EQ(w.mActivePhotoIndex(), cases[i].active) << "case " << i;
        // Delete is enabled only while at least one row is selected.
        EXPECT_EQ(w.menuItem("mnuDeletePhotos")->isEnabled(), !cases[i].selected.isEmpty()) << "case " << i;
        EXPECT_EQ(w.WB()->pressedTile(), cases[i].active - 1) << "case " << i;
        // Selected tiles take the pressed colour; only the active one is pressed down.
        const QImage pane = w.WB()->grab().toImage();
        for (int t = 0; t < 3; ++t) {
            const bool marked = cases[i].selected.contains(t) || t == cases[i].active - 1;
            const QPoint inside = w.WB()->tileBody(t).topLeft() + QPoint(1, 1);
            EXPECT_EQ(pane.pixelColor(inside), marked ? pressed : body) << "case " << i << " tile " << t;
        }
    }
}

// Every case edits its own row, so one case's stored value cannot affect the next.
TEST_F(PhotoListTest, EditingStartsOnlyOnDoubleClickF2OrEnterAndATypedValueMustFitItsField) {
    frmMain& w = openWithPhotos(6);
    enum class Open { Enter, F2, DoubleClick };
    const struct {
        const char* field;
        const char* strayKeys; // typed on the grid before the edit starts
        Open open;
        const char* typed; // replaces the editor's text; nullptr keeps it
        Qt::Key end;
        const char* stored; // nullptr: the value before
        bool refused;
    } cases[] = {
        {"Title", "x", Open::Enter, nullptr, Qt::Key_Return, nullptr, false},
        {"Title", "", Open::F2, "Sea", Qt::Key_Escape, nullptr, false},
        {"Title", "", Open::Enter, "Sea", Qt::Key_Return, "Sea", false},
        {"Title", "", Open::DoubleClick, "Hill", Qt::Key_Return, "Hill", false},
        {"Width", "", Open::F2, "abc", Qt::Key_Return, nullptr, true},
        {"Width", "", Open::Enter, "640", Qt::Key_Return, "640", false},
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const auto& c = cases[row];
        const QModelIndex cell = w.photoModel()->index(row, column(c.field));
        // Item numbers count from 1, so row r is Item(r + 1).
        clsPhoto& photo = *w.mCategory()->colPhoto()->Item(row + 1);
        const QString before = photo.getDescValue(c.field);
        const qsizetype messagesBefore = messages.size();
        w.TDB()->setCurrentIndex(cell);
        // Typing a printable key on the grid must not open an editor. "x" in the first case then
        // leaves Enter to open one.
        QTest::keyClicks(w.TDB(), c.strayKeys);
        EXPECT_EQ(w.TDB()->indexWidget(cell), nullptr) << "row " << row << ": a printable key edits nothing";
        switch (c.open) {
        case Open::Enter:
            QTest::keyClick(w.TDB(), Qt::Key_Return);
            break;
        case Open::F2:
            QTest::keyClick(w.TDB(), Qt::Key_F2);
            break;
        // The double-click case sends a single click and then a double-click at the cell's centre.
        case Open::DoubleClick: // Qt Test sends a widget only the double-click event: the first click comes
                                // before
            QTest::mouseClick(w.TDB()->viewport(), Qt::LeftButton, {}, w.TDB()->visualRect(cell).center());
            QTest::mouseDClick(w.TDB()->viewport(), Qt::LeftButton, {}, w.TDB()->visualRect(cell).center());
            break;
        }
        auto* editor = qobject_cast<QLineEdit*>(w.TDB()->indexWidget(cell));
        // A case whose editor did not open is reported and skipped, since the remaining steps need
        // the editor.
        if (!editor) {
            ADD_FAILURE() << "row " << row << ": no editor opened";
            continue;
        }
        // The editor opens showing the stored value.
        EXPECT_EQ(editor->text(), before) << "row " << row;
        if (c.typed) {
            // Selecting all text first makes the typed text replace the old value instead of
            // adding to it.
            editor->selectAll();
            QTest::keyClicks(editor, c.typed);
        }
        // Return commits and Escape discards. A width of "abc" is refused with one message naming
        // the field, so the value stays as before; "640" is stored.
        QTest::keyClick(editor, c.end);
        QTest::qWait(20); // the editor commits, then the window shows its message

        // When a case stores nothing, the stored and displayed values must equal the value before
        // the edit.
        const QString expected = c.stored ? QString::fromLatin1(c.stored) : before;
        EXPECT_EQ(w.TDB()->indexWidget(cell), nullptr) << "row " << row;
        EXPECT_EQ(photo.getDescValue(c.field), expected) << "row " << row;
        EXPECT_EQ(w.photoModel()->data(cell, Qt::DisplayRole).toString(), expected) << "row " << row;
        EXPECT_EQ(messages.size() - messagesBefore, c.refused ? 1 : 0) << "row " << row;
        if (c.refused && messages.size() > messagesBefore) {
            EXPECT_TRUE(messages.last().contains(c.field)) << messages.last().toStdString();
        }
    }
}

// A blank photo gets a row and a tile but no picture: the second tile's picture is null when that
// photo is active.
TEST_F(PhotoListTest, BlankPhotosAndTheirEmptyTiles) {
    frmMain& w = openWithPhotos(1);
    w.ImportBlankPhoto();
    EXPECT_EQ(w.TDB()->model()->rowCount(), 2);
    EXPECT_EQ(w.WB()->visibleTileCount(), 2);
    w.setmActivePhotoIndex(2);
    EXPECT_EQ(w.WB()->pressedTile(), 1);
    EXPECT_TRUE(w.WB()->tilePicture(1).isNull());
}

} // namespace
