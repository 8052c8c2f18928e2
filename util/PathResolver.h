#pragma once

#include <QString>

// File names compare without case in the suite's files and command lines, but not on the
// Linux file system. These helpers find the file that was meant.

// The path with each leading component that exists on disk replaced by its spelling there
// (an exact match wins over a case-insensitive one; among several case variants the first
// in name order). Components after the first one that does not exist are kept as given, so
// a path to a file about to be created lands in the existing folder. A path where nothing
// matches comes back unchanged. Relative paths stay relative.
QString resolvePathCase(const QString& path);

// The Linux counterpart of a short (8.3) path: the absolute, case-resolved path of an
// existing file or folder, "" when it does not exist.
QString getShortFileName(const QString& filePathName);

// The bare name after the last "/" (the whole text when there is none).
QString fileNameOfPath(const QString& path);
// The folder part up to and including the last "/" ("" when there is none).
QString folderOfPath(const QString& path);

// True for a plain file name that stays inside the folder it is joined to: not empty, no
// separator of either platform, not "." or "..", no NUL. Names read from stored files are
// checked with it before they reach the disk.
bool isBareFileName(const QString& name);
