#pragma once

#include <QTreeWidget>
#include <functional>

// The category tree `tvTreeView`: items carry their node key ("rootAlbum", "CAT" + position)
// in Qt::UserRole. Photos dragged from the photo list may be dropped on a category node that
// `acceptsDrop` allows.
class CategoryTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTree(QWidget* parent = nullptr);

    static QString nodeKey(const QTreeWidgetItem* item);
    // The keys of the nodes: the album root, and "CAT" + position for each category.
    static QString rootKey() { return QStringLiteral("rootAlbum"); }
    static QString categoryKey(int position);
    // The category position a key names (its case ignored); 0 for the root or any other key.
    static int categoryOfKey(const QString& key);
    QTreeWidgetItem* nodeByKey(const QString& key) const;

    std::function<bool(const QString& key)> acceptsDrop;

signals:
    void photosDropped(const QString& key, const QString& text);
    // Every drop ends here, accepted or not.
    void dropFinished();
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* dropTarget(const QPoint& pos, const QMimeData* mime) const;
};
