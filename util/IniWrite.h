#pragma once

#include <QString>

namespace inifile {

// WriteInfoToIniFileDirectly with the failure reported: false, and "Cannot write PATH:
// REASON" in `error`, when the file could not be replaced (the old file then stays whole).
// Files whose loss costs the user's data (the album's "picture.ini") are written with it.
bool writeValue(const QString& section, const QString& key, const QString& value, const QString& path,
                QString* error);

} // namespace inifile
