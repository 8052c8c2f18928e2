#pragma once

#include "model/ModelTypes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

class clsAlbum;
class clsCategory;

// One column of the photo list: a user field of the album.
struct PhotoColumn {
    QString name;
    int width = 0; // twips
    bool visible = true;
    enumFieldType type = enumFieldType::fldString;
};

// The photo list's two-dimensional cell array: row r holds photo r + 1 of the category;
// column n < F the value of field n converted by the field's type, column F the photo
// number (never shown).
class PhotoCells {
public:
    PhotoCells() = default;
    PhotoCells(int rows, int columns)
        : m_rows(rows), m_columns(columns), m_cells(std::size_t(rows) * columns) {}

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    const QVariant& cell(int row, int column) const { return m_cells[std::size_t(row) * m_columns + column]; }
    void setCell(int row, int column, QVariant value) {
        m_cells[std::size_t(row) * m_columns + column] = std::move(value);
    }
    // The photo number stored in the last column.
    int photoNumber(int row) const { return cell(row, m_columns - 1).toInt(); }

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<QVariant> m_cells;
};

struct PhotoListData {
    std::vector<PhotoColumn> columns;
    PhotoCells cells;
    // Cells of fields whose type is none of the four (each one is reported to the user).
    int typeErrors = 0;
};

// The cell value of a field text: trimmed text, 32-bit integer, date or single; an invalid
// value when the text does not convert.
QVariant PhotoCellValue(const QString& text, enumFieldType type);
// Why a text typed into a cell of `field` cannot be stored, or "" when it can: a number
// field takes only a number, a date field only a date; any field may be emptied.
QString PhotoCellTextError(const QString& field, const QString& text, enumFieldType type);
// The text a cell shows and is searched by.
QString PhotoCellText(const QVariant& value, enumFieldType type);

// Fills the cell array from the category (whose photos must be loaded) and numbers the
// photos 0, 1, ... as they stand.
PhotoListData BindPhotoList(const clsAlbum& album, clsCategory& category);

// Find Photo: the rows whose cell in `column` matches the answer: contains it, without case,
// for text fields; equals it as trimmed upper-case text for the other types.
QList<int> FindPhotoRows(const PhotoCells& cells, int column, enumFieldType type, const QString& answer);

// Invert Selection: every row of 0 .. rowCount - 1 that is not selected.
QList<int> InvertedRows(const QList<int>& selected, int rowCount);
