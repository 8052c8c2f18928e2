#pragma once

#include <QString>

// The editor's settings file "profile.ini" (module GB): beside the program when that folder
// is writable, otherwise in the per-user config folder; $PICTORUM_PROFILE names another.
namespace GB {

QString ProfilePath();
// Tests and the benchmark point the editor at a settings file of their own.
void setProfilePath(const QString& path);

QString ReadProfile(const QString& section, const QString& key, const QString& defaultValue);
void WriteProfile(const QString& section, const QString& key, const QString& value);

// "True", "False" and any number (non-zero is true); anything else gives the default.
bool ReadProfileBool(const QString& section, const QString& key, bool defaultValue);
void WriteProfileBool(const QString& section, const QString& key, bool value);
// The number at the start of the value (a single-precision number); the default when none.
double ReadProfileNumber(const QString& section, const QString& key, double defaultValue);
void WriteProfileNumber(const QString& section, const QString& key, double value);

// The editor's private temporary folder "QZ20AlbumTmp" (made on first use), with a final "/".
QString TempFolder();
// A fresh scratch file path in the editor's private temporary folder "QZ20AlbumTmp".
QString NewTempFileName(const QString& extension);

} // namespace GB
