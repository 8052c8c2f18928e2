#pragma once

#include "model/ModelTypes.h"

#include <QString>
#include <cstdint>
#include <optional>

// The text form of values inside record texts. One fixed format both ways, whatever the
// user's locale: "." as decimal separator, singles as the shortest text of at most seven
// significant digits, booleans "True"/"False", dates as M/d/yyyy h:mm:ss AM/PM.
// The parsers return nothing when a text cannot be converted.
namespace valuetext {

QString formatSingle(float value);
// Doubles in the same form with at most fifteen significant digits.
QString formatDouble(double value);
QString formatInteger(qint64 value);
QString formatBoolean(bool value);
QString formatDate(const AlbumDate& value);

std::optional<float> parseSingle(const QString& text);
std::optional<qint16> parseInteger16(const QString& text);
std::optional<qint32> parseInteger32(const QString& text);
std::optional<bool> parseBoolean(const QString& text);
std::optional<AlbumDate> parseDate(const QString& text);

// Whole-number rounding of the suite: to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace valuetext
