/*
 * Adds the editor's standard photo fields to an album and tells which field names may not be
 * renamed or deleted. Both compare names trimmed and without case, so " photoid " counts as
 * PhotoID.
 */
#include "model/StandardFields.h"

#include "model/clsAlbum.h"

namespace standardfields {

namespace {

struct StandardField {
    const char* name;
    bool visible;
    enumFieldType type;
};

// AddNewField receives the fields in this order. Only PhotoID is added hidden.
constexpr StandardField kFields[] = {
    {"PhotoID", false, enumFieldType::fldString},         {"Title", true, enumFieldType::fldString},
    {"Description", true, enumFieldType::fldString},      {"Width", true, enumFieldType::fldSingle},
    {"Height", true, enumFieldType::fldSingle},           {"File Date", true, enumFieldType::fldDate},
    {"File Length (KB)", true, enumFieldType::fldSingle},
};

bool sameName(const QString& a, const char* b) {
    return QString::compare(a.trimmed(), QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void AddStandardFields(clsAlbum& album) {
    QStringList names;
    album.getAllFieldName(names);
    // An existing PhotoID field is taken to mean the whole set is present; the other six names are
    // not checked.
    for (const QString& name : names)
        if (sameName(name, "PhotoID")) return;
    for (const StandardField& field : kFields)
        album.AddNewField(QString::fromLatin1(field.name), field.visible, 2000, field.type);
}

bool isProtectedField(const QString& name) {
    for (const char* p : {"PhotoID", "Title", "File Date", "File Length (KB)", "Width", "Height"})
        if (sameName(name, p)) return true;
    return false;
}

} // namespace standardfields
