/*
 * A drop-only tree of album nodes whose items keep their node key in Qt::UserRole. Any drag
 * carrying text is let in; each move then asks dropTarget for the item under the cursor, which
 * acceptsDrop must approve, and an approved item becomes current with the action shown as a copy.
 * The drop repeats that check, emits photosDropped with the node key and the dragged text, and
 * always ends with dropFinished.
 */
#include "editor/windows/CategoryTree.h"

#include <QDragMoveEvent>
#include <QMimeData>

CategoryTree::CategoryTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QString CategoryTree::nodeKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QString CategoryTree::categoryKey(int position) {
    return QStringLiteral("CAT") + QString::number(position);
}

int CategoryTree::categoryOfKey(const QString& key) {
    if (!key.startsWith(QLatin1String("CAT"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    // Case is ignored for the prefix: "cat12" gives 12, while "CAT0", "CAT-3" and "CATx" give 0.
    const int position = key.mid(3).toInt(&ok);
    return ok && position > 0 ? position : 0;
}

QTreeWidgetItem* CategoryTree::nodeByKey(const QString& key) const {
    // The iterator needs a non-const tree; the first item whose key matches, case ignored, wins.
    for (QTreeWidgetItemIterator it(const_cast<CategoryTree*>(this)); *it; ++it)
        if (nodeKey(*it).compare(key, Qt::CaseInsensitive) == 0) return *it;
    return nullptr;
}

QTreeWidgetItem* CategoryTree::dropTarget(const QPoint& pos, const QMimeData* mime) const {
    if (!mime || !mime->hasText()) return nullptr;
    QTreeWidgetItem* item = itemAt(pos);
    // With acceptsDrop unset, no item is a target.
    if (!item || !acceptsDrop || !acceptsDrop(nodeKey(item))) return nullptr;
    return item;
}

void CategoryTree::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTree::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = dropTarget(event->position().toPoint(), event->mimeData());
    if (!target) {
        event->setDropAction(Qt::IgnoreAction);
        return event->ignore();
    }
    setCurrentItem(target);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CategoryTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = dropTarget(event->position().toPoint(), event->mimeData());
    if (target) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        emit photosDropped(nodeKey(target), event->mimeData()->text());
    } else {
        event->ignore();
    }
    emit dropFinished();
}

void CategoryTree::mousePressEvent(QMouseEvent* event) {
    // The base handling runs first, so the press has done its usual work before contextMenuWanted
    // is sent.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton) emit contextMenuWanted(event->globalPosition().toPoint());
}
