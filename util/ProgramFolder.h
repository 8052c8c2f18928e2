#pragma once

#include <QString>

// The folder of the running executable, with a trailing "/" ("" when it cannot be found).
// Works before and without a QCoreApplication.
QString programFolder();

// Where a program keeps a settings file that belongs in its program folder ("profile.ini",
// "playerprofile.ini"): that folder when it is writable, otherwise the per-user config folder
// (~/.config/quoralis/, created on demand). A copy already in the program folder seeds the
// per-user one the first time, so shipped defaults still count.
QString programSettingsFile(const QString& fileName);
// The same rule for a given program folder.
QString settingsFileIn(const QString& folder, const QString& fileName);
