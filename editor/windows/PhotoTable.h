#pragma once

#include <QList>
#include <QTableView>

// The photo list grid `TDB`: whole rows are selected, Ctrl and Shift select several; selected rows are
// dragged out as the photo drag text, and photos dropped on an unselected row move before it.
class PhotoTable : public QTableView {
    Q_OBJECT
public:
    explicit PhotoTable(QWidget* parent = nullptr);

    // Selected rows in the order they were selected.
    QList<int> selectedRowNumbers() const;
    void selectRows(const QList<int>& rows);
    // The drag text of the selected rows (their photo numbers).
    QString dragText() const;

signals:
    void photosDropped(int row, const QString& text);
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Enter opens the current cell for editing, as F2 and a double click do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int dropRow(const QPoint& pos, const QMimeData* mime) const;
};
