#pragma once

#include <QList>
#include <QString>

// Photos dragged out of the photo list travel as plain text: "#" + photo number for each
// photo, for example "#0#3#4".
QString PhotoDragText(const QList<int>& numbers);
// The numbers of such a text; parts that are no whole number of 0 or more are skipped.
QList<int> ParsePhotoDragText(const QString& text);
