#pragma once

#include "editor/core/PhotoCells.h"

#include <QAbstractTableModel>

// The photo list's grid model: the cell array and the field columns; the last column holds
// the photo numbers and is never shown. An edit reports the new text and leaves the album
// change to the window; a text that does not fit its field is refused and the cell keeps
// its value.
class PhotoTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setData(PhotoListData data);
    const PhotoListData& listData() const { return m_data; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The text has been name-protected already.
    void cellEdited(int row, int column, const QString& text);
    // Why a typed text was not taken.
    void editRefused(const QString& message);

private:
    PhotoListData m_data;
};
