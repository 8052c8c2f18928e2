#pragma once

#include <QString>

// The folder of the running executable, with a trailing "/" ("" when it cannot be found).
// Works before and without a QCoreApplication.
QString programFolder();

// Where the files shipped with the programs lie ("language.ini", "TIPOFDAY.TXT",
// "playerprofile.ini", help, the picture libraries), with a trailing "/". An installed program
// in PREFIX/bin/ finds them in PREFIX/share/quoralis/; a build tree or an unpacked exe album
// keeps them beside the program.
QString shippedDataFolder();
// The shipped data folder for programs in `folder`.
QString shippedDataFolderFor(const QString& folder);
// A shipped file by name (its spelling on disk when only the case differs).
QString shippedFile(const QString& fileName);

// Where the suite's private programs and libraries lie: PREFIX/lib/quoralis/ when installed,
// else the program folder.
QString privateProgramFolder();

// Where a program keeps a settings file that belongs in its program folder ("profile.ini",
// "playerprofile.ini"): that folder when it is writable and not an installed bin/ folder,
// otherwise the per-user config folder (~/.config/quoralis/, created on demand). The shipped
// copy seeds the per-user one the first time, so shipped defaults still count.
QString programSettingsFile(const QString& fileName);
// The same rule for a given program folder.
QString settingsFileIn(const QString& folder, const QString& fileName);
