#pragma once

#include "model/ModelTypes.h"

#include <QString>

// Reading one value of a record text. Album, category and photo records forgive: a value
// that is missing or unreadable keeps what the property held. Layer, object, text and point
// records are strict: such a value fails the read with a type mismatch.
namespace recordread {

void keepSingle(const QString& text, const QString& tag, float& target);
void keepInteger16(const QString& text, const QString& tag, qint16& target);
void keepInteger32(const QString& text, const QString& tag, qint32& target);
void keepBoolean(const QString& text, const QString& tag, bool& target);
void keepDate(const QString& text, const QString& tag, AlbumDate& target);

float strictSingle(const QString& text, const QString& tag, const QString& source);
qint16 strictInteger16(const QString& text, const QString& tag, const QString& source);
qint32 strictInteger32(const QString& text, const QString& tag, const QString& source);
bool strictBoolean(const QString& text, const QString& tag, const QString& source);
// A single rounded to the nearest 32-bit integer, halves to the even neighbour.
qint32 strictRoundedSingle(const QString& text, const QString& tag, const QString& source);

} // namespace recordread
