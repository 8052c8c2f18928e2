#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace inifile {

// WriteInfoToIniFileDirectly with the failure reported: false, and "Cannot write PATH:
// REASON" in `error`, when the file could not be replaced (the old file then stays whole).
// Files whose loss costs the user's data (the album's "picture.ini") are written with it.
bool writeValue(const QString& section, const QString& key, const QString& value, const QString& path,
                QString* error);

// Several keys of one section in one read and one write, checked as writeValue: each key gets
// change(its value now, "" when missing); a key named twice sees its first change. Missing keys
// are added as writeValue adds them, in the order given.
bool updateValues(const QString& section, const QStringList& keys,
                  const std::function<QString(const QString& value)>& change, const QString& path,
                  QString* error);

} // namespace inifile
