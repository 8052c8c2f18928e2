#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The interface texts of one window in a settings file text: the section named after the
// window ("[frmMain]", without case) up to the next line that starts with "[". Each line
// with "=" gives a key (the text before the first "=") and a value (up to a second "="),
// neither trimmed; blank values are skipped and the first of two equal keys (without case)
// counts.
QList<QPair<QString, QString>> captionEntries(const QString& fileText, const QString& formName);
