#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

// The interface texts of one window in a settings file text: the section named after the
// window ("[frmMain]", without case) up to the next line that starts with "[". Each line
// with "=" gives a key (the text before the first "=") and a value (up to a second "="),
// neither trimmed; blank values are skipped and the first of two equal keys (without case)
// counts.
QList<QPair<QString, QString>> captionEntries(const QString& fileText, const QString& formName);

// The value of `key` in `section` of a settings file text, as captionEntries reads it; "" when
// missing.
QString captionValue(const QString& fileText, const QString& section, const QString& key);

// The player's texts in the user's language where the player carries them itself: the Chinese
// ones when `locale` is Chinese, read as a settings file text. "" otherwise: the profile's own
// texts, English as shipped, hold.
QString localCaptionsText(const QLocale& locale);
