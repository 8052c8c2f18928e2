/*
 * Implements the photo list grid's selection helpers and its drag and drop. A drag carries the
 * selected rows' photo numbers as plain text. A drop is accepted only over a valid row that is not
 * selected, and is then reported with the dropped text through photosDropped. dragMoveEvent and
 * dropEvent both go through dropRow, so the hover feedback and the final drop follow the same
 * rule. A right click with rows selected becomes contextMenuWanted instead of changing the
 * selection, and Enter opens the current cell for editing.
 */
#include "editor/windows/PhotoTable.h"

#include "editor/core/PhotoDragText.h"
#include "editor/windows/PhotoTableModel.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

PhotoTable::PhotoTable(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A stray key on a row must never overwrite a field: typing alone does not start an edit.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Row height follows the font: one line of text plus six pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

// Without a selection model there is nothing selected, so the list stays empty.
QList<int> PhotoTable::selectedRowNumbers() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

// Replaces the whole selection, each row spanning every column; rows outside 0..rowCount-1 are
// skipped, so an empty or all-invalid list just clears the selection.
void PhotoTable::selectRows(const QList<int>& rows) {
    if (!selectionModel() || !model()) return;
    QItemSelection selection;
    for (int r : rows)
        if (r >= 0 && r < model()->rowCount())
            selection.select(model()->index(r, 0), model()->index(r, model()->columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString PhotoTable::dragText() const {
    // With a model that is not a PhotoTableModel the number list stays empty, but PhotoDragText is
    // still called with it.
    const auto* photos = qobject_cast<const PhotoTableModel*>(model());
    QList<int> numbers;
    if (photos)
        for (int row : selectedRowNumbers())
            numbers << photos->listData().cells.photoNumber(row);
    return PhotoDragText(numbers);
}

// Replaces the view's own drag, so only the text form travels; Move is the default of the two
// actions offered.
void PhotoTable::startDrag(Qt::DropActions) {
    // Nothing selected means no drag at all.
    if (selectedRowNumbers().isEmpty()) return;
    auto* mime = new QMimeData;
    mime->setText(dragText());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

int PhotoTable::dropRow(const QPoint& pos, const QMimeData* mime) const {
    // A target needs text data, a non-empty selection in this view and a model row under the
    // point; anything else gives -1, so a drag arriving while nothing here is selected is never
    // accepted.
    if (!mime || !mime->hasText() || selectedRowNumbers().isEmpty()) return -1;
    const int row = rowAt(pos.y());
    if (row < 0 || !model() || row >= model()->rowCount()) return -1;
    return row;
}

void PhotoTable::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PhotoTable::dragMoveEvent(QDragMoveEvent* event) {
    const int row = dropRow(event->position().toPoint(), event->mimeData());
    if (row < 0) return event->ignore();
    // Hovering a selected row refuses the drop, so rows cannot be dropped onto themselves.
    if (selectionModel()->isRowSelected(row, QModelIndex())) {
        event->setDropAction(Qt::IgnoreAction);
        return event->ignore();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void PhotoTable::dropEvent(QDropEvent* event) {
    const int row = dropRow(event->position().toPoint(), event->mimeData());
    // The same checks run again at the drop, since only an accepted drop may emit photosDropped.
    if (row < 0 || selectionModel()->isRowSelected(row, QModelIndex())) return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The row is given as it stands before any change; moving the photos is left to whoever
    // handles photosDropped.
    emit photosDropped(row, event->mimeData()->text());
}

void PhotoTable::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter opens the current cell only outside an edit; during an edit, and for every other key,
    // the base class handles it.
    if (enter && state() != EditingState && currentIndex().isValid()) {
        edit(currentIndex());
        return event->accept();
    }
    QTableView::keyPressEvent(event);
}

void PhotoTable::mousePressEvent(QMouseEvent* event) {
    // A right click with rows selected asks for a menu and skips the base handler, so the
    // selection is kept; with nothing selected the click goes through as usual.
    if (event->button() == Qt::RightButton && !selectedRowNumbers().isEmpty()) {
        emit contextMenuWanted(event->globalPosition().toPoint());
        return;
    }
    QTableView::mousePressEvent(event);
}
