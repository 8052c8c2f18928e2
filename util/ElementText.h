#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Tagged elements of the record texts: "<TAG>value</TAG>", no separators, no escaping.
// Reading follows the first-match rule through the suite's marker search: the value runs
// from the first opening tag to the next closing tag; a missing tag reads as "".
namespace elementtext {

// "<" + tag + ">" + value + "</" + tag + ">"; `tag` is given without brackets ("AN").
QString element(const QString& tag, const QString& value);

// Appends an element to `out` without building a temporary for the element itself.
void appendElement(QString& out, const QString& tag, const QString& value);

QString firstValue(const QString& text, const QString& tag);

// The values of all elements with this tag, in order; empty values are kept (the
// reader decides whether to skip them). No match gives an empty list.
QStringList allValues(const QString& text, const QString& tag);

// Calls `each` with the value of every element with this tag, in order, as allValues would
// list them, without copying them all at once (an album text holds every category).
void forEachValue(const QString& text, const QString& tag, const std::function<void(QStringView)>& each);

// `text` with every element of this tag (markers included) removed.
QString withoutElements(const QString& text, const QString& tag);

// True when the value can be stored: it holds no "<" or ">", so it cannot contain a tag
// that would cut the text short when read back.
bool isStorableValue(const QString& value);

} // namespace elementtext
