/*
 * Converts between field texts and photo-list cell values by field type, and checks typed text. It
 * fills the cell array from a category's photos, renumbering them to match the rows. It also
 * serves Find Photo and Invert Selection over row numbers.
 */
#include "editor/core/PhotoCells.h"

#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colPhoto.h"

#include <QSet>

QVariant PhotoCellValue(const QString& text, enumFieldType type) {
    switch (type) {
    case enumFieldType::fldString:
        return text.trimmed();
    case enumFieldType::fldLong:
        // Text that does not parse gives an invalid QVariant, which shows as an empty cell.
        if (auto v = valuetext::parseInteger32(text)) return *v;
        return {};
    case enumFieldType::fldDate:
        if (auto v = valuetext::parseDate(text)) return *v;
        return {};
    case enumFieldType::fldSingle:
        if (auto v = valuetext::parseSingle(text)) return *v;
        return {};
    }
    return {};
}

QString PhotoCellTextError(const QString& field, const QString& text, enumFieldType type) {
    // Emptying a field is always allowed, and text fields never refuse anything.
    if (text.trimmed().isEmpty() || PhotoCellValue(text, type).isValid()) return {};
    QString wanted;
    switch (type) {
    case enumFieldType::fldLong:
        wanted = QStringLiteral("a whole number");
        break;
    case enumFieldType::fldSingle:
        wanted = QStringLiteral("a number");
        break;
    case enumFieldType::fldDate:
        wanted = QStringLiteral("a date such as 5/30/2003 or 5/30/2003 1:05:00 PM");
        break;
    default:
        return {};
    }
    return QStringLiteral("%1 takes %2; \"%3\" is not one, so the field keeps its value.")
        .arg(field, wanted, text.trimmed());
}

QString PhotoCellText(const QVariant& value, enumFieldType type) {
    // An invalid value, from a failed conversion or a skipped cell, shows as "".
    if (!value.isValid()) return {};
    switch (type) {
    case enumFieldType::fldDate:
        return valuetext::formatDate(value.toDateTime());
    case enumFieldType::fldSingle:
        return valuetext::formatSingle(value.toFloat());
    default:
        return value.toString();
    }
}

PhotoListData BindPhotoList(const clsAlbum& album, clsCategory& category) {
    PhotoListData data;
    QStringList names;
    album.getAllFieldName(names);
    // Blank field names get no column.
    names.removeAll(QString());
    for (const QString& name : names)
        data.columns.push_back(PhotoColumn{name, int(album.getFieldWidth(name)), album.getFieldVisible(name),
                                           album.getFieldType(name)});
    const int fields = int(names.size());
    const auto& photos = category.colPhoto();
    const int count = photos ? photos->Count() : 0;
    data.cells = PhotoCells(count, fields + 1);
    for (int r = 0; r < count; ++r) {
        clsPhoto& photo = *photos->Item(r + 1);
        for (int n = 0; n < fields; ++n) {
            const enumFieldType type = data.columns[n].type;
            const int typeNumber = int(type);
            // Only type numbers 1 to 4 are converted; any other leaves the cell invalid and counts
            // one error per photo.
            if (typeNumber < 1 || typeNumber > 4) {
                ++data.typeErrors;
                continue;
            }
            data.cells.setCell(r, n, PhotoCellValue(photo.getDescValue(names[n]), type));
        }
        // Row r and photo ID r match, and the last column keeps r so a selected row leads back to
        // its photo.
        photo.setID(r);
        data.cells.setCell(r, fields, r);
    }
    return data;
}

QList<int> FindPhotoRows(const PhotoCells& cells, int column, enumFieldType type, const QString& answer) {
    QList<int> rows;
    // The last column holds photo numbers and is never searched.
    if (column < 0 || column >= cells.columnCount() - 1) return rows;
    const QString wanted = answer.trimmed().toUpper();
    for (int r = 0; r < cells.rowCount(); ++r) {
        const QString text = PhotoCellText(cells.cell(r, column), type);
        // Text fields match on the untrimmed answer anywhere in the text without case; type
        // numbers 2 to 4 need the whole trimmed text to be equal; any other type never matches.
        const bool hit = type == enumFieldType::fldString
                             ? text.contains(answer, Qt::CaseInsensitive)
                             : (int(type) >= 2 && int(type) <= 4 && text.trimmed().toUpper() == wanted);
        if (hit) rows << r;
    }
    return rows;
}

// Selected {1, 3} with 4 rows gives {0, 2}; duplicates or out-of-range selections change nothing.
QList<int> InvertedRows(const QList<int>& selected, int rowCount) {
    const QSet<int> chosen(selected.begin(), selected.end());
    QList<int> rows;
    for (int r = 0; r < rowCount; ++r)
        if (!chosen.contains(r)) rows << r;
    return rows;
}
