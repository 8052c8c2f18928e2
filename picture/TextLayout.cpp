#include "picture/TextLayout.h"

namespace {

// The longest prefix that fits, as a count of characters (at least one). Prefix widths grow
// with their length, so the first prefix too wide is found by halving.
int fittingPrefix(const QString& line, const QFontMetrics& metrics, int columnWidth) {
    int fits = 0;              // known to fit (the empty prefix always does)
    int tooWide = line.size(); // known not to fit
    while (tooWide - fits > 1) {
        const int middle = fits + (tooWide - fits) / 2;
        if (metrics.horizontalAdvance(line.left(middle)) > columnWidth)
            tooWide = middle;
        else
            fits = middle;
    }
    int take = fits > 0 ? fits : 1;
    // Never split a character outside the basic plane into its two halves.
    if (take < line.size() && line.at(take - 1).isHighSurrogate() && line.at(take).isLowSurrogate()) ++take;
    return take;
}

} // namespace

QStringList wrapTextIntoRows(const QString& text, const QFontMetrics& metrics, int columnWidth) {
    QStringList rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString line : lines) {
        if (line.isEmpty()) line = QStringLiteral("  ");
        while (!line.isEmpty()) {
            if (metrics.horizontalAdvance(line) <= columnWidth) {
                rows.append(line);
                break;
            }
            const int take = fittingPrefix(line, metrics, columnWidth);
            rows.append(line.left(take));
            line.remove(0, take);
        }
    }
    return rows;
}
