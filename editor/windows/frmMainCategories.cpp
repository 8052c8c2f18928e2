// The category tree of the main window: the tree itself, the active category and the
// category commands.
#include "editor/core/Categories.h"
#include "editor/core/PhotoCopy.h"
#include "editor/core/PhotoDragText.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/EditorIcons.h"
#include "editor/windows/StatusScope.h"
#include "editor/windows/dlgCategoryDesc.h"
#include "editor/windows/frmMain.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "util/QuoralisError.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// A missing category collection counts as 0, so callers need no null check before comparing
// indices.
int categoryCount(const clsAlbum& album) {
    return album.colCategory() ? album.colCategory()->Count() : 0;
}

} // namespace

// Rebuilds the tree from the album: a root, named after the album or stored text 0 when that name
// is blank, and one node per category under it.
void frmMain::refreshTV() {
    m_tree->clear();
    try {
        QString name = m_album->AlbumName().trimmed();
        auto* root = new QTreeWidgetItem(m_tree, {name.isEmpty() ? storedText(0) : name});
        root->setData(0, Qt::UserRole, CategoryTree::rootKey());
        root->setIcon(0, ToolImage(QStringLiteral("shelfopen")));
        root->setExpanded(true);
        // With no categories the tree holds only the root.
        if (categoryCount(*m_album) == 0) return;
        const QStringList names = m_album->getAllCategoryNameByIndex();
        for (int i = 0; i < names.size(); ++i) {
            // A blank name gets no node, so nodeByKey finds nothing for that index and the
            // selecting calls simply leave the selection.
            if (names[i].trimmed().isEmpty()) continue;
            auto* node = new QTreeWidgetItem(root, {names[i]});
            // Keys are 1-based like the collection: the third name gets categoryKey(3), which
            // matches Item(3) and m_activeCategory.
            node->setData(0, Qt::UserRole, CategoryTree::categoryKey(i + 1));
            QIcon icon;
            // The node shows the open picture while selected and the closed one otherwise.
            icon.addPixmap(ToolImage(QStringLiteral("categoryclose")).pixmap(16), QIcon::Normal);
            icon.addPixmap(ToolImage(QStringLiteral("categoryopen")).pixmap(16), QIcon::Selected);
            node->setIcon(0, icon);
        }
        root->setExpanded(true);
    } catch (const QuoralisError& e) {
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            ErrorReportFor(QStringLiteral("RefreshTV"), e));
    }
}

// Selects the node for nodeKey and opens its category; any key without a category, such as the
// root's, selects the root and closes the open category.
void frmMain::ClickNode(const QString& nodeKey) {
    QTreeWidgetItem* node = m_tree->nodeByKey(nodeKey);
    if (const int category = CategoryTree::categoryOfKey(nodeKey)) {
        if (node) m_tree->setCurrentItem(node);
        setmActiveCategoryIndex(category);
    } else {
        if (QTreeWidgetItem* root = m_tree->nodeByKey(CategoryTree::rootKey())) m_tree->setCurrentItem(root);
        setmActiveCategoryIndex(0);
    }
}

// Makes category value the open one: values of 0 or below, or any value when the album has no
// categories, close it; a new positive value closes the old one and opens that one.
void frmMain::setmActiveCategoryIndex(int value) {
    // A call made while a switch is under way returns at once, so a nested call cannot close or
    // open categories halfway through.
    if (m_inActiveCategory) return;
    m_inActiveCategory = true;
    const int count = categoryCount(*m_album);
    if (value > 0 && count == 0) {
        SwitchCategory(0, m_activeCategory);
        m_activeCategory = 0;
        m_category.reset();
    } else if (value > 0 && value != m_activeCategory) {
        SwitchCategory(value, m_activeCategory);
        m_activeCategory = std::min(value, count);
        m_category = m_album->colCategory()->Item(m_activeCategory);
    } else if (value <= 0) {
        m_category.reset();
        SwitchCategory(0, m_activeCategory);
        m_activeCategory = 0;
    }
    m_inActiveCategory = false;
    // The category menus and toolbar entries follow whether a category ended up open.
    const bool active = m_activeCategory > 0;
    setEnabled({QStringLiteral("mnuFrame"), QStringLiteral("mnuCategoryBackCover"),
                QStringLiteral("mnuDeleteCategory"), QStringLiteral("mnuCategoryDescription"),
                QStringLiteral("mnuCategoryForeCover"), QStringLiteral("mnuMoveDown"),
                QStringLiteral("mnuMoveUp"), QStringLiteral("mnuRenameCategory"),
                QStringLiteral("mnuImportPhotos"), QStringLiteral("mnuImportBlank"), QStringLiteral("layout"),
                QStringLiteral("categorydescription"), QStringLiteral("importphoto")},
               active);
    RefreshThumbnails();
}

// Closes the old category before opening the new one, so its photos are saved and released first;
// indices outside 1..count are skipped, so 0 means none.
void frmMain::SwitchCategory(int newIndex, int oldIndex) {
    const int count = categoryCount(*m_album);
    if (oldIndex >= 1 && oldIndex <= count) CloseCategory(oldIndex);
    if (newIndex >= 1 && newIndex <= count) OpenCategory(newIndex);
    setEnabled({QStringLiteral("mnuPhoto"), QStringLiteral("importphoto"), QStringLiteral("editphoto"),
                QStringLiteral("find")},
               newIndex > 0);
}

// Saves and releases the photos of category index and clears the photo selection and list; the
// caller sets the active index.
void frmMain::CloseCategory(int index) {
    clsCategory& category = *m_album->colCategory()->Item(index);
    StatusScope status(m_panels[0], storedText(6, category.CategoryName()));
    try {
        category.SaveAndReleasePhoto();
    } catch (const QuoralisError& e) {
        // The photos stay loaded, so nothing is lost; the album keeps them in memory.
        prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
    }
    m_photo.reset();
    m_activePhoto = 0;
    emptyPhotoList();
}

// Loads the photos of category index and makes it the open one; for example index 7 with 4
// categories opens category 4.
void frmMain::OpenCategory(int index) {
    const int count = categoryCount(*m_album);
    if (count == 0) return;
    index = std::clamp(index, 1, count);
    clsCategory& category = *m_album->colCategory()->Item(index);
    StatusScope status(m_panels[0], storedText(7, category.CategoryName()));
    try {
        category.LoadPhoto();
    } catch (const QuoralisError& e) {
        // A load error is shown, but the category still becomes the open one and its list is
        // bound.
        prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
    }
    m_category = m_album->colCategory()->Item(index);
    m_activeCategory = index;
    BindPhotoList();
}

// Asks for a name, adds a category through ::CreateCategory, which returns 0 when none was made,
// and opens the last category in the collection.
void frmMain::CreateCategory() {
    const QString name = prompts.askText(this, storedText(3), QString()).trimmed();
    if (name.isEmpty()) return;
    const int position = ::CreateCategory(*m_album, name);
    if (position == 0) return;
    markChanged();
    refreshTV();
    setmActiveCategoryIndex(categoryCount(*m_album));
    selectCategoryNode();
}

void frmMain::RenameCategory() {
    if (!m_category) return;
    const QString name =
        prompts.askText(this, storedText(5, m_category->CategoryName()), QString()).trimmed();
    // The trimmed name, even a blank one, goes to ::RenameCategory, which decides; false leaves
    // the album and tree as they were.
    if (!::RenameCategory(*m_album, m_activeCategory, name)) return;
    markChanged();
    refreshTV();
}

// Deletes the open category on a background run after the user confirms; the progress shows stored
// text 11 with a percentage, so 45 of 60 gives 75.
void frmMain::DeleteCategory() {
    if (!m_category || m_inBusyCommand) return;
    if (!prompts.askYesNo(this, storedText(4, m_category->CategoryName()))) return;
    const int index = m_activeCategory;
    auto problem = std::make_shared<QString>();
    auto deleted = std::make_shared<bool>(false);
    runInBackground(
        [album = m_album.get(), index, problem, deleted](const CancelFlag& cancel,
                                                         const ProgressCallback& progress) {
            *deleted = ::DeleteCategory(*album, index, problem.get(), progress, &cancel);
        },
        [this](int value, int maximum, const QString&) {
            showProgress(value, maximum, storedText(11, QString::number(100 * value / std::max(1, maximum))));
        },
        [this, problem, deleted](const QString& error) {
            // Marked changed even when cancelled, since photos already removed are gone.
            markChanged();
            if (!error.isEmpty()) prompts.showMessage(this, QApplication::applicationDisplayName(), error);
            if (!*deleted) {
                // Cancelled: the category stays open with the photos not reached.
                BindPhotoList();
                autoSave(QStringLiteral("DelCategory"));
                return;
            }
            // The deleted category is not closed through CloseCategory; its state is only cleared.
            m_category.reset();
            m_activeCategory = 0;
            m_photo.reset();
            m_activePhoto = 0;
            if (!problem->isEmpty())
                prompts.showMessage(this, QApplication::applicationDisplayName(), *problem);
            refreshTV();
            emptyPhotoList();
            autoSave(QStringLiteral("DelCategory"));
            // m_activeCategory is already 0, so this closes nothing and only refreshes the menus
            // and thumbnails.
            setmActiveCategoryIndex(0);
        });
}

// Moves category index one place; ::MoveCategory returns its new position, so moving 2 up gives 1,
// and 0 or an unchanged position means no move.
void frmMain::MoveCategory(int index, bool up) {
    const int target = ::MoveCategory(*m_album, index, up ? index - 1 : index + 1);
    if (target == 0 || target == index) return;
    markChanged();
    refreshTV();
    // The moved category stays open: only the index follows it.
    m_activeCategory = target;
    m_category = m_album->colCategory()->Item(target);
    selectCategoryNode();
}

void frmMain::MoveCategoryUp() {
    MoveCategory(m_activeCategory, true);
}
void frmMain::MoveCategoryDown() {
    MoveCategory(m_activeCategory, false);
}

// Edits the open category's description; the album is marked changed only when
// SetCategoryDescription returns true.
void frmMain::EditDescription() {
    if (!m_category) return;
    dlgCategoryDesc dialog(this, m_category->Description());
    if (dialog.exec() == QDialog::Accepted &&
        SetCategoryDescription(*m_album, m_activeCategory, dialog.text()))
        markChanged();
}

void frmMain::selectCategoryNode() {
    if (QTreeWidgetItem* node = m_tree->nodeByKey(CategoryTree::categoryKey(m_activeCategory)))
        m_tree->setCurrentItem(node);
}

// Copies dragged photos from the open category to the category of the node dropped on; a drop on
// the root or on the open category copies nothing.
void frmMain::DropPhotosOnCategory(const QString& nodeKey, const QString& dragText) {
    if (const int target = CategoryTree::categoryOfKey(nodeKey)) {
        if (target != m_activeCategory) {
            try {
                if (CopyPhotosToCategory(*m_album, m_activeCategory, target, ParsePhotoDragText(dragText)) >
                    0)
                    markChanged();
            } catch (const QuoralisError& e) {
                prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
            }
        }
    }
    // Runs on every drop, putting the selection back on the open category's node.
    selectCategoryNode();
}
