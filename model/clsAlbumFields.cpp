// The user field definitions of clsAlbum and their propagation to every photo.
#include "model/ModelError.h"
#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "util/ElementText.h"

using elementtext::appendElement;
using elementtext::firstValue;
using valuetext::formatBoolean;

namespace {

const QString kSource = QStringLiteral("clsAlbum");
// Holds a definition's position while it is replaced; the keyed list cannot replace in place.
const QString kPlaceholderKey = QStringLiteral("Dravenholt760715TempStringMark");

// Builds a definition in the header's layout. Width and type are written as integers, the type as
// its enum number; the visible flag is written as "True" or "False". For example, ("Place", true,
// 2000, fldString) gives AN Place, AV True, AW 2000 and AT with fldString's number.
QString fieldDefinition(const QString& name, bool visible, qint16 width, enumFieldType type) {
    QString out;
    appendElement(out, QStringLiteral("AN"), name);
    appendElement(out, QStringLiteral("AV"), formatBoolean(visible));
    appendElement(out, QStringLiteral("AW"), valuetext::formatInteger(width));
    appendElement(out, QStringLiteral("AT"), valuetext::formatInteger(static_cast<int>(type)));
    return out;
}

} // namespace

// Remembers whether each category was loaded. An unloaded category is loaded, changed, written
// back to its temporary file and released, so only one otherwise-unloaded category is held in
// memory at a time. A loaded category stays loaded and is not saved.
void clsAlbum::forEveryPhoto(const std::function<void(clsPhoto&)>& change) {
    for (const auto& category : *m_categories) {
        const bool wasLoaded = category->isPhotoLoaded();
        category->LoadPhoto();
        for (const auto& photo : *category->colPhoto())
            change(*photo);
        if (!wasLoaded) category->SaveAndReleasePhoto();
    }
}

// The placeholder keeps the position while the old key is removed, so a renamed definition can
// take that slot. Renaming B to X in A, B, C goes A, tmp, B, C, then A, tmp, C, then A, X, tmp, C,
// and finally A, X, C. Removing the old entry before adding the new one also lets an unchanged
// name be reused.
void clsAlbum::replaceFieldInPlace(const QString& oldName, const QString& newName,
                                   const QString& definition) {
    m_fields.Add(QString(), kPlaceholderKey, ItemRef(oldName));
    m_fields.Remove(oldName);
    m_fields.Add(definition, newName, ItemRef(kPlaceholderKey));
    m_fields.Remove(kPlaceholderKey);
}

void clsAlbum::AddNewField(const QString& FieldName, bool FieldVisible, qint16 FieldWidth,
                           enumFieldType FieldType) {
    // Duplicate names, compared without case, are refused. The message gives name, visibility and
    // type, but not the width.
    if (m_fields.hasKey(FieldName))
        modelerror::refuse(kSource, QStringLiteral("AddNewField(%1,%2,%3):%1 is exist!")
                                        .arg(FieldName, formatBoolean(FieldVisible),
                                             QString::number(static_cast<int>(FieldType))));
    m_fields.Add(fieldDefinition(FieldName, FieldVisible, FieldWidth, FieldType), FieldName);
    // Every photo gets an empty value under the new name.
    forEveryPhoto([&](clsPhoto& photo) { photo.AddNewDesc(FieldName, QString()); });
}

void clsAlbum::ModifyFieldValue(const QString& FieldName, bool FieldVisible, qint16 FieldWidth,
                                enumFieldType FieldType) {
    if (!m_fields.hasKey(FieldName))
        modelerror::refuse(kSource,
                           QStringLiteral("ModifyFieldVisible(%1,%2,%3):Key is not exist!")
                               .arg(FieldName, formatBoolean(FieldVisible), QString::number(FieldWidth)));
    // Photos are not visited, because their values are held by field name, and the name stays the
    // same.
    replaceFieldInPlace(FieldName, FieldName,
                        fieldDefinition(FieldName, FieldVisible, FieldWidth, FieldType));
}

void clsAlbum::ModifyFieldName(const QString& OldFieldName, const QString& NewFieldName) {
    if (!m_fields.hasKey(OldFieldName))
        modelerror::refuse(
            kSource,
            QStringLiteral("ModifyFieldName(%1,%2):%1 is not exist!").arg(OldFieldName, NewFieldName));
    if (m_fields.hasKey(NewFieldName))
        modelerror::refuse(
            kSource, QStringLiteral("ModifyFieldName(%1,%2):%2 is exist!").arg(OldFieldName, NewFieldName));
    // The old definition keeps its AV, AW and AT elements; only AN is replaced, and the new AN
    // goes first, as in fieldDefinition.
    const QString rest = elementtext::withoutElements(m_fields.Item(OldFieldName), QStringLiteral("AN"));
    replaceFieldInPlace(OldFieldName, NewFieldName,
                        elementtext::element(QStringLiteral("AN"), NewFieldName) + rest);
    // The photos are renamed after the definition list has changed.
    forEveryPhoto([&](clsPhoto& photo) { photo.ModifyDescName(OldFieldName, NewFieldName); });
}

void clsAlbum::delFieldName(const QString& FieldName) {
    // No existence check comes first here, unlike the other changes. Every photo is still visited
    // to drop its value.
    m_fields.Remove(FieldName);
    forEveryPhoto([&](clsPhoto& photo) { photo.DeleteDesc(FieldName); });
}

// The three getters follow one pattern: refuse unknown names, parse one element of the definition,
// and report a type mismatch when it does not parse.
bool clsAlbum::getFieldVisible(const QString& FieldName) const {
    if (!m_fields.hasKey(FieldName))
        modelerror::refuse(kSource, QStringLiteral("getFieldVisible(%1):Key is not exist!").arg(FieldName));
    const auto v = valuetext::parseBoolean(firstValue(m_fields.Item(FieldName), QStringLiteral("AV")));
    if (!v) modelerror::typeMismatch(kSource);
    return *v;
}

float clsAlbum::getFieldWidth(const QString& FieldName) const {
    if (!m_fields.hasKey(FieldName))
        modelerror::refuse(kSource, QStringLiteral("getFieldWidth(%1):Key is not exist!").arg(FieldName));
    // The width is written as an integer but read as a single, so "2000" comes back as 2000.0.
    const auto v = valuetext::parseSingle(firstValue(m_fields.Item(FieldName), QStringLiteral("AW")));
    if (!v) modelerror::typeMismatch(kSource);
    return *v;
}

enumFieldType clsAlbum::getFieldType(const QString& FieldName) const {
    if (!m_fields.hasKey(FieldName))
        modelerror::refuse(kSource, QStringLiteral("getFieldType(%1):Key is not exist!").arg(FieldName));
    const auto v = valuetext::parseInteger32(firstValue(m_fields.Item(FieldName), QStringLiteral("AT")));
    if (!v) modelerror::typeMismatch(kSource);
    return static_cast<enumFieldType>(*v);
}

void clsAlbum::getAllFieldName(QStringList& returnFieldName) const {
    returnFieldName.clear();
    // Item is 1-based, so names come out in list order, taken from each definition's AN element.
    for (int i = 1; i <= m_fields.Count(); ++i)
        returnFieldName << firstValue(m_fields.Item(i), QStringLiteral("AN"));
    if (returnFieldName.isEmpty()) returnFieldName << QString();
}
