#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

// Cuts a text into the rows of a column: lines end at CR LF, an empty line becomes two
// spaces so that it still takes a row, and a line wider than the column is broken before the
// first character that no longer fits (by characters, not at word boundaries), at least one
// character per row.
QStringList wrapTextIntoRows(const QString& text, const QFontMetrics& metrics, int columnWidth);
