/*
 * Converts album values to and from text in a fixed, locale-independent form. Singles and doubles
 * are written in their shortest round-tripping form of at most 7 or 15 significant digits,
 * booleans as "True"/"False", and dates as month/day/year with a 12-hour time. Parsing accepts a
 * narrow decimal syntax checked by a regular expression, rounds integers half to even, and puts a
 * time given alone on the zero date. std::to_chars and std::from_chars do the digit work.
 */
#include "model/ValueText.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

// Day zero of album dates: formatDate writes a value on this day as its time only, and parseDate
// uses it when no date is given.
AlbumDate zeroDate() {
    return AlbumDate(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

AlbumDate currentAlbumDate() {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    // The local wall-clock reading is stored with the Qt::UTC spec that every AlbumDate here uses,
    // and milliseconds are dropped.
    return AlbumDate(now.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

namespace valuetext {

namespace {

// Digits and decimal exponent of `value` with `digits` significant digits, trailing
// zeros of the mantissa dropped. std::to_chars does not depend on the C locale, which
// a Qt application sets from the environment.
struct Decimal {
    std::string mantissa; // digits without a point, at least one
    int exponent = 0;     // value = 0.d1d2... * 10^(exponent+1)
};

template <typename Real> std::string scientific(Real value, int digits) {
    char buf[64];
    // The precision counts digits after the point. With 3 digits, 1234.5f gives "1.23e+03".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    return std::string(buf, res.ptr);
}

Decimal toDecimal(const std::string& sci) {
    Decimal d;
    const auto e = sci.find('e');
    // From "1.50e+00" the exponent is 0 and the mantissa "150", trimmed to "15".
    d.exponent = std::stoi(sci.substr(e + 1));
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') d.mantissa += c;
    while (d.mantissa.size() > 1 && d.mantissa.back() == '0')
        d.mantissa.pop_back();
    return d;
}

template <typename Real> std::optional<Real> readReal(const std::string& s) {
    Real v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Fails unless the whole string is consumed and the value is finite.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The number syntax both parsers accept: blanks around, an optional sign, decimal digits
// with an optional point and an optional exponent. No hexadecimal, no inf or nan.
std::optional<std::string> numberBody(const QString& text, bool& negative) {
    const QString t = text.trimmed();
    // Accepts "1.", ".5" and "1e5". Rejects "", ".", "0x1", "inf" and "1,5".
    static const QRegularExpression syntax(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!syntax.match(t).hasMatch()) return std::nullopt;
    negative = t.startsWith(u'-');
    std::string body = t.toStdString();
    // The sign is removed here and applied after parsing, because from_chars does not accept a
    // leading '+'.
    if (body[0] == '+' || body[0] == '-') body.erase(0, 1);
    return body;
}

template <typename Int> std::optional<Int> parseInteger(const QString& text) {
    bool negative = false;
    const auto body = numberBody(text, negative);
    if (!body) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(body->data(), body->data() + body->size(), v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    // "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2.
    v = roundHalfEven(negative ? -v : v);
    // The range check follows rounding: for qint16, "32767.4" gives 32767, while "32767.5" rounds
    // to 32768 and is rejected.
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return std::nullopt;
    return static_cast<Int>(v);
}

} // namespace

double roundHalfEven(double value) {
    const double r = std::round(value);
    // Exact halves go to the even neighbour: 2.5 gives 2*round(1.25) = 2, and 3.5 gives
    // 2*round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

namespace {

// The shortest text of at most `maxDigits` significant digits that reads back as `value`.
template <typename Real> QString formatShortest(Real value, int maxDigits) {
    // Negative zero also compares equal to 0 and is written "0".
    if (value == 0) return QStringLiteral("0");
    if (!std::isfinite(value)) return std::isnan(value) ? QStringLiteral("NaN") : QStringLiteral("Infinity");
    std::string sci;
    // Digits are added until the text reads back as the same value. If no length up to maxDigits
    // does, the maxDigits form is kept, as with 12345678f, which gives "1.234568E+07".
    for (int digits = 1; digits <= maxDigits; ++digits) {
        sci = scientific(value, digits);
        if (readReal<Real>(sci) == value) break;
    }
    const Decimal d = toDecimal(sci);
    std::string out = value < 0 ? "-" : "";
    const std::string& m = d.mantissa;
    const int n = static_cast<int>(m.size());
    // Whole numbers are written out up to the precision of the type, as the text of a
    // single or double has always been.
    if (d.exponent < -4 || d.exponent >= maxDigits) {
        out += m[0];
        if (n > 1) out += "." + m.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent < 0) {
        // 0.05 has mantissa "5" and exponent -2, giving "0.05".
        out += "0." + std::string(-d.exponent - 1, '0') + m;
    } else if (n <= d.exponent + 1) {
        // 1500 has mantissa "15" and exponent 3, giving "1500".
        out += m + std::string(d.exponent + 1 - n, '0');
    } else {
        // 12.5 has mantissa "125" and exponent 1, giving "12.5".
        out += m.substr(0, d.exponent + 1) + "." + m.substr(d.exponent + 1);
    }
    return QString::fromStdString(out);
}

} // namespace

QString formatSingle(float value) {
    return formatShortest(value, 7);
}

QString formatDouble(double value) {
    return formatShortest(value, 15);
}

QString formatInteger(qint64 value) {
    return QString::number(value);
}

QString formatBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString formatDate(const AlbumDate& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    const bool isZeroDate = date == zeroDate().date();
    const bool isMidnight = time == QTime(0, 0);
    QString out;
    // Month, day and year are written without zero padding.
    if (!isZeroDate) out = QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
    // At midnight on a real date only the date is written. On the zero date only the time is
    // written, even at midnight ("12:00:00 AM"). 13:05:09 is written "1:05:09 PM".
    if (!isMidnight || isZeroDate) {
        const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        if (!out.isEmpty()) out += u' ';
        out += QStringLiteral("%1:%2:%3 %4")
                   .arg(h12)
                   .arg(time.minute(), 2, 10, QChar(u'0'))
                   .arg(time.second(), 2, 10, QChar(u'0'))
                   .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return out;
}

std::optional<float> parseSingle(const QString& text) {
    bool negative = false;
    const auto body = numberBody(text, negative);
    if (!body) return std::nullopt;
    const auto v = readReal<float>(*body);
    if (!v) return std::nullopt;
    return negative ? -*v : *v;
}

std::optional<qint16> parseInteger16(const QString& text) {
    return parseInteger<qint16>(text);
}

std::optional<qint32> parseInteger32(const QString& text) {
    return parseInteger<qint32>(text);
}

std::optional<bool> parseBoolean(const QString& text) {
    const QString t = text.trimmed();
    // "True" and "False" match without case. Any number is true unless it is zero: "0.0" is false
    // and "-2" is true.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool negative = false;
    const auto body = numberBody(t, negative);
    if (!body) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(body->data(), body->data() + body->size(), v, std::chars_format::general);
    if (res.ec != std::errc()) return std::nullopt;
    return v != 0.0;
}

std::optional<AlbumDate> parseDate(const QString& text) {
    // Date, time or both; seconds and the AM/PM mark are optional, a time without the
    // mark is on the 24-hour clock.
    static const QRegularExpression syntax(
        QStringLiteral("^\\s*(?:(\\d{1,2})/(\\d{1,2})/(\\d{1,4}))?\\s*"
                       "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = syntax.match(text);
    // Needs a date part, a time part or both, so blank text is rejected.
    if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(4))) return std::nullopt;
    QDate date = zeroDate().date();
    if (m.hasCaptured(1)) {
        const int year = m.captured(3).toInt();
        // A year below 100, such as a two-digit year, is rejected rather than mapped to a century.
        if (year < 100) return std::nullopt;
        date = QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
        if (!date.isValid()) return std::nullopt;
    }
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        int hour = m.captured(4).toInt();
        if (m.hasCaptured(7)) {
            // With AM/PM the hour must be 1 to 12: "12:30 AM" gives 0:30, "12:30 PM" gives 12:30
            // and "1:00 PM" gives 13:00.
            if (hour < 1 || hour > 12) return std::nullopt;
            const bool pm = m.captured(7).front().toUpper() == u'P';
            hour = hour % 12 + (pm ? 12 : 0);
        }
        // Without a mark the hour is read on the 24-hour clock. QTime's validity check rejects
        // hour 24 and minute 60.
        time = QTime(hour, m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid()) return std::nullopt;
    }
    return AlbumDate(date, time, Qt::UTC);
}

} // namespace valuetext
