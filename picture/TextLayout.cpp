#include "picture/TextLayout.h"

#include <algorithm>

namespace {

// Width of `count` characters of `line` from `start`, measured without copying them.
int advanceOf(const QString& line, qsizetype start, qsizetype count, const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QString::fromRawData(line.constData() + start, count));
}

// How many characters from `start` make the next row (at least one). Widths grow with the
// count, so the first count too wide is bracketed by doubling and then found by halving:
// every measurement is at most twice the row, which keeps a long line linear in its length.
qsizetype rowLength(const QString& line, qsizetype start, const QFontMetrics& metrics, int columnWidth) {
    const qsizetype remaining = line.size() - start;
    qsizetype fits = 0; // known to fit (the empty prefix always does)
    qsizetype probe = 1;
    while (probe < remaining && advanceOf(line, start, probe, metrics) <= columnWidth) {
        fits = probe;
        probe *= 2;
    }
    qsizetype tooWide = std::min(probe, remaining);
    if (tooWide == remaining && advanceOf(line, start, remaining, metrics) <= columnWidth) return remaining;
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (advanceOf(line, start, middle, metrics) > columnWidth)
            tooWide = middle;
        else
            fits = middle;
    }
    qsizetype take = fits > 0 ? fits : 1;
    // Never split a character outside the basic plane into its two halves.
    if (take < remaining && line.at(start + take - 1).isHighSurrogate() &&
        line.at(start + take).isLowSurrogate())
        ++take;
    return take;
}

} // namespace

QStringList wrapTextIntoRows(const QString& text, const QFontMetrics& metrics, int columnWidth) {
    QStringList rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString line : lines) {
        if (line.isEmpty()) line = QStringLiteral("  ");
        for (qsizetype start = 0; start < line.size();) {
            const qsizetype take = rowLength(line, start, metrics, columnWidth);
            rows.append(line.mid(start, take));
            start += take;
        }
    }
    return rows;
}
