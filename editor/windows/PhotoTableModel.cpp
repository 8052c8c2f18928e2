/*
 * Serves the photo cell array to the grid, showing each field column's cell as PhotoCellText and
 * adding one extra last column for the photo numbers. An edit is checked with PhotoCellTextError
 * before it is stored. A refused text raises editRefused and leaves the cell unchanged. An
 * accepted one is stored first, then announced through dataChanged and cellEdited.
 * setData(PhotoListData) swaps in all the data inside a model reset, so views drop every index
 * they held.
 */
#include "editor/windows/PhotoTableModel.h"

#include "editor/core/NameProtection.h"

void PhotoTableModel::setData(PhotoListData data) {
    beginResetModel();
    m_data = std::move(data);
    endResetModel();
}

int PhotoTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_data.cells.rowCount();
}

int PhotoTableModel::columnCount(const QModelIndex& parent) const {
    // One column more than there are fields: the last one holds the photo numbers.
    return parent.isValid() ? 0 : int(m_data.columns.size()) + 1;
}

QVariant PhotoTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    const bool isField = column < int(m_data.columns.size());
    // The extra column has no field entry, so its cells are formatted as fldLong.
    const enumFieldType type = isField ? m_data.columns[column].type : enumFieldType::fldLong;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return PhotoCellText(m_data.cells.cell(index.row(), column), type);
    case Qt::TextAlignmentRole:
        // String fields align left and every other type aligns right, all vertically centred;
        // headerData uses the same rule.
        return int(Qt::AlignVCenter | (type == enumFieldType::fldString ? Qt::AlignLeft : Qt::AlignRight));
    default:
        return {};
    }
}

bool PhotoTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole edits of field columns are taken, so the photo-number column cannot be changed
    // through the view.
    if (role != Qt::EditRole || !index.isValid() || index.column() >= int(m_data.columns.size()))
        return false;
    QString text = value.toString();
    // Only a text containing '<' goes through ProtectName; the protected text is what gets
    // checked, stored and reported.
    if (text.contains(QLatin1Char('<'))) text = ProtectName(text);
    const PhotoColumn& column = m_data.columns[index.column()];
    const QString error = PhotoCellTextError(column.name, text, column.type);
    if (!error.isEmpty()) {
        emit editRefused(error);
        return false;
    }
    // The cell is stored before the signals, so a listener reading the model already sees the new
    // value.
    m_data.cells.setCell(index.row(), index.column(), PhotoCellValue(text, column.type));
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column(), text);
    return true;
}

QVariant PhotoTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and the extra column get no header data.
    if (orientation != Qt::Horizontal || section >= int(m_data.columns.size())) return {};
    if (role == Qt::DisplayRole) return m_data.columns[section].name;
    if (role == Qt::TextAlignmentRole)
        return int(
            Qt::AlignVCenter |
            (m_data.columns[section].type == enumFieldType::fldString ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}

Qt::ItemFlags PhotoTableModel::flags(const QModelIndex& index) const {
    // The invalid root index takes drops; every real cell is selectable, editable and draggable.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}
