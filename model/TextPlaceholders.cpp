/*
 * Replaces each "[@name@]" marker in a text with a value from the photo, album or category, then
 * strips the markers that remain. Names come from the original text through SearchStringMiddle.
 * Each name is tried first as an album user field, whose value is read from the photo. Otherwise
 * it is looked up in fixed tables of album properties and then category properties, where each
 * entry turns a getter's result into text through valuetext. A QuoralisError raised while reading
 * is caught, and the marker is left for the final strip.
 */
#include "model/TextPlaceholders.h"

#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "util/clsOftenUseFunction.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A property's text form; no value when the property holds a record rather than a value.
template <typename Record> using PropertyReader = std::function<std::optional<QString>(Record&)>;

// One entry of a property table: the name that the lookup compares without case, and a reader
// returning the value as text.
template <typename Record> struct Property {
    const char* name;
    PropertyReader<Record> read;
};

// The getter's return type picks the specialization. Only these five types have a definition, so a
// getter of any other type has no text form here.
template <typename T> std::optional<QString> text(T value);
template <> std::optional<QString> text(QString value) {
    return value;
}
// Floats go through formatSingle, so 0.1f is written "0.1" and not as its longer double expansion.
template <> std::optional<QString> text(float value) {
    return valuetext::formatSingle(value);
}
template <> std::optional<QString> text(qint32 value) {
    return valuetext::formatInteger(value);
}
template <> std::optional<QString> text(bool value) {
    return valuetext::formatBoolean(value);
}
template <> std::optional<QString> text(AlbumDate value) {
    return valuetext::formatDate(value);
}

// VALUE turns the getter's name into the property name and calls the getter on the record. RECORD
// names a property that the lookup finds but cannot turn into text. Such a name therefore stops
// the search at the album table and is never tried against the category.
#define VALUE(Record, Name)                                                                                  \
    Property<Record> {                                                                                       \
#Name, [](Record & r) { return text(r.Name()); }                                                     \
    }
#define RECORD(Record, Name)                                                                                 \
    Property<Record> {                                                                                       \
#Name, [](Record&) { return std::optional<QString>(); }                                              \
    }

const std::vector<Property<clsAlbum>>& albumProperties() {
    // Built once, on the first call. The first entry whose name matches without case wins.
    static const std::vector<Property<clsAlbum>> properties = {
        VALUE(clsAlbum, AlbumName),
        VALUE(clsAlbum, Author),
        VALUE(clsAlbum, Description),
        VALUE(clsAlbum, Remark),
        VALUE(clsAlbum, CreateDate),
        VALUE(clsAlbum, LastModifiedDate),
        VALUE(clsAlbum, DesignScreenWidth),
        VALUE(clsAlbum, DesignScreenHeight),
        VALUE(clsAlbum, BackColor),
        VALUE(clsAlbum, BackPicturePhotoName),
        VALUE(clsAlbum, BackPictureDrawStyle),
        VALUE(clsAlbum, BackpictureAlpha),
        VALUE(clsAlbum, AboutEmail),
        VALUE(clsAlbum, AboutHTTP),
        VALUE(clsAlbum, AboutInfo),
        VALUE(clsAlbum, HadModifyBackground),
        VALUE(clsAlbum, SavePath),
        VALUE(clsAlbum, CountCategory),
        VALUE(clsAlbum, CountPhoto),
        RECORD(clsAlbum, FrontCover),
        RECORD(clsAlbum, BackCover),
        RECORD(clsAlbum, FieldCollection),
        RECORD(clsAlbum, colFields),
        RECORD(clsAlbum, colMusic),
        RECORD(clsAlbum, colCategory),
    };
    return properties;
}

const std::vector<Property<clsCategory>>& categoryProperties() {
    static const std::vector<Property<clsCategory>> properties = {
        VALUE(clsCategory, CategoryName),
        VALUE(clsCategory, Description),
        VALUE(clsCategory, DisplayArea_XPercent),
        VALUE(clsCategory, DisplayArea_YPercent),
        VALUE(clsCategory, DisplayArea_WPercent),
        VALUE(clsCategory, DisplayArea_HPercent),
        VALUE(clsCategory, Frame_XPercent),
        VALUE(clsCategory, Frame_YPercent),
        VALUE(clsCategory, Frame_WPercent),
        VALUE(clsCategory, Frame_HPercent),
        VALUE(clsCategory, FramePictureName),
        VALUE(clsCategory, FrameMaskColor),
        VALUE(clsCategory, FrameMaskApproximatecolor),
        VALUE(clsCategory, HadModifyDisplayAreaOrFrame),
        VALUE(clsCategory, isPhotoLoaded),
        VALUE(clsCategory, CountPhoto),
        RECORD(clsCategory, FrontCover),
        RECORD(clsCategory, BackCover),
        RECORD(clsCategory, colPhoto),
        RECORD(clsCategory, colMusic),
    };
    return properties;
}

#undef VALUE
#undef RECORD

// NoSuchProperty lets the caller go on to the category table. Unreadable and Found both end the
// search.
enum class Lookup { NoSuchProperty, Unreadable, Found };

// Properties are looked up by name without regard to case.
template <typename Record>
Lookup readProperty(const std::vector<Property<Record>>& properties, Record* record, const QString& name,
                    QString& out) {
    // A missing record counts as having no such property, so with no album every name is passed on
    // to the category.
    if (!record) return Lookup::NoSuchProperty;
    for (const Property<Record>& p : properties) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0) continue;
        try {
            const std::optional<QString> value = p.read(*record);
            if (!value) return Lookup::Unreadable;
            out = *value;
            return Lookup::Found;
        } catch (const QuoralisError&) {
            return Lookup::Unreadable;
        }
    }
    return Lookup::NoSuchProperty;
}

QString placeholder(const QString& name) {
    return QStringLiteral("[@") + name + QStringLiteral("@]");
}

// The album field whose trimmed name equals the trimmed name without regard to case.
std::optional<QString> matchingField(clsAlbum* album, const QString& name) {
    if (!album) return std::nullopt;
    QStringList fields;
    album->getAllFieldName(fields);
    for (const QString& field : std::as_const(fields))
        if (!field.trimmed().isEmpty() && field.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return field;
    return std::nullopt;
}

} // namespace

QString fillTextPlaceholders(const QString& text, clsAlbum* album, clsCategory* category, clsPhoto* photo) {
    clsOftenUseFunction markers;
    QString result = text;
    // Names are taken from the original text, not from the result being built. Markers that appear
    // only inside an inserted value are never looked up and fall to the final strip.
    const QStringList names = markers.SearchStringMiddle(text, QStringLiteral("[@"), QStringLiteral("@]"), -1,
                                                         clsOftenUseFunction::vbBinaryCompare);
    for (const QString& name : names) {
        // "[@@]" gives an empty name, which is skipped and stripped at the end.
        if (name.isEmpty()) continue;
        if (const std::optional<QString> field = matchingField(album, name)) {
            // A user field takes precedence over properties. A field named "Author" hides the
            // album's Author property even when there is no photo, and the marker is then simply
            // removed.
            if (!photo) continue;
            QString value;
            try {
                value = photo->getDescValue(*field);
            } catch (const QuoralisError&) {
                continue;
            }
            // Whitespace-only values are not inserted. The marker stays and is stripped, so the
            // reader sees nothing either way.
            if (value.trimmed().isEmpty()) continue;
            // Replaces every occurrence without case, so "[@title@]" and "[@TITLE@]" are filled by
            // one name.
            result.replace(placeholder(name), value, Qt::CaseInsensitive);
            continue;
        }
        QString value;
        // The album is asked first. A name in both tables, such as Description, reaches the
        // category only when the album pointer is null.
        Lookup found = readProperty(albumProperties(), album, name, value);
        if (found == Lookup::NoSuchProperty)
            found = readProperty(categoryProperties(), category, name, value);
        if (found == Lookup::Found) result.replace(placeholder(name), value, Qt::CaseInsensitive);
    }
    // Removes every marker left over, including those whose lookup failed or found nothing.
    markers.DeleteInStrIncludeBeginAndEnd(result, QStringLiteral("[@"), QStringLiteral("@]"), -1,
                                          clsOftenUseFunction::vbBinaryCompare);
    return result;
}
