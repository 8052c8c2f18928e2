#pragma once

#include <QString>
#include <cstdint>

// The whole number written at the start of a text, as settings files and command lines give
// them: blanks and tabs skipped, an optional sign, ASCII digits; 0 when there is none.
// `found` tells whether any digit was read. A number too large for 64 bits gives the
// largest (or smallest) value rather than wrapping, so range checks after it still refuse it.
std::int64_t leadingNumber(const QString& text, bool* found = nullptr);

// The decimal number at the start of a text ("12.5cm" is 12.5, "1E-05" a hundred-thousandth),
// blanks skipped; false when the text does not start with one.
bool leadingDecimal(const QString& text, double& value);
