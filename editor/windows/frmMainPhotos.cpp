// The photo list, the thumbnail pane and the photo commands of the main window.
#include "editor/compose/CurrentResultPicture.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/PhotoCells.h"
#include "editor/core/PhotoDragText.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/PhotoMove.h"
#include "editor/core/PhotoRemoval.h"
#include "editor/core/Profile.h"
#include "editor/core/ThumbnailPage.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/PhotoTableModel.h"
#include "editor/windows/ThumbnailPane.h"
#include "editor/windows/frmMain.h"
#include "editor/windows/frmPrintPreview.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colPhoto.h"
#include "util/QuoralisError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Zero for a null category or one without a photo collection, so callers can test the count alone.
int photoCount(const clsCategory* category) {
    return category && category->colPhoto() ? category->colPhoto()->Count() : 0;
}

// The profile keeps a colour as one number with red in the low byte and blue in the third: 255 is
// red, 65280 green and 16711680 blue.
QColor profileColour(const QString& key, int defaultValue) {
    const int bgr = int(GB::ReadProfileNumber(QStringLiteral("ThumbnailPicture"), key, defaultValue));
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

} // namespace

void frmMain::emptyPhotoList() {
    m_photoModel->setData(PhotoListData{});
    m_detail->clear();
}

// Rebuilds the model from the album and current category, sets the column visibility and widths,
// reports type errors, then makes the first photo active.
void frmMain::BindPhotoList() {
    // With no category, or photos not yet loaded, the list and the detail text are emptied.
    if (!m_category || !m_category->isPhotoLoaded()) return emptyPhotoList();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PhotoListData data = ::BindPhotoList(*m_album, *m_category);
    // The error count and the columns are copied out before the data is moved into the model.
    const int typeErrors = data.typeErrors;
    const std::vector<PhotoColumn> columns = data.columns;
    // Raising the guard makes currentRowChanged and makePhotoActive do nothing while the model
    // resets.
    m_inActivePhoto = true;
    m_photoModel->setData(std::move(data));
    m_inActivePhoto = false;
    QHeaderView* header = m_table->horizontalHeader();
    // Header signals are blocked, so these resizes do not reach columnResized and rewrite the
    // album's field widths.
    const QSignalBlocker blocker(header);
    for (int n = 0; n < int(columns.size()); ++n) {
        m_table->setColumnHidden(n, !columns[n].visible);
        // Widths are stored in twips: 1500 becomes 100 px, and nothing goes below 10 px.
        header->resizeSection(n, std::max(10, columns[n].width / 15));
    }
    // The column just past the field columns is always hidden.
    m_table->setColumnHidden(int(columns.size()), true);
    QApplication::restoreOverrideCursor();
    // One message is shown for each type error counted.
    for (int i = 0; i < typeErrors; ++i)
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            QStringLiteral("Error In BoundXArray(): Type Error!"));
    // The old photo belongs to the replaced list. It is dropped, and the first photo, if any,
    // becomes active.
    m_photo.reset();
    m_activePhoto = 0;
    setmActivePhotoIndex(photoCount(m_category.get()) > 0 ? 1 : 0);
}

// Positions are 1-based, and 0 means no active photo.
void frmMain::setmActivePhotoIndex(int value) {
    makePhotoActive(value, true);
}

// selectItsRow false: the grid's own click or key chose the current row and already made the
// selection (Ctrl and Shift build one of several rows), so only the active photo follows.
void frmMain::makePhotoActive(int value, bool selectItsRow) {
    // Re-entry guard: the selection changes below raise currentRowChanged, which must not start
    // this again.
    if (m_inActivePhoto) return;
    m_inActivePhoto = true;
    const int count = photoCount(m_category.get());
    if (!m_category || count == 0) value = 0;
    // Clamped to the count: with 5 photos, 9 becomes 5. Zero or a negative value takes the
    // no-photo branch.
    value = std::min(value, count);
    if (value > 0) {
        ShowPhotoDetail(value);
        m_photo = m_category->colPhoto()->Item(value);
        m_activePhoto = value;
        if (selectItsRow) {
            // The row is selected again after setCurrentIndex and scrollTo, so it stays the only
            // selected row whatever the current-index change did to the selection.
            m_table->selectRows({value - 1});
            // The current column is kept, or column 0 when there is none.
            m_table->setCurrentIndex(
                m_photoModel->index(value - 1, std::max(0, m_table->currentIndex().column())));
            m_table->scrollTo(m_photoModel->index(value - 1, 0));
            m_table->selectRows({value - 1});
        }
    } else {
        m_photo.reset();
        ShowPhotoDetail(0);
        m_activePhoto = 0;
    }
    m_inActivePhoto = false;
    // Runs after the guard drops, so the thumbnail page follows the new active photo.
    RefreshThumbnails();
}

// The detail text is one block per non-empty field name, the name on one line and the value
// indented beneath it.
void frmMain::ShowPhotoDetail(int position) {
    const int count = photoCount(m_category.get());
    position = std::min(position, count);
    if (position >= 1) {
        QStringList names;
        m_album->getAllFieldName(names);
        const clsPhoto& photo = *m_category->colPhoto()->Item(position);
        QString text;
        for (const QString& name : names) {
            if (name.isEmpty()) continue;
            text += QStringLiteral("\n%1: \n    %2\n").arg(name, photo.getDescValue(name));
        }
        m_detail->setPlainText(text);
    } else {
        m_detail->clear();
    }
    // The photo commands are enabled only while a photo is shown.
    setEnabled({QStringLiteral("mnuDeletePhotos"), QStringLiteral("mnuEditPhoto"), QStringLiteral("mnuPrint"),
                QStringLiteral("mnuInvert"), QStringLiteral("mnuSelectAll")},
               position > 0);
}

// Page size from the ThumbnailPicture section, 30 by default and never below 1.
int frmMain::thumbnailPageSize() const {
    return std::max(1, int(GB::ReadProfileNumber(QStringLiteral("ThumbnailPicture"),
                                                 QStringLiteral("ThumbnailPictureMaxLimit"), 30)));
}

void frmMain::showThumbnailPage(int step) {
    const int count = photoCount(m_category.get());
    if (count == 0) return;
    const int pageSize = thumbnailPageSize();
    const ThumbnailPage page = ThumbnailPageOf(m_activePhoto, count, pageSize);
    // Worked: with a page size of 30, an active page starting at index 30 and a step of +1, first
    // is 60. With 70 photos, photo 61 becomes active; with 50, nothing happens.
    const int first = page.first + step * pageSize;
    // The first photo of the page becomes the active one, as a click on its tile would make it.
    if (first >= 0 && first < count) SelectThumbnail(first + 1);
}

void frmMain::RefreshThumbnails() {
    // A resize during a long run keeps the tiles shown; the run's end refreshes them.
    if (busy()) return;
    // The colours are re-read on each refresh, so changes to the profile show on the next one.
    const ThumbnailColours colours{profileColour(QStringLiteral("BackColorBackGround"), 0),
                                   profileColour(QStringLiteral("BackColorBack"), 255),
                                   profileColour(QStringLiteral("BackColorBackPressed"), 16711680),
                                   profileColour(QStringLiteral("BackColorCaption"), 65280),
                                   profileColour(QStringLiteral("ForeColorCaption"), 0)};
    const int count = photoCount(m_category.get());
    // An empty or missing category clears the pane instead of building a page.
    if (!m_category || count == 0) return m_thumbs->clearTiles();
    const int pageSize = thumbnailPageSize();
    const ThumbnailPage page = ThumbnailPageOf(m_activePhoto, count, pageSize);
    std::vector<ThumbnailTileContent> tiles;
    tiles.reserve(page.tileCount());
    // k is a 0-based index, and colPhoto()->Item takes a 1-based position.
    for (int k = page.first; k <= page.last; ++k) {
        clsPhoto& photo = *m_category->colPhoto()->Item(k + 1);
        // Each tile holds the thumbnail file under the album's save path in the main album folder,
        // the photo's Title field as caption, and its 1-based position.
        tiles.push_back({albumfolder::albumFilePath(m_album->SavePath(), albumfolder::kMainAlbum,
                                                    photo.ThumbnailPictureFileName()),
                         photo.getDescValue(QStringLiteral("Title")), k + 1});
    }
    // The paging range is shown 1-based.
    m_thumbs->setPaging(page.first + 1, page.last + 1, count);
    m_thumbs->showPage(tiles, page.activeTile, colours);
    markSelectedThumbnails();
}

// Each selected row is mapped through cells.photoNumber, which is 0-based, to the 1-based position
// the tiles carry.
void frmMain::markSelectedThumbnails() {
    QSet<int> positions;
    if (m_category)
        for (int row : m_table->selectedRowNumbers())
            positions.insert(m_photoModel->listData().cells.photoNumber(row) + 1);
    m_thumbs->markSelected(positions);
}

void frmMain::SelectThumbnail(int position) {
    // Positions below 1 are ignored. The table row is the position less one.
    if (position < 1) return;
    m_table->scrollTo(m_photoModel->index(position - 1, 0));
    m_table->clearSelection();
    setmActivePhotoIndex(position);
    m_table->selectRows({position - 1});
    updateDeleteEnabled();
}

// Delete is enabled only with a category and at least one selected row. Selection commands call
// this because ShowPhotoDetail enables Delete on an active photo alone.
void frmMain::updateDeleteEnabled() {
    menuItem(QStringLiteral("mnuDeletePhotos"))
        ->setEnabled(m_category && !m_table->selectedRowNumbers().isEmpty());
}

// A change made by the grid itself: the row is mapped to its photo, and the grid's selection is
// left as it is.
void frmMain::currentRowChanged(int row) {
    if (m_inActivePhoto || row < 0 || photoCount(m_category.get()) == 0) return;
    makePhotoActive(m_photoModel->listData().cells.photoNumber(row) + 1, false);
}

void frmMain::showPhotoMenu(const QPoint& globalPos) {
    updateDeleteEnabled();
    m_menus[2]->popup(globalPos);
}

void frmMain::cellEdited(int row, int column, const QString& text) {
    // Edits outside the field columns, such as the hidden trailing column, are ignored.
    if (!m_photo || column >= int(m_photoModel->listData().columns.size())) return;
    // The edited photo is found through the row, not the active photo. The detail text is
    // refreshed only when the two are the same.
    clsPhoto& photo = *m_category->colPhoto()->Item(m_photoModel->listData().cells.photoNumber(row) + 1);
    SetPhotoFieldValue(*m_album, photo, m_photoModel->listData().columns[column].name, text);
    markChanged();
    if (&photo == m_photo.get()) ShowPhotoDetail(m_activePhoto);
}

void frmMain::columnResized(int column, int, int newSize) {
    const auto& columns = m_photoModel->listData().columns;
    if (column < 0 || column >= int(columns.size())) return;
    try {
        // Pixels become twips, capped to fit qint16: 100 px gives 1500, and 3000 px gives 32767.
        m_album->ModifyFieldValue(columns[column].name, columns[column].visible,
                                  qint16(std::min(newSize * 15, 32767)), columns[column].type);
    } catch (const QuoralisError&) {
        // A field the album no longer has keeps the list as it is.
    }
}

void frmMain::ImportPhotos() {
    // No import without a category or while another busy command runs.
    if (!m_category || m_inBusyCommand) return;
    // The user's pictures folder (or home, without one) until a folder was used; then the last.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString start = GB::ReadProfile(QStringLiteral("ImportPhotos"), QStringLiteral("LastOpenDir"),
                                          (QFileInfo(pictures).isDir() ? pictures : QDir::homePath()) + '/');
    const QStringList files = prompts.choosePictureFiles(this, start);
    // An empty list or a blank first entry means the dialog chose nothing.
    if (files.isEmpty() || files.first().trimmed().isEmpty()) return;
    // The folder of the first chosen file is remembered, with a trailing slash.
    GB::WriteProfile(QStringLiteral("ImportPhotos"), QStringLiteral("LastOpenDir"),
                     QFileInfo(files.first()).absolutePath() + '/');
    // The worker fills this vector and the finish callback reads it. The shared pointer keeps it
    // alive between the two.
    auto imported = std::make_shared<std::vector<ImportedPhoto>>();
    runInBackground(
        [album = m_album.get(), category = m_category, files, imported](const CancelFlag& cancel,
                                                                        const ProgressCallback& progress) {
            *imported = ::ImportPhotos(*album, *category, files, kThumbnailCellSize, progress, &cancel);
        },
        [this](int value, int maximum, const QString&) {
            // Percent for the progress text: 3 of 12 gives 25. A maximum of 0 is treated as 1.
            showProgress(value, maximum, storedText(10, QString::number(value * 100 / std::max(1, maximum))));
        },
        [this, files, imported](const QString& error) {
            // The photos added before a cancel or a failure stay, and are saved.
            if (std::any_of(imported->begin(), imported->end(), [](const auto& i) { return bool(i.photo); }))
                markChanged();
            BindPhotoList();
            autoSave(QStringLiteral("ImportPhoto"));
            if (!error.isEmpty()) prompts.showMessage(this, QApplication::applicationDisplayName(), error);
            // Every file is accounted for: how many became photos, and why the others did not.
            else
                prompts.showMessage(this, QApplication::applicationDisplayName(),
                                    ImportSummaryText(files, *imported));
        });
}

void frmMain::ImportBlankPhoto() {
    // LoadPhoto runs before the blank photo is added to the category.
    if (!m_category) return;
    m_category->LoadPhoto();
    ::ImportBlankPhoto(*m_album, *m_category);
    markChanged();
    BindPhotoList();
}

void frmMain::DeleteSelectedPhotos() {
    const QList<int> rows = m_table->selectedRowNumbers();
    // Nothing happens with no selected rows or while another busy command runs. The prompt shows
    // the count.
    if (rows.isEmpty() || m_inBusyCommand) return;
    if (!prompts.askYesNo(this, storedText(1, QString::number(rows.size())))) return;
    if (!m_category) return;
    QList<int> numbers;
    for (int row : rows)
        numbers << m_photoModel->listData().cells.photoNumber(row);
    // The busy flag keeps import and print out while photos are removed.
    m_inBusyCommand = true;
    try {
        if (RemovePhotos(*m_album, *m_category, numbers) > 0) markChanged();
    } catch (const QuoralisError& e) {
        prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
    }
    // The active photo may be among those removed, so it is cleared. The list is then rebuilt and
    // saved, even after an error.
    m_photo.reset();
    m_activePhoto = 0;
    autoSave(QStringLiteral("DelPhoto"));
    BindPhotoList();
    RefreshThumbnails();
    m_inBusyCommand = false;
}

void frmMain::SelectAll() {
    const int count = photoCount(m_category.get());
    if (count == 0) return;
    QList<int> rows;
    // Selects rows 0 to count − 1, every photo in the category.
    for (int r = 0; r < count; ++r)
        rows << r;
    m_table->selectRows(rows);
    updateDeleteEnabled();
}

void frmMain::InvertSelection() {
    // Rows not selected become selected, across the model's row count.
    m_table->selectRows(InvertedRows(m_table->selectedRowNumbers(), m_photoModel->rowCount()));
    updateDeleteEnabled();
}

void frmMain::FindPhoto() {
    if (photoCount(m_category.get()) == 0) return;
    const auto& columns = m_photoModel->listData().columns;
    // Searches the column of the current cell, or column 0 when there is none. The prompt names
    // that field.
    const int column = m_table->currentIndex().isValid() ? m_table->currentIndex().column() : 0;
    if (column < 0 || column >= int(columns.size())) return;
    const QString answer = prompts.askText(this, storedText(13, columns[column].name), QString()).trimmed();
    if (answer.isEmpty()) return;
    m_table->clearSelection();
    // The matching rows replace the old selection.
    m_table->selectRows(FindPhotoRows(m_photoModel->listData().cells, column, columns[column].type, answer));
    updateDeleteEnabled();
}

void frmMain::DropPhotosOnRow(int row, const QString& dragText) {
    const QList<int> selected = m_table->selectedRowNumbers();
    // A drop counts only with rows selected, a target within the list and a target not among the
    // selected rows. The target is passed as a 1-based position.
    if (!selected.isEmpty() && row >= 0 && row < photoCount(m_category.get()) && !selected.contains(row)) {
        try {
            if (MovePhotosInCategory(*m_album, m_activeCategory, row + 1, ParsePhotoDragText(dragText)))
                markChanged();
        } catch (const QuoralisError& e) {
            prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
        }
        m_table->clearSelection();
        BindPhotoList();
    }
    // The category node is selected again whether or not photos moved.
    selectCategoryNode();
}

void frmMain::PrintPhoto() {
    // Nothing happens without a category and an active photo, or while any command or background
    // run is busy.
    if (!m_category || !m_photo || m_inBusyCommand || busy()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CurrentResultPicture result = ResultPictureForPrint(*m_album, *m_category, *m_photo);
    QApplication::restoreOverrideCursor();
    // A result picture made just now is an album change, and the thumbnails are refreshed to show
    // it.
    if (result.made) {
        markChanged();
        RefreshThumbnails();
    }
    if (result.picture.isNull()) {
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            QStringLiteral("The photo cannot be printed: %1").arg(result.error));
        return;
    }
    // The preview runs modally and ends before this method returns.
    frmPrintPreview preview(this, printer());
    preview.init(result.picture);
    preview.exec();
}
