/*
 * Reads the album's field definitions as FieldDefinition values and applies the user's changes
 * back through the album's own field functions. Each change first turns the given name into the
 * stored key with storedName, which ignores case and surrounding blanks, so "  city" finds "City".
 * A change that cannot be made returns its reason as text and leaves the album as it was.
 * MoveField rebuilds a copy of the field collection and stores it back whole.
 */
#include "editor/core/AlbumFields.h"

#include "model/StandardFields.h"
#include "model/clsAlbum.h"
#include "util/ElementText.h"
#include "util/QuoralisError.h"

#include <algorithm>

namespace {

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The stored key of the field named `name` (without regard to case and blanks), "" when none.
QString storedName(const clsAlbum& album, const QString& name) {
    // The first match wins, and since FieldDefinitions skips blank names, a blank name never
    // matches.
    for (const FieldDefinition& field : FieldDefinitions(album))
        if (sameName(field.name, name)) return field.name;
    return {};
}

} // namespace

QList<FieldDefinition> FieldDefinitions(const clsAlbum& album) {
    QStringList names;
    album.getAllFieldName(names);
    QList<FieldDefinition> fields;
    for (const QString& name : names) {
        if (name.trimmed().isEmpty()) continue;
        FieldDefinition field;
        field.name = name;
        field.isProtected = standardfields::isProtectedField(name);
        // The values are read one at a time, so a throw keeps those already read and leaves the
        // later ones at their defaults.
        try {
            field.visible = album.getFieldVisible(name);
            // The width is clamped to the range SetFieldAttributes accepts: -5 becomes 0, 40000
            // becomes 32767.
            field.width = int(std::clamp(album.getFieldWidth(name), 0.0f, 32767.0f));
            const enumFieldType type = album.getFieldType(name);
            // A stored type outside fldString to fldSingle keeps the fldString default.
            if (type >= enumFieldType::fldString && type <= enumFieldType::fldSingle) field.type = type;
        } catch (const QuoralisError&) {
            // A damaged definition still shows, with the defaults; storing it mends it.
        }
        fields << field;
    }
    return fields;
}

QString FieldNameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("A field name cannot be blank.");
    if (!elementtext::isStorableValue(trimmed)) return QStringLiteral("A field name cannot hold '<' or '>'.");
    // Only the ASCII digits 0 to 9 count here.
    if (trimmed.front() >= u'0' && trimmed.front() <= u'9')
        return QStringLiteral("The first char can not be number!");
    return {};
}

int AddNewFieldEntry(clsAlbum& album) {
    const QString name = QString::fromLatin1(kNewFieldName);
    // A field of that name in any case is reused rather than added a second time.
    if (storedName(album, name).isEmpty()) album.AddNewField(name, true, 2000, enumFieldType::fldString);
    const QList<FieldDefinition> fields = FieldDefinitions(album);
    // The position counts within FieldDefinitions, which skips blank names; 0 means the field
    // could not be found.
    for (int i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name)) return i + 1;
    return 0;
}

QString RenameField(clsAlbum& album, const QString& oldName, const QString& newName) {
    const QString old = storedName(album, oldName);
    if (old.isEmpty()) return QStringLiteral("There is no field \"%1\".").arg(oldName);
    // A name that differs only in case or blanks is no change, so "city" to "City" returns "" with
    // nothing renamed.
    if (sameName(old, newName)) return {};
    // The protected check comes before the name check, so a protected field reports that, whatever
    // the new name.
    if (standardfields::isProtectedField(old))
        return QStringLiteral("The field \"%1\" cannot be renamed.").arg(old);
    if (const QString problem = FieldNameProblem(newName); !problem.isEmpty()) return problem;
    if (!storedName(album, newName).isEmpty())
        return QStringLiteral("There is a field \"%1\" already.").arg(newName.trimmed());
    album.ModifyFieldName(old, newName.trimmed());
    return {};
}

QString DeleteField(clsAlbum& album, const QString& name) {
    const QString stored = storedName(album, name);
    if (stored.isEmpty()) return QStringLiteral("There is no field \"%1\".").arg(name);
    if (standardfields::isProtectedField(stored))
        return QStringLiteral("The field \"%1\" cannot be deleted.").arg(stored);
    album.delFieldName(stored);
    return {};
}

QString SetFieldAttributes(clsAlbum& album, const QString& name, bool visible, int width, enumFieldType type) {
    const QString stored = storedName(album, name);
    if (stored.isEmpty()) return QStringLiteral("There is no field \"%1\".").arg(name);
    // The range is checked before the qint16 cast, so a width such as 40000 cannot wrap.
    if (width < 0 || width > 32767) return QStringLiteral("A field width is from 0 to 32767.");
    album.ModifyFieldValue(stored, visible, qint16(width), type);
    return {};
}

int MoveField(clsAlbum& album, const QString& name, int position) {
    const QString stored = storedName(album, name);
    if (stored.isEmpty()) return 0;
    QStringList others;
    // The moved field is left out, so `position` indexes the others: with A, B, C, moving C to 1
    // puts it ahead of A and returns 1.
    for (const FieldDefinition& field : FieldDefinitions(album))
        if (field.name != stored) others << field.name;
    KeyedList<QString> fields = album.FieldCollection();
    const QString definition = fields.Item(stored);
    fields.Remove(stored);
    // With A, B, C, moving A to 5 exceeds the two others, so A goes last and the function returns
    // min(5, 3) = 3.
    if (position > others.size())
        fields.Add(definition, stored);
    else
        fields.Add(definition, stored, ItemRef(others[std::max(1, position) - 1]));
    album.setFieldCollection(fields);
    // Position 0 is raised to 1, as it was for the insert above.
    return int(std::min<qsizetype>(std::max(1, position), others.size() + 1));
}
