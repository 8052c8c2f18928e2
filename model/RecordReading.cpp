/*
 * Reads typed values out of a record's text: each function takes the first value of a tag through
 * elementtext::firstValue and hands it to a valuetext parser. The keep functions leave the target
 * as it was when the parser gives nothing, so an absent or unreadable tag keeps the record's
 * current value. The strict functions raise a type mismatch instead.
 */
#include "model/RecordReading.h"

#include "model/ModelError.h"
#include "model/ValueText.h"
#include "util/ElementText.h"

#include <limits>

namespace recordread {

namespace {

template <typename T, typename Parse>
void keep(const QString& text, const QString& tag, T& target, Parse parse) {
    if (const auto v = parse(elementtext::firstValue(text, tag))) target = *v;
}

template <typename Parse>
auto strict(const QString& text, const QString& tag, const QString& source, Parse parse) {
    // The result type is the parser's optional; typeMismatch does not return, so the dereference
    // below is reached only with a value.
    const auto v = parse(elementtext::firstValue(text, tag));
    if (!v) modelerror::typeMismatch(source);
    return *v;
}

} // namespace

void keepSingle(const QString& text, const QString& tag, float& target) {
    keep(text, tag, target, valuetext::parseSingle);
}
void keepInteger16(const QString& text, const QString& tag, qint16& target) {
    keep(text, tag, target, valuetext::parseInteger16);
}
void keepInteger32(const QString& text, const QString& tag, qint32& target) {
    keep(text, tag, target, valuetext::parseInteger32);
}
void keepBoolean(const QString& text, const QString& tag, bool& target) {
    keep(text, tag, target, valuetext::parseBoolean);
}
void keepDate(const QString& text, const QString& tag, AlbumDate& target) {
    keep(text, tag, target, valuetext::parseDate);
}

float strictSingle(const QString& text, const QString& tag, const QString& source) {
    return strict(text, tag, source, valuetext::parseSingle);
}
qint16 strictInteger16(const QString& text, const QString& tag, const QString& source) {
    return strict(text, tag, source, valuetext::parseInteger16);
}
qint32 strictInteger32(const QString& text, const QString& tag, const QString& source) {
    return strict(text, tag, source, valuetext::parseInteger32);
}
bool strictBoolean(const QString& text, const QString& tag, const QString& source) {
    return strict(text, tag, source, valuetext::parseBoolean);
}

qint32 strictRoundedSingle(const QString& text, const QString& tag, const QString& source) {
    const double v = valuetext::roundHalfEven(strictSingle(text, tag, source));
    // The range check comes before the cast, because converting a double outside qint32 is
    // undefined; 3e9, for example, is past 2147483647 and raises a type mismatch instead.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        modelerror::typeMismatch(source);
    return static_cast<qint32>(v);
}

} // namespace recordread
