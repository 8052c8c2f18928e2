/*
 * Reads the number at the start of a text. leadingNumber takes an optional sign and decimal digits
 * after spaces or tabs, clamping to the 64-bit range. leadingDecimal reads a decimal with an
 * optional fraction and exponent.
 */
#include "util/LeadingNumber.h"

#include <QRegularExpression>
#include <limits>

std::int64_t leadingNumber(const QString& text, bool* found) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // Accumulated as a negative number: its range reaches one further than the positive one.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool any = false;
    bool saturated = false;
    for (; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i) {
        any = true;
        const int digit = text[i].unicode() - u'0';
        // Further digits are still consumed once the value would pass the minimum, so the result
        // stays clamped.
        if (saturated || value < (kMin + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (found) *found = any;
    if (saturated) return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative) return value;
    // For "9223372036854775808" the value reaches the minimum exactly, which has no positive
    // counterpart, so it becomes the maximum.
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

bool leadingDecimal(const QString& text, double& value) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?))"));
    const auto match = number.match(text);
    if (!match.hasMatch()) return false;
    value = match.captured(1).toDouble();
    return true;
}
