#pragma once

#include <QString>
#include <QStringList>

// Settings files, system folders, temporary names and whole-file text helpers.
// Every path may differ in letter case from the file on disk: names are matched without
// case, as the album files and settings written by the suite expect.
// Text is UTF-8; lines are written with CR LF and read with CR LF or LF.
class clsFileAndRegProcess {
public:
    // Attribute bits of GetDirectories; callers combine them as flags.
    static constexpr int vbNormal = 0;
    static constexpr int vbHidden = 2;
    static constexpr int vbSystem = 4;
    static constexpr int vbDirectory = 16;

    // ---- settings files ----
    // Value of the key in the section, compared without case; the default for a missing file,
    // section or key. The result is cut to 254 bytes (UTF-8) without splitting a character.
    // Surrounding blanks, and a pair of double quotes around the whole value, are removed.
    // Never throws and never creates the file. The parse of a file that has not changed for a
    // few seconds is reused while its inode, size and time stay the same.
    QString GetInfoFromIniFileDirectly(const QString& lpApplicationName, const QString& lpKeyName,
                                       const QString& lpDefaultString, const QString& strFilePathName) const;
    // Replaces the key's value in place (other lines stay byte for byte), or adds the key at
    // the end of the section, or adds the section at the end of the file; creates the file.
    // The file is replaced atomically, so a crash leaves the old or the new file. Errors are
    // ignored.
    void WriteInfoToIniFileDirectly(const QString& lpApplicationName, const QString& lpKeyName,
                                    const QString& lpString, const QString& strFilePathName) const;

    // ---- system folders ----
    // QDir::tempPath() with a trailing "/"; "/tmp/" when TMPDIR names no folder.
    QString getTempDir() const;
    // Per-user stand-in for the Windows folder, created on demand, with a trailing "/".
    QString getWindowsDir() const;
    // Per-user stand-in for the system folder, created on demand, without a trailing "/".
    QString getSystemDir() const;

    // ---- temporary names ----
    // "HHMMSS" + "12" + seconds without leading zero + random 1..100000 + extension (a "."
    // is put in front of the trimmed extension when missing). The name is never one that
    // exists in getTempDir() at the time of the call, nor one this process has handed out
    // before; another process can still take it before the caller creates it.
    QString getTempFileNameWithoutPath(const QString& strPointExtraFilename) const;
    // Same name form, but the empty file is created in getTempDir() with O_EXCL, so the
    // name is reserved for the caller even against other processes. Returns the bare name;
    // throws QuoralisError (75) when no file could be created.
    QString createTempFileWithoutPath(const QString& strPointExtraFilename) const;

    // ---- text files ----
    // Whole file as text; "" when FileExists says it is missing. Read errors throw
    // QuoralisError (75, "Path/File access error").
    QString getTxtFileContent(const QString& strFilePathName) const;
    // Writes the text and CR LF, replacing the file (atomically) or appending to it. Errors
    // throw QuoralisError (75).
    void writeTextFile(const QString& strText, const QString& strFilePathName, bool bAppend = false) const;

    // ---- tests and listings ----
    // True when a regular, non-hidden file (name not starting with ".") matches the name;
    // "*" and "?" in the last component match as wildcards. Empty names, names ending with a
    // separator, folders and hidden files give false.
    bool FileExists(const QString& strFileName) const;
    // True when the folder exists.
    bool isValidateDirectory(const QString& strDirectory) const;
    // Bare names of the regular, non-hidden files matching "*." + extension, sorted by name;
    // exactly one empty string when there are none.
    QStringList getFilesByPointExtraFileNameInArray(const QString& strDirectory,
                                                    const QString& strPointExtraFilename) const;
    // Deletes the files getFilesByPointExtraFileNameInArray lists, inside that folder (a
    // missing trailing separator is supplied). Failures are ignored; returns "".
    QString ClearFile(const QString& strDirectory, const QString& strPointExtraFilename) const;
    // Subfolders (not "." and ".."; hidden ones only with vbHidden in attributes), sorted by
    // name, as bare names or, with bIncludePath, as folder + "/" + name. Element 0 is always
    // empty, the folders follow from element 1. A missing folder gives just the empty element.
    QStringList GetDirectories(const QString& strDirectory, int attributes = vbNormal,
                               bool bIncludePath = false) const;
};
