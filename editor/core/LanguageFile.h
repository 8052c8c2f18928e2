#pragma once

#include <QHash>
#include <QString>

// "language.ini": one section per window, "key=text" lines. Keys are returned in lower case
// (they compare without case); the first line with a key wins; a line whose text is empty
// or blank is skipped; the text ends at a second "=". A missing file or section gives an
// empty table.
QHash<QString, QString> ReadLanguageSection(const QString& filePath, const QString& section);

// Looks a key up in such a table, without case.
QString LanguageText(const QHash<QString, QString>& table, const QString& key);
