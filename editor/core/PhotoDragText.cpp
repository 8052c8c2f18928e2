/*
 * Turns photo numbers into the "#"-separated drag text and back; parsing drops empty parts, so
 * "#3##4" gives 3 and 4.
 */
#include "editor/core/PhotoDragText.h"

#include <QStringList>

QString PhotoDragText(const QList<int>& numbers) {
    QString text;
    for (int n : numbers)
        text += QLatin1Char('#') + QString::number(n);
    return text;
}

QList<int> ParsePhotoDragText(const QString& text) {
    QList<int> numbers;
    for (const QString& part : text.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok && n >= 0) numbers << n;
    }
    return numbers;
}
